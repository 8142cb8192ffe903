#include "core/structure/frmInform.h"

#include "core/dialogs/OknoDialogu.h"
#include "ui/KlawiszeOkna.h"

namespace core {

frmInform::frmInform(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    detail::UstawOkno(*this);
}

} // namespace core
