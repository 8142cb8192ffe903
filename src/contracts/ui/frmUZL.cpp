#include "contracts/ui/frmUZL.h"

#include "contracts/ui/PlatnosciUmow.h"
#include "contracts/ui/PokazRejestr.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "ui/EtykietaPola.h"
#include "db/Recordset.h"
#include "refdata/Slownik.h"
#include "refdata/ui/Slowniki.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZaznaczTekst.h"

#include <QSignalBlocker>

namespace contracts {

frmUZL::frmUZL(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent)
    : OknoUmow(ctx, druk, Rodzaj::Zlecenie, parent)
{
    ui.setupUi(this);
    zbuduj({ui.lvwLista, ui.txtInfo, ui.labImNaz, ui.cmdHelp, ui.cmdDrukuj, ui.cmdUsun, ui.cmdNowy, ui.cmdPowrot, 100,
            QStringLiteral("ZLECENIOBIORCA")});
    tekst(ui.txtNrUm, "uzl_nr", ui.labNrUm->text());
    data(ui.dtpOd, "data_od", ui::EtykietaPola(ui.labCzas->text()) + QStringLiteral(" od"));
    data(ui.dtpDo, "data_do", ui::EtykietaPola(ui.labCzas->text()) + QStringLiteral(" do"));
    tekst(ui.txtZlecenie, "przedm", 100, true, ui.labZlecenie->text());
    data(ui.dtpWypl, "data_wyp", ui.labWypl->text());
    pole(ui.cmbUs, "us_id", ui.labUs->text());
    pole(ui.cmbUs, "us_nazwa", ui.labUs->text());
    pole(ui.txtMCSP, "paczka", ui.labMCS_0->text());
    pole(ui.txtMCSW, "wys_mcs", ui.labMCS_1->text());
    kolejnosc(stronaKwot(*ui.picTab_1, {ui.tabUzl, ui.txtNrUm, ui.dtpOd, ui.dtpDo, ui.txtZlecenie, ui.dtpWypl, ui.cmbUs,
                                        ui.cmdNowyUs}),
              {ui.txtMCSP, ui.txtMCSW});
    connect(ui.cmbUs, &QComboBox::currentIndexChanged, this, [this] { Zmiana = true; });
    connect(ui.cmbUs, &QComboBox::editTextChanged, this, [this] { Zmiana = true; });
    connect(ui.cmdNowyUs, &QPushButton::clicked, this, &frmUZL::cmdNowyUs_Click);
    for (QLineEdit* t : {ui.txtMCSP, ui.txtMCSW}) {
        zmiana(t);
        ui::ZaznaczPrzyWejsciu(*t);
    }
    connect(ui.txtMCSW, &QLineEdit::textEdited, this, [this] { wyslaneZmienione_ = true; });
    regula(ui.txtMCSW, [this] {
        const QString f = RegulaFlagi(ui.txtMCSW->text());
        if (f != ui.txtMCSW->text())
            ui.txtMCSW->setText(f);
    });

    // Load
    ui::guarded(ctx_.dlg(), [this] { AdresyUS(); });
    otworz();
    ui.tabUzl->setCurrentIndex(0);
    ShowMCS(ctx_.stale.MCSAkt);
}

void frmUZL::ShowMCS(bool b)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui.labMCS_0, ui.labMCS_1, ui.txtMCSP, ui.txtMCSW})
        w->setVisible(b);
    mcs_ = b;
}

void frmUZL::AdresyUS()
{
    const QSignalBlocker cisza(ui.cmbUs);
    ui.cmbUs->clear();
    numeryUs_.clear();
    for (const refdata::PozycjaWyboru& p : refdata::ListaWyboru(ctx_.db(), refdata::SlownikUS())) {
        ui.cmbUs->addItem(p.tekst);
        numeryUs_.push_back(p.numer);
    }
    ui.cmbUs->setCurrentIndex(-1);
    ui.cmbUs->clearEditText();
}

void frmUZL::cmdNowyUs_Click()
{
    refdata::PokazUS(ctx_);
    const QString byl = ui.cmbUs->currentText();
    const int numer = NumerUrzedu(byl);
    ui::guarded(ctx_.dlg(), [&] {
        AdresyUS();
        // the office shown before, by its number, as the refilled list names it now
        const QSignalBlocker cisza(ui.cmbUs);
        int i = -1;
        for (int k = 0; k < int(numeryUs_.size()); ++k)
            if (numer != 0 && numeryUs_[std::size_t(k)] == numer)
                i = k;
        if (i >= 0) {
            ui.cmbUs->setCurrentIndex(i);
        } else {
            ui.cmbUs->setCurrentIndex(-1);
            ui.cmbUs->setEditText(byl);
        }
    });
    if (ui.cmbUs->currentText() != byl)
        Zmiana = true;
}

void frmUZL::pokazDodatkowe(const db::Recordset& rs)
{
    const db::Value us = rs.value(QStringLiteral("us_id"));
    int i = -1;
    if (!us.isNull())
        for (int k = 0; k < int(numeryUs_.size()); ++k)
            if (numeryUs_[std::size_t(k)] == us.toInt())
                i = k;
    if (i >= 0) {
        ui.cmbUs->setCurrentIndex(i);
        ui.cmbUs->setEditText(ui.cmbUs->itemText(i));
    } else {
        // the office is gone from the dictionary: the stored text stays
        ui.cmbUs->setCurrentIndex(-1);
        ui.cmbUs->setEditText(rs.text(QStringLiteral("us_nazwa")));
    }
    ui.txtMCSP->setText(TekstPaczki(rs));
    ui.txtMCSW->setText(TekstWyslania(rs));
    wyslanePokazane_ = ui.txtMCSW->text();
    wyslaneZmienione_ = false;
}

void frmUZL::pokazanoPonownie()
{
    // the sent flag the clerk had typed, put back over the file's
    wyslaneZmienione_ = wyslaneZmienione_ || ui.txtMCSW->text() != wyslanePokazane_;
}

void frmUZL::zapiszDodatkowe(ZapisUmowy& z)
{
    z.urzad = ui.cmbUs->currentText();
    z.paczka = ui.txtMCSP->text();
    if (wyslaneZmienione_)
        z.wyslane = ui.txtMCSW->text();
}

void frmUZL::czyscDodatkowe()
{
    ui.txtMCSP->clear();
    ui.txtMCSW->clear();
    wyslaneZmienione_ = false;
}

void frmUZL::uaktywnijDodatkowe(bool b)
{
    ui.cmbUs->setEnabled(b);
    ui.cmdNowyUs->setEnabled(b);
}

QStringList frmUZL::menuDrukuj() const
{
    QStringList m = OknoUmow::menuDrukuj();
    if (mcs_)
        m << QStringLiteral("-") << QStringLiteral("Przelewy do MultiCash");
    return m;
}

void frmUZL::wybranoDrukuj(int pozycja)
{
    if (pozycja != 6) {
        OknoUmow::wybranoDrukuj(pozycja);
        return;
    }
    const int id = Pokazany().value_or(0);
    PrzelewyMCSUmow(ctx_, rs());
    // the shown contract again, with the sent flag the export may have set
    ui::guarded(ctx_.dlg(), [&] { Wypisz(id); });
}

void PokazUZL(core::AppContext& ctx) { PokazRejestr<frmUZL>(ctx); }

void PokazUZL(core::AppContext& ctx, report::PrintServices& druk) { PokazRejestr<frmUZL>(ctx, druk); }

} // namespace contracts
