#include "payroll/ui/frmSkladnikiPlac.h"

#include "core/AppContext.h"
#include "core/OknoGlowne.h"
#include "payroll/Skladniki.h"
#include "ui/DlugoscPola.h"
#include "ui/ErrorBoundary.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace payroll {
namespace {

// Columns of a page; the last two only on the pages of plus components.
const char* const Naglowki[] = {"NR",           "Nazwa składnika", "Brutto?",   "Do ZUS?",
                                "Do ub. zdr.?", "Aktywny?",        "Kod ZUS 1", "Kod świad. przerwy"};

QLineEdit* pole(QWidget* strona, const QString& nazwa, int n, int dlugosc)
{
    auto* t = new QLineEdit(strona);
    t->setObjectName(nazwa + QLatin1Char('_') + QString::number(n));
    ui::OgraniczPole(*t, dlugosc);
    return t;
}

QCheckBox* flaga(QWidget* strona, const QString& nazwa, int n)
{
    auto* c = new QCheckBox(strona);
    c->setObjectName(nazwa + QLatin1Char('_') + QString::number(n));
    return c;
}

} // namespace

frmSkladnikiPlac::frmSkladnikiPlac(core::AppContext& c, QWidget* parent) : QDialog(parent), ctx(c)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { reject(); }); // Esc leaves as "&Powrót" does
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    UtworzWiersze();
    connect(ui.Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.Command2, &QPushButton::clicked, this, &frmSkladnikiPlac::Command2_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmSkladnikiPlac::cmdHelp_Click);

    ui::WaitCursor klepsydra(ctx.dlg());
    Wczytaj_skladniki();
    Zmiany = false;
    ui.tabSkladniki->setCurrentIndex(0);
}

void frmSkladnikiPlac::UtworzWiersze()
{
    QWidget* strony[] = {ui.picSkl_0, ui.picSkl_1, ui.picSkl_2};
    QGridLayout* siatki[] = {ui.laySkl_0, ui.laySkl_1, ui.laySkl_2};
    for (int k = 0; k < 3; ++k) {
        const bool dodatnie = k < 2;
        const int kolumny = dodatnie ? 8 : 6;
        for (int i = 0; i < kolumny; ++i)
            siatki[k]->addWidget(new QLabel(QString::fromUtf8(Naglowki[i]), strony[k]), 0, i);
        for (int r = 1; r <= 15; ++r) {
            const int n = 15 * k + r;
            QWidget* s = strony[k];
            Wiersz& w = wiersze_[n];
            siatki[k]->addWidget(new QLabel(QString::number(dodatnie ? n : r) + QLatin1Char('.'), s), r, 0);
            w.txtNazwa = pole(s, QStringLiteral("txtNazwa"), n, 20);
            w.chkBr = flaga(s, QStringLiteral("chkBr"), n);
            w.chkZUS = flaga(s, QStringLiteral("chkZUS"), n);
            w.chkUbzdr = flaga(s, QStringLiteral("chkUbzdr"), n);
            w.chkAkt = flaga(s, QStringLiteral("chkAkt"), n);
            siatki[k]->addWidget(w.txtNazwa, r, 1);
            int kol = 2;
            for (QCheckBox* f : {w.chkBr, w.chkZUS, w.chkUbzdr, w.chkAkt}) {
                siatki[k]->addWidget(f, r, kol++, Qt::AlignCenter);
                connect(f, &QCheckBox::toggled, this, [this] { Zmiany = true; });
            }
            connect(w.txtNazwa, &QLineEdit::textChanged, this, [this] { Zmiany = true; });
            if (dodatnie) {
                w.txtK1 = pole(s, QStringLiteral("txtK1"), n, 2);
                w.txtK2 = pole(s, QStringLiteral("txtK2"), n, 3);
                siatki[k]->addWidget(w.txtK1, r, kol++);
                siatki[k]->addWidget(w.txtK2, r, kol);
                for (QLineEdit* t : {w.txtK1, w.txtK2})
                    connect(t, &QLineEdit::textChanged, this, [this] { Zmiany = true; });
            }
        }
    }
}

void frmSkladnikiPlac::Wczytaj_skladniki()
{
    Skladniki s;
    WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, s);
    auto wypisz = [](const Wiersz& w, const QString& naz, bool br, bool zus, bool ubzdr, bool akt) {
        w.txtNazwa->setText(naz);
        w.chkBr->setChecked(br);
        w.chkZUS->setChecked(zus);
        w.chkUbzdr->setChecked(ubzdr);
        w.chkAkt->setChecked(akt);
    };
    for (int n = 1; n <= 30; ++n) {
        wypisz(wiersze_[n], s.NazSp[n], s.BrSp[n], s.ZusSp[n], s.UbzdrSp[n], s.AktSp[n]);
        wiersze_[n].txtK1->setText(s.KodZusSp[n]);
        wiersze_[n].txtK2->setText(s.KodSwPrzSp[n]);
    }
    for (int m = 1; m <= 15; ++m)
        wypisz(wiersze_[m + 30], s.NazSm[m], s.BrSm[m], s.ZusSm[m], s.UbzdrSm[m], s.AktSm[m]);
}

void frmSkladnikiPlac::Zapisz_zmiany()
{
    Skladniki s;
    for (int n = 1; n <= 30; ++n) {
        const Wiersz& w = wiersze_[n];
        s.NazSp[n] = w.txtNazwa->text();
        s.BrSp[n] = w.chkBr->isChecked();
        s.ZusSp[n] = w.chkZUS->isChecked();
        s.UbzdrSp[n] = w.chkUbzdr->isChecked();
        s.AktSp[n] = w.chkAkt->isChecked();
        s.KodZusSp[n] = w.txtK1->text();
        s.KodSwPrzSp[n] = w.txtK2->text();
    }
    for (int m = 1; m <= 15; ++m) {
        const Wiersz& w = wiersze_[m + 30];
        s.NazSm[m] = w.txtNazwa->text();
        s.BrSm[m] = w.chkBr->isChecked();
        s.ZusSm[m] = w.chkZUS->isChecked();
        s.UbzdrSm[m] = w.chkUbzdr->isChecked();
        s.AktSm[m] = w.chkAkt->isChecked();
    }
    ZapiszSkladnikiPlac(ctx.db(), ctx.rs.rsSZ_PL, s);
    WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);
}

void frmSkladnikiPlac::Command2_Click()
{
    const int k = ui.tabSkladniki->currentIndex();
    bool wszystkie = true;
    for (int n = 15 * k + 1; n <= 15 * k + 15; ++n)
        wszystkie = wszystkie && wiersze_[n].chkAkt->isChecked();
    for (int n = 15 * k + 1; n <= 15 * k + 15; ++n)
        wiersze_[n].chkAkt->setChecked(!wszystkie);
}

void frmSkladnikiPlac::cmdHelp_Click()
{
    if (ctx.oknoGlowne)
        ctx.oknoGlowne->PokazTematPomocy(90);
}

void frmSkladnikiPlac::done(int r)
{
    // A save that fails keeps the window open with the edits unless the user closes it
    // without saving, so that they are not lost without his word.
    if (Zmiany && ctx.dlg().ask(QStringLiteral("Czy zapisać wprowadzone zmiany?"))
        && !ui::MoznaZamknac(ctx.dlg(), [this] {
               Zapisz_zmiany();
               return true;
           }))
        return;
    QDialog::done(r);
}

} // namespace payroll
