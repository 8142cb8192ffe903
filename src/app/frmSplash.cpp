#include "app/frmSplash.h"

#include "app/Okna.h"
#include "config/modKonfig.h"
#include "ui/KlawiszeOkna.h"

#include <QPixmap>

namespace core {

frmSplash::frmSplash(const QString& folderAplikacji, QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(550, 367);
    ui.picObraz->setPixmap(QPixmap(SciezkaObrazu(folderAplikacji, QStringLiteral("splash.png"))));
    ui.labWersja->setText(QStringLiteral("wersja %1.%2").arg(config::WersjaGlowna).arg(config::WersjaPodrzedna));
}

} // namespace core
