#include "core/AppContext.h"
#include "employees/RegulyStron.h"
#include "employees/ui/RodzinyObslugi.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "employees/ui/strony/ListyWyboru.h"
#include "refdata/ui/Slowniki.h"
#include "ui_StronaInne.h"

namespace employees {
namespace {

// Page 6 "Inne": contact data (PRACDP), the employee number as "Numer komputerowy:", the
// work site and the leave days due (PRACPR), the benefits due (PRACZUS), the loan with its
// repayment month and the two indicators WS1 and WS2 of the formulas (PRACSK).
class StronaInne final : private FormularzStrony<Ui::StronaInne>, public StronaPol {
public:
    explicit StronaInne(StronaKontekst& k)
        : FormularzStrony(k, 6), StronaPol(k, 6, TabelaPracownika::PRACDP, ui.txt_7_imie1, ui.txt_7_imie2)
    {
        const Ui::StronaInne& u = ui;
        const std::pair<QLineEdit*, const char*> teksty[] = {
            {u.txt_7_kraj, "kraj"},        {u.txt_7_woj, "woj"},         {u.txt_7_poczta, "poczta"},
            {u.txt_7_skrpocz, "skr_pocz"}, {u.txt_7_telefon, "telefon"}, {u.txt_7_teleks, "teleks"},
            {u.txt_7_faks, "faks"},
        };
        for (const auto& [box, pole] : teksty)
            pola.tekst(box, QString::fromLatin1(pole));
        for (const auto& [box, pole] : kwotySK())
            polaSK_.kwota(box, QString::fromLatin1(pole));
        deklaracja_.pole(u.cbo_7_mpracy, QStringLiteral("PRACPR"), QStringLiteral("mp_id"), {})
            .pole(u.txt_7_splatapozod, QStringLiteral("PRACSK"), QStringLiteral("kzp_odmies"), {});
        for (const Liczba& l : liczby())
            deklaracja_.pole(l.box, NazwaTabeli(l.tabela), l.pole, {});
    }

    void Czysc() override
    {
        StronaPol::Czysc();
        polaSK_.Czysc();
        ui.txt_7_nrk->clear();
        for (const Liczba& l : liczby())
            l.box->setText(QStringLiteral("0"));
        ui.txt_7_splatapozod->setText(QStringLiteral("0"));
    }

    void Wypisz() override
    {
        StronaPol::Wypisz();
        const db::SharedRecordsets& rs = k.ctx.rs;
        if (rs.rsPRACDP.onRow())
            ui.txt_7_nrk->setText(QString::number(rs.rsPRACDP.integer(QStringLiteral("PRC_ID"))));
        WybierzNumer(*ui.cbo_7_mpracy, rs.rsPRACPR.onRow() ? rs.rsPRACPR.value(QStringLiteral("mp_id")) : db::Value());
        for (const Liczba& l : liczby()) {
            const db::Recordset& r = RecordsetPracownika(k.ctx.rs, l.tabela);
            if (r.onRow() && !r.isNull(l.pole))
                l.box->setText(r.text(l.pole));
        }
        polaSK_.Pokaz(rs.rsPRACSK);
        if (rs.rsPRACSK.onRow() && !rs.rsPRACSK.isNull(QStringLiteral("kzp_odmies")))
            ui.txt_7_splatapozod->setText(rs.rsPRACSK.text(QStringLiteral("kzp_odmies")));
    }

    void Zapisz(ZapisPracownika& zapis) override
    {
        pola.Zapisz(zapis.tabela(TabelaPracownika::PRACDP));
        zapis.tabela(TabelaPracownika::PRACPR).ustaw(QStringLiteral("mp_id"), WybranyNumer(*ui.cbo_7_mpracy));
        for (const Liczba& l : liczby())
            zapis.tabela(l.tabela).ustaw(l.pole, LiczbaDoZapisu(l.box->text(), 0, l.etykieta));
        ZmianyTabeli& sk = zapis.tabela(TabelaPracownika::PRACSK);
        polaSK_.Zapisz(sk);
        sk.ustaw(QStringLiteral("kzp_odmies"), SprawdzMiesiacSplaty(ui.txt_7_splatapozod->text()).toInt());
    }

    void WypelnijListy() override
    {
        WypelnijListe(*ui.cbo_7_mpracy, refdata::ListaWyboru(k.ctx.db(), refdata::SlownikMPRACY()));
    }

    void Podlacz() override
    {
        StronaPol::Podlacz();
        for (const Liczba& l : liczby())
            k.rodziny.liczba(l.box, 0);
        for (const auto& kwota : kwotySK())
            k.rodziny.liczba(kwota.first, 0);
        QLineEdit* splata = ui.txt_7_splatapozod;
        k.rodziny.przyWyjsciu(splata, [splata] {
            const QString t = SprawdzMiesiacSplaty(splata->text());
            if (t != splata->text())
                splata->setText(t);
        });
        // The number shown is selected whenever it changes; it never marks the page modified.
        QLineEdit* nrk = ui.txt_7_nrk;
        QObject::connect(nrk, &QLineEdit::textChanged, nrk, [nrk] { nrk->selectAll(); });
        QObject::connect(ui.Command4, &QPushButton::clicked, ui.Command4,
                         [this] { NowyWpisSlownika(k, refdata::PokazMPRACY); });
    }

private:
    // The day and benefit counts: whole numbers, shown as plain digits.
    struct Liczba {
        QLineEdit* box;
        TabelaPracownika tabela;
        QString pole;
        QString etykieta;
    };
    std::array<Liczba, 5> liczby() const
    {
        const Ui::StronaInne& u = ui;
        using T = TabelaPracownika;
        return {{{u.txt_7_urlopzal, T::PRACPR, QStringLiteral("il_zal_url"), QStringLiteral("Zaległego:")},
                 {u.txt_7_urlopnowy, T::PRACPR, QStringLiteral("il_url"), QStringLiteral("Nowego:")},
                 {u.txt_7_zasrodz, T::PRACZUS, QStringLiteral("il_z_rodz"), QStringLiteral("Rodzinnego:")},
                 {u.txt_7_zaswych, T::PRACZUS, QStringLiteral("il_z_wych"), QStringLiteral("Wychowawczego:")},
                 {u.txt_7_zaspiel, T::PRACZUS, QStringLiteral("il_z_piel"), QStringLiteral("Pielęgnacyjnego:")}}};
    }
    std::array<std::pair<QLineEdit*, const char*>, 3> kwotySK() const
    {
        return {{{ui.txt_7_kwotapoz, "kwota_kzp"}, {ui.txt_7_wsk1, "wsk_1"}, {ui.txt_7_wsk2, "wsk_2"}}};
    }

    PowiazaniaPol polaSK_{deklaracja_, QStringLiteral("PRACSK")}; // the loan and the indicators
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneInne(StronaKontekst& k) { return std::make_unique<StronaInne>(k); }

} // namespace employees
