/*
 * Builds the general personal-data page of the employee window and returns it as a StronaPrac
 * through UtworzStroneOgolne. The constructor gives the plain text boxes and the identity-card
 * date to pola_, which shows, clears and saves them. It declares the six boxes that have an "s"
 * column, together with birth date, sex, marital status and children count, to deklaracja_; this
 * page's own loops fill and save those. Wypisz and Zapisz record the PESEL and NIP in
 * zapisanyPesel_ and zapisanyNip_, which sprawdzNumer gives back to a box whose number is refused.
 * Podlacz hangs the trim and length rules on the box leave events.
 */
#include "core/AppContext.h"
#include "employees/RegulyStron.h"
#include "employees/ZapisPracownika.h"
#include "employees/ui/PowiazaniaPol.h"
#include "employees/ui/RodzinyObslugi.h"
#include "employees/ui/Strony.h"
#include "ui_StronaOgolne.h"

#include <QApplication>

namespace employees {
namespace {

// Page 0 "Ogólne": personal data, registration address and identity (PRACDP). Saving
// keeps the previous surname, first name, date of birth, identity card, PESEL and NIP in
// the "s" fields, which the insurance documents report as a change of identification.
class StronaOgolne final : private FormularzStrony<Ui::StronaOgolne>, public StronaPrac {
public:
    explicit StronaOgolne(StronaKontekst& k) : FormularzStrony(k, 0), StronaPrac(k, 0)
    {
        const Ui::StronaOgolne& u = ui;
        // Box/column pairs handled wholly by pola_; the names are Latin-1 literals, hence
        // fromLatin1.
        const std::pair<QLineEdit*, const char*> teksty[] = {
            {u.txt_1_imie2, "imie_2"},     {u.txt_1_nazwrod, "naz_rod"},  {u.txt_1_miejsceur, "miejsce_ur"},
            {u.txt_1_imieoj, "imie_oj"},   {u.txt_1_imiemat, "imie_mat"}, {u.txt_1_miasto, "miasto"},
            {u.txt_1_kod, "Kod"},          {u.txt_1_ulica, "ulica"},      {u.txt_1_nr, "nr_domu"},
            {u.txt_1_nrm, "nr_miesz"},     {u.txt_1_powiat, "powiat"},    {u.txt_1_gmina, "gm_dz"},
            {u.txt_1_dowwyd, "dowod_wyd"}, {u.txt_1_obywat, "obywatel"},
        };
        for (const auto& [box, pole] : teksty)
            pola_.tekst(box, QString::fromLatin1(pole));
        pola_.data(u.dt_1_dowdnia, QStringLiteral("dowod_dn"));
        const QString dp = QStringLiteral("PRACDP");
        // Only declared here: showing, clearing and saving of these boxes go through the
        // zPoprzednim() loops below, not through pola_.
        for (const ZPoprzednim& p : zPoprzednim())
            deklaracja_.pole(p.box, dp, p.pole, {});
        deklaracja_.pole(u.dt_1_dataur, dp, QStringLiteral("data_ur"), {})
            .pole(u.cbo_1_plec, dp, QStringLiteral("plec"), {})
            .pole(u.cbo_1_stancyw, dp, QStringLiteral("stan_cyw"), {})
            .pole(u.txt_1_ildzieci, dp, QStringLiteral("il_dzieci"), {});
    }

    void Czysc() override
    {
        const Ui::StronaOgolne& u = ui;
        pola_.Czysc();
        for (const ZPoprzednim& p : zPoprzednim())
            p.box->clear();
        u.txt_1_nrprac->clear();
        // If the list has no "M" item, findText gives -1 and the list is left with no selection.
        u.cbo_1_plec->setCurrentIndex(u.cbo_1_plec->findText(QStringLiteral("M")));
        u.dt_1_dataur->clear();
        // Zapisz stores index + 1, so this default is saved as 5.
        u.cbo_1_stancyw->setCurrentIndex(4);
        u.txt_1_ildzieci->setText(QStringLiteral("0"));
        // With nothing stored, a PESEL or NIP refused for its length on a new employee gives the
        // box back "".
        zapisanyPesel_.clear();
        zapisanyNip_.clear();
    }

    void Wypisz() override
    {
        const Ui::StronaOgolne& u = ui;
        const db::Recordset& dp = k.ctx.rs.rsPRACDP;
        // Without a current row, every box keeps what it already showed (usually the Czysc
        // defaults).
        if (!dp.onRow())
            return;
        pola_.Pokaz(dp);
        for (const ZPoprzednim& p : zPoprzednim())
            p.box->setText(dp.text(p.pole)); // no value shows the cleared ""
        u.txt_1_nrprac->setText(QString::number(dp.integer(QStringLiteral("PRC_ID"))));
        // A stored sex not in the list leaves the previous selection untouched.
        const int plec = u.cbo_1_plec->findText(dp.text(QStringLiteral("plec")));
        if (plec >= 0)
            u.cbo_1_plec->setCurrentIndex(plec);
        u.dt_1_dataur->setDate(dp.date(QStringLiteral("data_ur")));
        u.cbo_1_stancyw->setCurrentIndex(PozycjaStanuCywilnego(dp.value(QStringLiteral("stan_cyw"))));
        const db::Value dzieci = dp.value(QStringLiteral("il_dzieci"));
        // A null children count keeps the box text, "0" after Czysc.
        if (!dzieci.isNull())
            u.txt_1_ildzieci->setText(dzieci.toText());
        zapisanyPesel_ = dp.text(QStringLiteral("pesel"));
        zapisanyNip_ = dp.text(QStringLiteral("Nip"));
    }

