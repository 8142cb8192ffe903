#include "core/AppContext.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "employees/ui/strony/ListyWyboru.h"
#include "refdata/ui/Slowniki.h"
#include "ui_StronaUrzadSkarbowy.h"

namespace employees {
namespace {

// Page 3 "Urząd Skarbowy": the tax office, the costs of obtaining income, the three tax
// switches, the current tax group and the bank with the payment to the account (PRACPR).
class StronaUrzadSkarbowy final : private FormularzStrony<Ui::StronaUrzadSkarbowy>, public StronaPol {
public:
    explicit StronaUrzadSkarbowy(StronaKontekst& k)
        : FormularzStrony(k, 3), StronaPol(k, 3, TabelaPracownika::PRACPR, ui.txt_4_imie1, ui.txt_4_imie2)
    {
        const Ui::StronaUrzadSkarbowy& u = ui;
        pola.tekst(u.txt_4_bank, QStringLiteral("bank"));
        pola.opcje(k.tab.opt_4_bgrpod, QStringLiteral("gr_pod"));
        pola.tekst(u.txt_4_konto, QStringLiteral("konto"));
        kwota(u.txt_4_kup, QStringLiteral("Kup"));
        pola.flaga(u.chk_4_czy2pr, QStringLiteral("czy_2progi"));
        deklaracja_.pole(u.cbo_4_usk, QStringLiteral("PRACPR"), QStringLiteral("us_id"), {});
        pola.flaga(u.chk_4_czykup, QStringLiteral("czy_kuz"));
        pola.flaga(u.chk_4_czyzal, QStringLiteral("czy_ulga"));
        pola.flaga(u.chk_4_czynak, QStringLiteral("czy_konto"));
    }

    // The tax-office list keeps its selection when the page is cleared: the next showing
    // selects the employee's office.
    void Wypisz() override
    {
        StronaPol::Wypisz();
        const db::Recordset& pr = tabela();
        WybierzNumer(*ui.cbo_4_usk, pr.onRow() ? pr.value(QStringLiteral("us_id")) : db::Value());
    }

    void Zapisz(ZapisPracownika& zapis) override
    {
        pola.Zapisz(zmiany(zapis));
        zmiany(zapis).ustaw(QStringLiteral("us_id"), WybranyNumer(*ui.cbo_4_usk));
    }

    void WypelnijListy() override
    {
        WypelnijListe(*ui.cbo_4_usk, refdata::ListaWyboru(k.ctx.db(), refdata::SlownikUS()));
    }

    void Podlacz() override
    {
        StronaPol::Podlacz();
        QObject::connect(ui.Command2, &QPushButton::clicked, ui.Command2,
                         [this] { NowyWpisSlownika(k, refdata::PokazUS); });
    }
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneUrzadSkarbowy(StronaKontekst& k)
{
    return std::make_unique<StronaUrzadSkarbowy>(k);
}

} // namespace employees
