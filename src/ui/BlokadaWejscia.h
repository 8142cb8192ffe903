#pragma once
// A long run inside a window's handler (the batch add of a payroll list). While a
// BlokadaWejscia lives, its window takes no input: a click, a key, the wheel or the close box
// is dropped, not kept for later, so nothing of the window starts in the middle of the run or
// after it; a question the run asks (a window of its own) is answered as always.
// `odswiez()`, called by the run as it goes, lets the window paint what has changed (a
// progress notice) and answer the window system, at most every tenth of a second, so a long
// run leaves no frozen, white window.
#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace ui {

class BlokadaWejscia : public QObject {
public:
    explicit BlokadaWejscia(QWidget& okno);
    ~BlokadaWejscia() override;
    BlokadaWejscia(const BlokadaWejscia&) = delete;
    BlokadaWejscia& operator=(const BlokadaWejscia&) = delete;

    void odswiez();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget& okno_;
    QElapsedTimer odOstatniego_;
};

} // namespace ui