    void Zapisz(ZapisPracownika& zapis) override
    {
        const Ui::StronaOgolne& u = ui;
        ZmianyTabeli& dp = zapis.tabela(TabelaPracownika::PRACDP);
        // The leave rules of the identity boxes, for a box the window was closed in.
        regulyWyjscia(false);
        pola_.Zapisz(dp);
        for (const ZPoprzednim& p : zPoprzednim())
            dp.ustawTekstZPoprzednim(p.pole, p.poprzednie, p.box->text());
        dp.ustawDateZPoprzednia(QStringLiteral("data_ur"), QStringLiteral("sdata_ur"), u.dt_1_dataur->date());
        dp.ustaw(QStringLiteral("plec"), u.cbo_1_plec->currentText());
        // The list index is zero-based and the column is not: index 4 is saved as 5.
        dp.ustaw(QStringLiteral("stan_cyw"), u.cbo_1_stancyw->currentIndex() + 1);
        dp.ustaw(QStringLiteral("il_dzieci"), LiczbaDzieci(u.txt_1_ildzieci->text()));
        // The saved numbers become the ones that later refused input falls back to.
        zapisanyPesel_ = u.txt_1_pesel->text();
        zapisanyNip_ = u.txt_1_nip->text();
    }

    void Podlacz() override
    {
        StronaPrac::Podlacz();
        const Ui::StronaOgolne& u = ui;
        k.rodziny.liczba(u.txt_1_ildzieci, 0);
        k.rodziny.przyWyjsciu(u.txt_1_dowser, [this] { przytnij(ui.txt_1_dowser); });
        k.rodziny.przyWyjsciu(u.txt_1_downr, [this] { przytnij(ui.txt_1_downr); });
        // The warning appears only when the box is really left; a modal box from another window
        // defers the check.
        k.rodziny.przyWyjsciu(u.txt_1_pesel, [this] {
            if (!zakrytePrzezOkno(ui.txt_1_pesel))
                sprawdzPesel(true);
        });
        k.rodziny.przyWyjsciu(u.txt_1_nip, [this] {
            if (!zakrytePrzezOkno(ui.txt_1_nip))
                sprawdzNip(true);
        });
    }

private:
    struct ZPoprzednim {
        QLineEdit* box;
        QString pole;
        QString poprzednie;
    };
    std::array<ZPoprzednim, 6> zPoprzednim() const
    {
        const Ui::StronaOgolne& u = ui;
        return {{{u.txt_1_nazwisko, QStringLiteral("Naz"), QStringLiteral("snaz")},
                 {u.txt_1_imie1, QStringLiteral("Imie_1"), QStringLiteral("simie_1")},
                 {u.txt_1_dowser, QStringLiteral("dowod_ser"), QStringLiteral("sdowod_ser")},
                 {u.txt_1_downr, QStringLiteral("dowod_nr"), QStringLiteral("sdowod_nr")},
                 {u.txt_1_pesel, QStringLiteral("pesel"), QStringLiteral("spesel")},
                 {u.txt_1_nip, QStringLiteral("Nip"), QStringLiteral("snip")}}};
    }

    // The box lost the focus to another window (a question or message box opening over
    // the employee window), not to another control: its leave rule waits until the user
    // really leaves it, so no second box opens over the first.
    static bool zakrytePrzezOkno(const QWidget* box)
    {
        // No active modal widget, or the employee window itself being modal, counts as a real
        // leave.
        const QWidget* modalne = QApplication::activeModalWidget();
        return modalne && modalne != box->window();
    }

    static void przytnij(QLineEdit* box)
    {
        // The box gets setText only when trimming changed something, e.g. " AB " becomes "AB".
        const QString t = box->text().trimmed();
        if (t != box->text())
            box->setText(t);
    }

    void sprawdzNumer(QLineEdit* box, int dlugosc, const QString& zapisany, const QString& komunikat, bool zKomunikatem)
    {
        // The result's text replaces the box text only when it differs; the warning needs both a
        // refusal and zKomunikatem.
        const WynikDlugosci w = SprawdzDlugosc(box->text(), dlugosc, zapisany);
        if (w.odrzucony && zKomunikatem)
            k.ctx.dlg().warn(komunikat);
        if (w.tekst != box->text())
            box->setText(w.tekst);
    }
    void sprawdzPesel(bool zKomunikatem)
    {
        sprawdzNumer(ui.txt_1_pesel, DlugoscPesel, zapisanyPesel_, TekstZlyPesel, zKomunikatem);
    }
    void sprawdzNip(bool zKomunikatem)
    {
        sprawdzNumer(ui.txt_1_nip, DlugoscNip, zapisanyNip_, TekstZlyNip, zKomunikatem);
    }
    void regulyWyjscia(bool zKomunikatem)
    {
        przytnij(ui.txt_1_dowser);
        przytnij(ui.txt_1_downr);
        sprawdzPesel(zKomunikatem);
        sprawdzNip(zKomunikatem);
    }

    // pola_ binds its boxes to the PRACDP table and registers them with deklaracja_.
    PowiazaniaPol pola_{deklaracja_, QStringLiteral("PRACDP")};
    // PESEL and NIP as stored when the page was shown: a number refused for its length
    // gives the box back this value.
    QString zapisanyPesel_;
    QString zapisanyNip_;
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneOgolne(StronaKontekst& k) { return std::make_unique<StronaOgolne>(k); }

} // namespace employees
