#pragma once
// The focus events of a window's boxes (the program-constants window, the employment
// documents): what a box does when it gains the focus and when it loses it to another
// control of the window. Focus that leaves or
// returns with the window itself (a message box opening over it, another application) runs
// nothing, so a leave rule that shows a message does not set off the next box's rule; nor
// does focus that moves while the window closes or is torn down (ui/ZamykanieOkien.h).
#include <QObject>
#include <Qt>

#include <functional>
#include <unordered_map>

namespace ui {

class ZdarzeniaPol : public QObject {
public:
    using Akcja = std::function<void()>;
    // An action told why the focus moved (Tab, a click, the program).
    using AkcjaZPowodem = std::function<void(Qt::FocusReason)>;
    using QObject::QObject;

    // Adds an action (several run in the order added).
    void przyWejsciu(QObject* pole, Akcja akcja);
    void przyWejsciu(QObject* pole, AkcjaZPowodem akcja);
    void przyWyjsciu(QObject* pole, Akcja akcja);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    struct Akcje {
        std::vector<AkcjaZPowodem> wejscie;
        std::vector<AkcjaZPowodem> wyjscie;
    };
    Akcje& akcje(QObject* pole);

    std::unordered_map<QObject*, Akcje> akcje_;
};

} // namespace ui
