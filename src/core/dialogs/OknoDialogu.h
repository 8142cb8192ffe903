#pragma once
// Internal to the shared dialogs: their common look (DejaVu Sans 8.25 pt, no minimize or
// maximize box, centred on the screen), their one way of closing, and the hooks by which a
// window reacts to a box gaining or losing the focus and to keys typed into it, so that the
// rules of a box (select all on entry, corrections on leaving, Enter moves on) stay in one
// handler each.
#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <functional>

class QLineEdit;
class QWidget;

namespace core::detail {

void UstawOkno(QWidget& okno);

// A dialog with one confirmed-or-cancelled state, cancelled when it opens (so the title bar
// cancels). Esc presses the dialog's cancel button where it names one, and otherwise does
// only what a box makes it do; Enter presses no button but the focused one. Every way of
// closing ends in done(): when confirmed, the window's checks
// run first, and a failed check (its message shown) keeps the window open with the state
// back at cancelled; otherwise the window writes its results for the caller and closes.
class OknoDialogu : public QDialog {
    Q_OBJECT
public:
    void done(int r) final;

protected:
    explicit OknoDialogu(QWidget* parent = nullptr);
    // Confirms (true) or cancels (false), and closes.
    void zamknij(bool potwierdz);
    // The button Esc presses ("&Anuluj" and its like).
    void przyciskAnuluj(QAbstractButton* anuluj) { anuluj_ = anuluj; }
    // The checks of confirming, with their messages; false keeps the window open.
    virtual bool sprawdz() { return true; }
    // Writes the results into the caller's variables, however the window was closed.
    virtual void zapisz(bool potwierdzono) = 0;

private:
    bool potwierdzono_ = false;
    QPointer<QAbstractButton> anuluj_;
};

// Selects the whole text of `pole` whenever it gains the focus (also after a mouse click
// has placed the caret).
void ZaznaczPrzyWejsciu(QLineEdit& pole);
// Runs `akcja` each time `pole` gains the focus.
void PrzyWejsciu(QWidget& pole, std::function<void()> akcja);
// Runs `akcja` each time `pole` loses the focus.
void PrzyWyjsciu(QWidget& pole, std::function<void()> akcja);
// Enter in `pole` runs `enter`; Esc runs `esc` when given (otherwise Esc goes on to the
// window, which cancels). The keys they take go no further.
void PrzyEnter(QWidget& pole, std::function<void()> enter, std::function<void()> esc = {});

} // namespace core::detail
