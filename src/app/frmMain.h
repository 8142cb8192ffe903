#pragma once
// The main window: menus, the toolbar of drop-down buttons, the employer's name and
// address in large centred letters, and the information bar. Every menu item and toolbar
// entry is one action (MenuGlowne.h) carried out by Wykonaj; which of them the user sees
// follows from his rights and the module settings. Closing it asks "Zakończyć pracę
// programu ?" (and, under setting 700, offers the archive) unless an archive is closing
// the program; once closed, the main connection is closed.
//
// While it lives it is ctx.oknoGlowne, and it watches the application's keys: F1 in any
// window opens the topic that window carries as its "tematPomocy" property.
#include "app/MenuGlowne.h"
#include "app/Sekwencje.h"
#include "core/OknoGlowne.h"
#include "ui_frmMain.h"

#include <QMainWindow>
#include <array>

class QToolButton;

namespace core {

struct AppContext;

class frmMain : public QMainWindow, public OknoGlowne {
    Q_OBJECT
public:
    // Runs the window's Load: rights, caption, the removed-password warning (setting 998).
    explicit frmMain(AppContext& ctx, QWidget* parent = nullptr);
    ~frmMain() override;

    // Carries out the action inside the error boundary: a failure is reported, the main
    // window stays open.
    void Wykonaj(Akcja akcja);

    // Toolbar1's button 1..15 (nullptr for the separators 2, 5, 8, 10, 12, 14) and
    // drop-down item `pozycja` (from 1) of a button.
    QToolButton* przycisk(int numer) const;
    QAction* pozycjaPrzycisku(int numer, int pozycja) const;
    // The menu item or submenu of that object name (a submenu: its menu action).
    QAction* pozycjaMenu(const QString& nazwa) const;

    void PokazTematPomocy(int temat, QWidget* okno = nullptr) override;
    void UstawInformacje(const QString& tekst) override;
    void RefreshTitle() override;
    void UstawUprawnienia() override;

    DaneSekwencji& sekwencje() { return sekwencje_; }

    Ui::frmMain ui;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obiekt, QEvent* e) override;

private:
    void wykonaj(Akcja akcja);
    void zbudujPasek();
    void polaczMenu();
    void ulozObszary();
    void ulozTytuly();

    AppContext& ctx_;
    std::array<QToolButton*, 16> przyciski_{};
    DaneSekwencji sekwencje_;
    bool zamkniete_ = false;
};

} // namespace core
