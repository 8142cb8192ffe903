#include "ui/BlokadaWejscia.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

constexpr qint64 OdstepOdswiezania = 100; // milliseconds

bool wejscie(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

BlokadaWejscia::BlokadaWejscia(QWidget& okno) : okno_(okno) { QCoreApplication::instance()->installEventFilter(this); }

BlokadaWejscia::~BlokadaWejscia() { QCoreApplication::instance()->removeEventFilter(this); }

void BlokadaWejscia::odswiez()
{
    if (odOstatniego_.isValid() && odOstatniego_.elapsed() < OdstepOdswiezania)
        return;
    odOstatniego_.start();
    QCoreApplication::processEvents();
}

bool BlokadaWejscia::eventFilter(QObject* o, QEvent* e)
{
    const bool doOkna = o->isWidgetType() && static_cast<QWidget*>(o)->window() == okno_.window();
    if (!doOkna)
        return false;
    if (e->type() == QEvent::Close && e->spontaneous()) {
        e->ignore(); // the close box: the window stays open
        return true;
    }
    return wejscie(e->type());
}

} // namespace ui
