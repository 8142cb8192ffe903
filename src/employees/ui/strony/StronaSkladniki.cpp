#include "core/AppContext.h"
#include "employees/EmployeeSchema.h"
#include "employees/PolaStron.h"
#include "employees/RegulyStron.h"
#include "employees/ui/RodzinyObslugi.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "employees/ui/frmPrac.h"
#include "ui_StronaSkladniki.h"

namespace employees {
namespace {

// Page 5 "Składniki": the employee's own amount of each of the 45 components, kept in
// PRACSK's column of the component (plus component n in the program's column at position n,
// minus component m at 30 + m, each reached by its name). Only
// the boxes of components active for the employee and in the system can be edited
// (Blokada); all 45 amounts are saved, a locked box keeping the amount shown.
class StronaSkladniki final : private FormularzStrony<Ui::StronaSkladniki>, public StronaPol {
public:
    explicit StronaSkladniki(StronaKontekst& k)
        : FormularzStrony(k, 5), StronaPol(k, 5, TabelaPracownika::PRACSK, ui.txt_6_imie1, ui.txt_6_imie2)
    {
        KolorDymku(ui.TipsSK2);
        for (int nr = 1; nr <= ComponentCount; ++nr)
            deklaracja_.pole(kwota(nr), QStringLiteral("PRACSK"), kolumna(nr), {});
    }

    void Czysc() override
    {
        StronaPol::Czysc();
        for (int nr = 1; nr <= ComponentCount; ++nr)
            kwota(nr)->setText(QStringLiteral("0"));
    }

    void Wypisz() override
    {
        StronaPol::Wypisz();
        const db::Recordset& sk = tabela();
        if (!sk.onRow())
            return;
        for (int nr = 1; nr <= ComponentCount; ++nr)
            if (const auto t = KwotaDoPokazania(sk.value(kolumna(nr))))
                kwota(nr)->setText(*t);
    }

    void Zapisz(ZapisPracownika& zapis) override
    {
        ZmianyTabeli& sk = zmiany(zapis);
        for (int nr = 1; nr <= ComponentCount; ++nr)
            sk.ustaw(kolumna(nr), KwotaDoZapisu(kwota(nr)->text()));
    }

    // Every amount box: the modified family, the component tip while it has the focus,
    // select-all on entry and the number rule on leaving.
    void Podlacz() override
    {
        ui.TipsSK2->hide();
        for (int nr = 1; nr <= ComponentCount; ++nr) {
            QLineEdit* box = kwota(nr);
            k.rodziny.zmiana(box);
            k.rodziny.przyWejsciu(box, [this, nr] {
                ui.TipsSK2->setText(TipSkladnika(k.ctx.rs.rsSZ_PL, nr));
                ui.TipsSK2->show();
            });
            k.rodziny.zaznaczanie(box);
            k.rodziny.liczba(box, 0);
            k.rodziny.przyWyjsciu(box, [this] { ui.TipsSK2->hide(); });
        }
    }

private:
    // The name of the program's PRACSK column of component nr.
    static QString kolumna(int nr)
    {
        return QString::fromUtf16(employeeColumns(u"PRACSK")[std::size_t(FirstComponentPosition + nr - 1)].name);
    }
    QLineEdit* kwota(int nr) const
    {
        return nr <= 30 ? k.tab.txt_6_di[std::size_t(nr - 1)] : k.tab.txt_6_pi[std::size_t(nr - 31)];
    }
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneSkladniki(StronaKontekst& k) { return std::make_unique<StronaSkladniki>(k); }

void Blokada(StronaKontekst& k)
{
    db::Recordset& sk = k.ctx.rs.rsPRACSK;
    const std::optional<int> nr = k.okno.PokazanyPracownik();
    const bool jest = nr && sk.findFirst(db::eq(QStringLiteral("PRC_ID"), *nr));
    const std::array<bool, 45> odblokowane =
        OdblokowaneSkladniki(jest ? sk.value(QStringLiteral("dod")) : db::Value(),
                             jest ? sk.value(QStringLiteral("pot")) : db::Value(), k.ctx.rs.rsSZ_PL);
    for (std::size_t i = 0; i < 30; ++i)
        k.tab.txt_6_di[i]->setEnabled(odblokowane[i]);
    for (std::size_t i = 0; i < 15; ++i)
        k.tab.txt_6_pi[i]->setEnabled(odblokowane[30 + i]);
}

} // namespace employees
