#pragma once
// What the main window lends the other windows while it is open (AppContext::oknoGlowne):
// the help display, through which every window shows its own topic; the information
// label of its status bar; its title lines and the rights on its menus and toolbar, which
// the program-constants window refreshes after it has saved the settings.
//
// A window carries its help topic as the dynamic property "tematPomocy" (an int, set in
// its .ui file); F1 pressed anywhere in it opens that topic. Its help button calls
// PokazTematPomocy with the same number.
#include <QString>

class QWidget;

namespace core {

inline constexpr const char* WlasnoscTematuPomocy = "tematPomocy";

class OknoGlowne {
public:
    virtual ~OknoGlowne() = default;
    // Shows topic `temat` of the help file in the help window, in front of `okno`, the
    // window that asks (the main window itself when none is given).
    virtual void PokazTematPomocy(int temat, QWidget* okno = nullptr) = 0;
    // The text of the information label `labInfoArea` (a window sets it while it is open
    // and clears it when it closes).
    virtual void UstawInformacje(const QString& tekst) = 0;
    // Puts settings 300, 301, 304 and 303 into the four title lines.
    virtual void RefreshTitle() = 0;
    // Applies the user's rights and the module settings to the menus and the toolbar.
    virtual void UstawUprawnienia() = 0;
};

} // namespace core
