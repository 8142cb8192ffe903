#include "refdata/ui/frmKonta.h"

#include "core/AppContext.h"
#include "db/Recordset.h"
#include "refdata/Konta.h"
#include "ui/ZaznaczTekst.h"

#include <QEvent>

namespace refdata {

frmKonta::frmKonta(core::AppContext& c, QWidget* parent)
    : OknoSlownika(c, c.rs.rsKONTA, SlownikKONTA(),
                   {QString(), QStringLiteral("Czy na pewno usunąć wybrane konto bankowe z listy kont ?"), 200, 20, 70,
                    QStringLiteral("konta bankowego")},
                   parent)
{
    ui.setupUi(this);
    optZBA_ = {ui.optZBA_0, ui.optZBA_1, ui.optZBA_2};
    for (QRadioButton* o : optZBA_) {
        connect(o, &QRadioButton::clicked, this, [this] { zmieniono(); });
        pola_.pole(o, QStringLiteral("zba"), ui.fraZBA->title());
    }
    pola_.pole(ui.txtNrwew, QStringLiteral("Nr"));
    connect(ui.txtNrwew, &QLineEdit::textChanged, this, [this] { zmieniono(); });
    for (QLineEdit* box : {ui.txtSkrot, ui.txtNazwa, ui.txtKonto, ui.txtNrwew})
        ui::ZaznaczPrzyWejsciu(*box);
    ui.txtNrwew->installEventFilter(this);
    Uruchom({ui.lvwLista,
             {{ui.txtSkrot, nullptr, QStringLiteral("skrot")},
              {ui.txtNazwa, nullptr, QStringLiteral("Nazwa")},
              {ui.txtKonto, nullptr, QStringLiteral("konto")}},
             ui.cmdPowrot,
             ui.cmdNowy,
             ui.cmdUsun,
             ui.cmdHelp});
}

bool frmKonta::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == ui.txtNrwew && ev->type() == QEvent::FocusOut && Pokazany()) {
        QLineEdit* box = ui.txtNrwew;
        const QString t = NumerKontaPoWyjsciu(box->text(), *Pokazany());
        if (t != box->text())
            box->setText(t);
    }
    return OknoSlownika::eventFilter(obj, ev);
}

void frmKonta::WypiszInne(const db::Recordset& rs)
{
    ui.txtNrwew->setText(QString::number(rs.integer(QStringLiteral("Nr"))));
    optZBA_[OpcjaZBA(rs.value(QStringLiteral("zba")))]->setChecked(true);
}

void frmKonta::ZbierzInne(std::vector<std::pair<QString, db::Value>>& wartosci) const
{
    int zba = 2;
    if (optZBA_[0]->isChecked())
        zba = 0;
    else if (optZBA_[1]->isChecked())
        zba = 1;
    wartosci.emplace_back(QStringLiteral("zba"), zba);
}

void frmKonta::WyczyscInne()
{
    ui.txtNrwew->clear();
    for (QRadioButton* o : optZBA_) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void frmKonta::OdblokujInne(bool b)
{
    ui.txtNrwew->setEnabled(b);
    ui.cmdUsun->setEnabled(b);
    for (QRadioButton* o : optZBA_)
        o->setEnabled(b);
}

int frmKonta::NumerDoZapisu(int pokazany) const
{
    return NumerKontaDoZapisu(ui.txtNrwew->text(), pokazany, NumeryWierszy());
}

} // namespace refdata
