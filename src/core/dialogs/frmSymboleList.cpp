#include "core/dialogs/frmSymboleList.h"

#include "core/dialogs/OknoDialogu.h"
#include "core/month/SymbolListy.h"
#include "ui/Dialogs.h"
#include "ui/ZaznaczTekst.h"

#include <QRegularExpressionValidator>

namespace core {

frmSymboleList::frmSymboleList(ui::Dialogs& dialogs, DaneSymboleList& dane, QWidget* parent)
    : OknoDialogu(parent), dialogs_(dialogs), dane_(dane)
{
    ui.setupUi(this);
    ui.Text1->setText(dane_.SymboleList);
    ui.Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(WzorSymboliList()), ui.Text1));
    detail::PrzyEnter(*ui.Text1, [this] { zamknij(true); });
    ui::BezZaznaczaniaPrzyWejsciu(*ui.Text1); // the symbols box keeps the caret
    connect(ui.cmdDalej, &QPushButton::clicked, this, [this] { zamknij(true); });
    detail::UstawOkno(*this);
    ui.Text1->setFocus();
}

bool frmSymboleList::sprawdz()
{
    if (PoprawneSymboleList(ui.Text1->text()))
        return true;
    dialogs_.warn(KomunikatSymbolu);
    ui.Text1->setFocus();
    return false;
}

void frmSymboleList::zapisz(bool potwierdzono) { dane_.SymboleList = potwierdzono ? ui.Text1->text() : QString(); }

void PokazSymboleList(ui::Dialogs& dialogs, DaneSymboleList& dane)
{
    frmSymboleList okno(dialogs, dane);
    dialogs.exec(okno);
}

} // namespace core
