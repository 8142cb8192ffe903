#include "app/Okna.h"

#include "core/dialogs/OknoDialogu.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>

namespace core {

void UstawRamkeDialogu(QDialog& okno)
{
    okno.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void ZaznaczPrzyWejsciu(std::initializer_list<QLineEdit*> pola)
{
    for (QLineEdit* pole : pola)
        detail::ZaznaczPrzyWejsciu(*pole);
}

QString SciezkaObrazu(const QString& folderAplikacji, const QString& nazwa)
{
    return QDir(folderAplikacji).filePath(QStringLiteral("obrazy/") + nazwa);
}

} // namespace core
