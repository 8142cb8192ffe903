#include "core/AppContext.h"
#include "employees/RegulyStron.h"
#include "employees/ui/RodzinyObslugi.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "ui/DlugoscPola.h"
#include "ui_StronaDanePracownicze.h"

namespace employees {
namespace {

// Page 2 "Dane pracownicze": education, professions, position, department, the payroll
// list symbol, employment and contract dates with the dismissal flag, base pay, hourly
// rate, bonus and the working-time fraction etat / etat2 (PRACPR).
class StronaDanePracownicze final : private FormularzStrony<Ui::StronaDanePracownicze>, public StronaPol {
public:
    explicit StronaDanePracownicze(StronaKontekst& k)
        : FormularzStrony(k, 2), StronaPol(k, 2, TabelaPracownika::PRACPR, ui.txt_3_imie1, ui.txt_3_imie2)
    {
        const Ui::StronaDanePracownicze& u = ui;
        pola.data(u.dt_3_datazatrod, QStringLiteral("data_zatr"));
        pola.data(u.dt_3_datazatrdo, QStringLiteral("data_zwoln"));
        pola.tekst(u.txt_3_dzial, QStringLiteral("dzial"));
        pola.tekst(u.txt_3_kodzaw, QStringLiteral("kod_zawodu"));
        pola.tekst(u.txt_3_listap, QStringLiteral("Lista"));
        pola.data(u.dt_3_ostumowod, QStringLiteral("umowa_od"));
        pola.data(u.dt_3_ostumowdo, QStringLiteral("umowa_do"));
        kwota(u.txt_3_placazas, QStringLiteral("placa_zas"));
        kwota(u.txt_3_stawgodz, QStringLiteral("Sgp"));
        kwota(u.txt_3_premia, QStringLiteral("Premia_pr"));
        pola.tekst(u.txt_3_spec, QStringLiteral("specjaln"));
        pola.tekst(u.txt_3_stanow, QStringLiteral("stanow"));
        pola.tekst(u.txt_3_zawwyk, QStringLiteral("zawod_2"));
        pola.tekst(u.txt_3_zawwyu, QStringLiteral("zawod_1"));
        pola.flaga(u.chk_3_zwoln, QStringLiteral("Zwoln"));
        const QString pr = QStringLiteral("PRACPR");
        deklaracja_.pole(u.txt_3_etat, pr, QStringLiteral("etat"), {})
            .pole(u.txt_3_etat2, pr, QStringLiteral("etat2"), {})
            .pole(u.cbo_3_wyksz, pr, QStringLiteral("wyksz"), {});
    }

    void Czysc() override
    {
        StronaPol::Czysc();
        ui.txt_3_etat->setText(QStringLiteral("0"));
        ui.txt_3_etat2->setText(QStringLiteral("0"));
        ui.cbo_3_wyksz->setCurrentIndex(PozycjaWyksztalcenia(db::Value()));
    }

    void Wypisz() override
    {
        StronaPol::Wypisz();
        const db::Recordset& pr = tabela();
        if (!pr.onRow())
            return;
        for (QLineEdit* box : {ui.txt_3_etat, ui.txt_3_etat2}) {
            const db::Value v = pr.value(box == ui.txt_3_etat ? QStringLiteral("etat") : QStringLiteral("etat2"));
            if (!v.isNull())
                box->setText(v.toText());
        }
        ui.cbo_3_wyksz->setCurrentIndex(PozycjaWyksztalcenia(pr.value(QStringLiteral("wyksz"))));
    }

    void Zapisz(ZapisPracownika& zapis) override
    {
        ZmianyTabeli& pr = zmiany(zapis);
        pola.Zapisz(pr);
        pr.ustaw(QStringLiteral("etat"), SprawdzEtat(ui.txt_3_etat->text(), false).toInt());
        pr.ustaw(QStringLiteral("etat2"), SprawdzEtat(ui.txt_3_etat2->text(), true).toInt());
        pr.ustaw(QStringLiteral("wyksz"), ui.cbo_3_wyksz->currentIndex() + 1);
    }

    void Podlacz() override
    {
        StronaPol::Podlacz();
        for (QLineEdit* box : {ui.txt_3_etat, ui.txt_3_etat2}) {
            const bool mianownik = box == ui.txt_3_etat2;
            k.rodziny.przyWyjsciu(box, [box, mianownik] {
                const QString t = SprawdzEtat(box->text(), mianownik);
                if (t != box->text())
                    box->setText(t);
            });
        }
        // The payroll months key their rows by a one-character list symbol.
        ui::OgraniczPole(*ui.txt_3_listap, 1);
    }
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneDanePracownicze(StronaKontekst& k)
{
    return std::make_unique<StronaDanePracownicze>(k);
}

} // namespace employees
