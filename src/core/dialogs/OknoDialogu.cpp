#include "core/dialogs/OknoDialogu.h"

#include "ui/KlawiszeOkna.h"
#include "ui/ZaznaczTekst.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace core::detail {

namespace {

class Zdarzenia : public QObject {
public:
    Zdarzenia(QObject* pole, QEvent::Type typ, std::function<bool(QEvent*)> akcja)
        : QObject(pole), typ_(typ), akcja_(std::move(akcja))
    {
        pole->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // ShortcutOverride comes first for Esc and Enter: answering it keeps the window's
        // own shortcuts from taking the key before the box sees it.
        if (typ_ == QEvent::KeyPress && e->type() == QEvent::ShortcutOverride) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter)
                e->accept();
            return false;
        }
        return e->type() == typ_ ? akcja_(e) : false;
    }

private:
    QEvent::Type typ_;
    std::function<bool(QEvent*)> akcja_;
};

void przyKlawiszu(QWidget& pole, std::function<bool(int)> akcja)
{
    new Zdarzenia(&pole, QEvent::KeyPress,
                  [a = std::move(akcja)](QEvent* e) { return a(static_cast<QKeyEvent*>(e)->key()); });
}

} // namespace

void UstawOkno(QWidget& okno)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    okno.setFont(font);
    okno.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = okno.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        okno.move(r.topLeft());
    }
}

OknoDialogu::OknoDialogu(QWidget* parent) : QDialog(parent)
{
    ui::UstawKlawisze(*this, [this] {
        if (anuluj_)
            anuluj_->click();
    });
}

void OknoDialogu::zamknij(bool potwierdz)
{
    potwierdzono_ = potwierdz;
    done(potwierdz ? Accepted : Rejected);
}

void OknoDialogu::done(int)
{
    if (potwierdzono_ && !sprawdz()) {
        potwierdzono_ = false;
        return;
    }
    zapisz(potwierdzono_);
    QDialog::done(potwierdzono_ ? Accepted : Rejected);
}

void ZaznaczPrzyWejsciu(QLineEdit& pole) { ui::ZaznaczPrzyWejsciu(pole); }

void PrzyWejsciu(QWidget& pole, std::function<void()> akcja)
{
    new Zdarzenia(&pole, QEvent::FocusIn, [a = std::move(akcja)](QEvent*) {
        a();
        return false;
    });
}

void PrzyWyjsciu(QWidget& pole, std::function<void()> akcja)
{
    new Zdarzenia(&pole, QEvent::FocusOut, [a = std::move(akcja)](QEvent*) {
        a();
        return false;
    });
}

void PrzyEnter(QWidget& pole, std::function<void()> enter, std::function<void()> esc)
{
    przyKlawiszu(pole, [enter = std::move(enter), esc = std::move(esc)](int klawisz) {
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter)
            enter();
        else if (klawisz == Qt::Key_Escape && esc)
            esc();
        else
            return false;
        return true;
    });
}

} // namespace core::detail
