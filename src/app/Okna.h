#pragma once
// Small habits shared by the core's windows: the frame of every window but the main one
// (a title bar with a close box, no minimize or maximize box), select-all on focus for
// text boxes, and where the program's pictures lie.
#include <QString>
#include <initializer_list>

class QDialog;
class QLineEdit;

namespace core {

struct AppContext;

void UstawRamkeDialogu(QDialog& okno);

// Each box selects its whole text whenever it gains the focus (as the shared dialogs do).
void ZaznaczPrzyWejsciu(std::initializer_list<QLineEdit*> pola);

// A picture shipped with the program: the application folder's "obrazy/" + `nazwa`.
QString SciezkaObrazu(const QString& folderAplikacji, const QString& nazwa);

} // namespace core
