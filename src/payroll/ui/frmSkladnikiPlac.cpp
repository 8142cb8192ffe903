#include "payroll/ui/frmSkladnikiPlac.h"

#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "db/DataError.h"
#include "payroll/Skladniki.h"
#include "ui/DlugoscPola.h"
#include "ui/ErrorBoundary.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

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

// The columns of SZ_PL a component's boxes show, in the order of the window's columns
// (Naglowki after "NR").
const char* const Kolumny[] = {"naz_sk", "Brutto", "Zus", "Ubzdr", "Akt", "KodZUS", "kodswprz"};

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

    // every component's boxes under the titles of their columns
    for (int n = 1; n <= 45; ++n)
        for (std::size_t i = 0; i < std::size(Kolumny); ++i)
            if (QWidget* boks = BoksKolumny(n, QString::fromLatin1(Kolumny[i])))
                pola_.pole(boks, QStringLiteral("SZ_PL"), QString::fromLatin1(Kolumny[i]),
                           QString::fromUtf8(Naglowki[i + 1]));

    ui::WaitCursor klepsydra(ctx.dlg());
    PokazZPliku();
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

void frmSkladnikiPlac::PokazZPliku()
{
    db::Recordset& rs = ctx.rs.rsSZ_PL;
    // another desk may have changed the components since the run read them; a change a
    // refused save left pending is the clerk's, kept in his boxes
    if (rs.isOpen()) {
        if (rs.hasPending())
            rs.cancelBatch();
        rs.requery();
    }
    WczytajSkladnikiPlac(rs, ctx.skladniki);
    Wczytaj_skladniki();
    pola_.zapamietaj();
}

QString frmSkladnikiPlac::OpisSkladnika(const db::ConflictRow& w) const
{
    for (const auto& [pole, wartosc] : w.key)
        if (pole.compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("składnika nr ") + wartosc.toText();
    // SZ_PL without its key (a file the set-up could not key): the one component the clerk
    // changed whose boxes hold what the refused row was to store. Where several do (the field
    // changed at the other desk is one not changed here, or both hold the same value), the
    // box names none rather than a wrong one.
    const QList<QWidget*> zmienione = pola_.zmienione();
    int nazwany = 0;
    for (int n = 1; n <= 45; ++n) {
        const Wiersz& r = wiersze_[std::size_t(n)];
        const QWidget* boksy[] = {r.txtNazwa, r.chkBr, r.chkZUS, r.chkUbzdr, r.chkAkt, r.txtK1, r.txtK2};
        if (std::none_of(std::begin(boksy), std::end(boksy),
                         [&](const QWidget* b) { return b && zmienione.contains(b); }))
            continue;
        const bool zgodny = std::all_of(w.fields.begin(), w.fields.end(), [&](const db::ConflictField& f) {
            const QWidget* b = BoksKolumny(n, f.name);
            const QVariant v = b ? ui::PokazaneWartosci::wartosc(b) : QVariant();
            const QString zapis =
                v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("T") : QStringLiteral("N")) : v.toString();
            return b && zapis == f.yours.toText();
        });
        if (!zgodny)
            continue;
        if (nazwany)
            return QStringLiteral("składnika");
        nazwany = n;
    }
    return nazwany ? QStringLiteral("składnika nr ") + QString::number(nazwany) : QStringLiteral("składnika");
}

QWidget* frmSkladnikiPlac::BoksKolumny(int n, const QString& kolumna) const
{
    const Wiersz& r = wiersze_[std::size_t(n)];
    QWidget* const boksy[] = {r.txtNazwa, r.chkBr, r.chkZUS, r.chkUbzdr, r.chkAkt, r.txtK1, r.txtK2};
    for (std::size_t i = 0; i < std::size(Kolumny); ++i)
        if (kolumna.compare(QLatin1String(Kolumny[i]), Qt::CaseInsensitive) == 0)
            return boksy[i];
    return nullptr;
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
    core::OpisRekordu opis = core::OpisRekordu::zEtykiet({}, pola_.etykiety());
    opis.rekord = [this](const db::ConflictRow& w) { return OpisSkladnika(w); };
    core::ZapiszLubPokazPlik(
        opis, [&] { ZapiszSkladnikiPlac(ctx.db(), ctx.rs.rsSZ_PL, s); },
        [this] { Zmiany = pola_.pokazPonownie([this] { PokazZPliku(); }); });
    WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);
    pola_.zapamietaj();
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
        && !ui::MoznaZamknac(*this, ctx.dlg(), [this] {
               Zapisz_zmiany();
               return true;
           }))
        return;
    QDialog::done(r);
}

} // namespace payroll
