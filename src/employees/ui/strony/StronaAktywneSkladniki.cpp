#include "core/AppContext.h"
#include "employees/RegulyStron.h"
#include "employees/ui/RodzinyObslugi.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "employees/ui/frmPrac.h"
#include "ui_StronaAktywneSkladniki.h"

#include <QCheckBox>
#include <QGroupBox>

namespace employees {
namespace {

// Page 4 "Aktywne składniki": which of the 30 plus and 15 minus components apply to the
// employee (the masks dod and pot of PRACSK, one check box per component) and the nine
// amounts accumulated before the system was started (PRACPR). "Uaktywnij" sets a group of
// boxes from a popup menu; a box with the focus shows its component's tip.
class StronaAktywneSkladniki final : private FormularzStrony<Ui::StronaAktywneSkladniki>, public StronaPol {
public:
    explicit StronaAktywneSkladniki(StronaKontekst& k)
        : FormularzStrony(k, 4), StronaPol(k, 4, TabelaPracownika::PRACPR, ui.txt_5_imie1, ui.txt_5_imie2)
    {
        KolorDymku(ui.TipsSK);
        for (const auto& [box, pole] : wartosciStartowe())
            kwota(box, QString::fromLatin1(pole));
        // the masks: a component's box under its frame's title
        const auto maska = [this](const auto& boksy, const QString& pole) {
            for (QCheckBox* c : boksy)
                if (const auto* ramka = qobject_cast<const QGroupBox*>(c->parentWidget()))
                    deklaracja_.pole(c, QStringLiteral("PRACSK"), pole, ramka->title());
        };
        maska(k.tab.chk_5_d, QStringLiteral("dod"));
        maska(k.tab.chk_5_p, QStringLiteral("pot"));
    }

    void Czysc() override
    {
        StronaPol::Czysc();
        for (QCheckBox* c : k.tab.chk_5_d)
            c->setChecked(false);
        for (QCheckBox* c : k.tab.chk_5_p)
            c->setChecked(false);
    }

    void Wypisz() override
    {
        StronaPol::Wypisz();
        const db::Recordset& sk = k.ctx.rs.rsPRACSK;
        const std::uint32_t dod = sk.onRow() ? MaskaDod(sk.value(QStringLiteral("dod"))) : 0;
        const std::uint32_t pot = sk.onRow() ? MaskaPot(sk.value(QStringLiteral("pot"))) : 0;
        const payroll::Skladniki& s = k.ctx.skladniki;
        for (std::size_t i = 0; i < k.tab.chk_5_d.size(); ++i) {
            k.tab.chk_5_d[i]->setChecked((dod >> i) & 1u);
            k.tab.chk_5_d[i]->setToolTip(s.NazSp[i + 1]);
        }
        for (std::size_t i = 0; i < k.tab.chk_5_p.size(); ++i) {
            k.tab.chk_5_p[i]->setChecked((pot >> i) & 1u);
            k.tab.chk_5_p[i]->setToolTip(s.NazSm[i + 1]);
        }
    }

    void Zapisz(ZapisPracownika& zapis) override
    {
        pola.Zapisz(zmiany(zapis));
        ZmianyTabeli& sk = zapis.tabela(TabelaPracownika::PRACSK);
        sk.ustaw(QStringLiteral("dod"), std::int64_t(maska(k.tab.chk_5_d)));
        sk.ustaw(QStringLiteral("pot"), std::int64_t(maska(k.tab.chk_5_p)));
    }

    void Podlacz() override
    {
        StronaPol::Podlacz();
        ui.TipsSK->hide();
        for (std::size_t i = 0; i < k.tab.chk_5_d.size(); ++i)
            pokazujTip(k.tab.chk_5_d[i], int(i) + 1);
        for (std::size_t i = 0; i < k.tab.chk_5_p.size(); ++i)
            pokazujTip(k.tab.chk_5_p[i], int(i) + 31);
        QObject::connect(ui.cmdUaktDod, &QPushButton::clicked, ui.cmdUaktDod, [this] {
            UaktDodatki = true;
            Uaktywnij(ui.cmdUaktDod);
        });
        QObject::connect(ui.cmdUaktUje, &QPushButton::clicked, ui.cmdUaktUje, [this] {
            UaktDodatki = false;
            Uaktywnij(ui.cmdUaktUje);
        });
    }

private:
    // The popup "Uaktywnij" over the group the button belongs to: the components active in
    // the system, all of them, or none. Any choice marks the page modified.
    void Uaktywnij(QWidget* przycisk)
    {
        enum { AktSys, AktAll, DellAll };
        const int wybor =
            k.ctx.dlg().popupMenu({QStringLiteral("Aktywne w systemie"), QStringLiteral("Uaktywnij wszystkie"),
                                   QStringLiteral("Wyłącz wszystkie")},
                                  przycisk);
        if (wybor < AktSys || wybor > DellAll)
            return;
        const payroll::Skladniki& s = k.ctx.skladniki;
        const auto ustaw = [wybor](auto& pola, const auto& aktywne) {
            for (std::size_t i = 0; i < pola.size(); ++i)
                pola[i]->setChecked(wybor == AktAll || (wybor == AktSys && aktywne[i + 1]));
        };
        if (UaktDodatki)
            ustaw(k.tab.chk_5_d, s.AktSp);
        else
            ustaw(k.tab.chk_5_p, s.AktSm);
        k.okno.Czyzmiana = true;
    }

    void pokazujTip(QCheckBox* box, int nr)
    {
        k.rodziny.przyWejsciu(box, [this, nr] {
            ui.TipsSK->setText(TipSkladnika(k.ctx.rs.rsSZ_PL, nr));
            ui.TipsSK->show();
        });
        k.rodziny.przyWyjsciu(box, [this] { ui.TipsSK->hide(); });
    }

    template <std::size_t N>
    static std::uint32_t maska(const std::array<QCheckBox*, N>& pola)
    {
        std::uint32_t m = 0;
        for (std::size_t i = 0; i < N; ++i)
            if (pola[i]->isChecked())
                m |= 1u << i;
        return m;
    }

    // The frame "PRZED URUCHOMIENIEM SYSTEMU:".
    std::array<std::pair<QLineEdit*, const char*>, 9> wartosciStartowe() const
    {
        const Ui::StronaAktywneSkladniki& u = ui;
        return {{{u.txt_5_pdochod, "doch_start"},
                 {u.txt_5_pfc, "fcpc_start"},
                 {u.txt_5_pfe, "fepc_start"},
                 {u.txt_5_pfefr, "fefr_start"},
                 {u.txt_5_pfr, "frpc_start"},
                 {u.txt_5_pkuz, "kup_start"},
                 {u.txt_5_ppod, "pod_start"},
                 {u.txt_5_pubzo, "ubzo_start"},
                 {u.txt_5_pubzp, "ubzp_start"}}};
    }

    bool UaktDodatki = true; // the popup was opened for the plus components
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneAktywneSkladniki(StronaKontekst& k)
{
    return std::make_unique<StronaAktywneSkladniki>(k);
}

} // namespace employees
