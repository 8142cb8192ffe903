/*
 * Builds the about box from its form: the picture oprogramie.png located by SciezkaObrazu for the
 * application folder, a version line from the config numbers, and an OK button that accepts.
 */
#include "app/frmAbout.h"

#include "app/Okna.h"
#include "config/modKonfig.h"
#include "ui/KlawiszeOkna.h"

#include <QPixmap>

namespace core {

frmAbout::frmAbout(const QString& folderAplikacji, QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    UstawRamkeDialogu(*this);
    ui::UstawKlawisze(*this);
    ui.picLogo->setPixmap(QPixmap(SciezkaObrazu(folderAplikacji, QStringLiteral("oprogramie.png"))));
    // Example: the numbers 2, 1 and 7 give "wersja 2.1.7".
    ui.labWersja->setText(QStringLiteral("wersja %1.%2.%3")
                              .arg(config::WersjaGlowna)
                              .arg(config::WersjaPodrzedna)
                              .arg(config::WersjaRewizja));
    connect(ui.Command1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace core
