#include "core/structure/frmAktuaLog.h"

#include "core/dialogs/OknoDialogu.h"
#include "ui/KlawiszeOkna.h"

#include <QFontDatabase>

namespace core {

frmAktuaLog::frmAktuaLog(const QString& tekst, QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    detail::UstawOkno(*this);
    // The report's columns line up as in a plain text editor.
    ui.txtRaport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui.txtRaport->setPlainText(tekst);
    // Opens at the size of its design (760 x 540), not over the whole screen.
    connect(ui.cmdZamknij, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace core
