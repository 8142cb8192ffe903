#pragma once
// The register of PIT-4 declarations "Lista deklaracji PIT-4" (help topic 230): the list of
// every declaration ("yyyymmnn", each entry keeping its key) beside the chosen one on four
// pages laid out like the form. Edits of the shown declaration are stored, by its key,
// when another entry is chosen, a declaration is created or the window is left with
// "&Powrót"; the close box and deleting drop them; printing prints the stored declaration.
// A typed key that is not a key, or that another declaration holds, is refused before
// anything is written and the window stays as it was; so does a failed store, and
// "&Powrót" then asks whether to close without storing. A declaration chosen on the list or
// printed is asked of the file first, and a printed one again once each page's questions are
// answered: one another desk removed since the list was read, or meanwhile, shows "!" and the
// list is read again (core/WierszListy.h).
#include "tax/Pit4.h"
#include "ui/PolaOkna.h"
#include "ui_StronaPIT4Dane.h"
#include "ui_StronaPIT4Dane2.h"
#include "ui_frmListaPIT4.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QLineEdit;

namespace core {
struct AppContext;
}

namespace tax {

class frmListaPIT4 : public QDialog {
    Q_OBJECT
public:
    explicit frmListaPIT4(core::AppContext& ctx, QWidget* parent = nullptr);
    Ui::frmListaPIT4 ui;
    Ui::StronaPIT4Dane strona0;
    Ui::StronaPIT4Dane2 strona1;
    // Panel "Źródła przychodów", rows 1-8 (index 0-7).
    std::array<QLineEdit*, 8> txtNr{}, txtLiczbaPod{}, txtSumaWyplat{}, txtKwotyPobrane{}, txtKwotyOdliczone{},
        txtNalZaliczki{};
    // Panel "Źródła przychodów (2)", rows 10-17 (index 0-7).
    std::array<QLineEdit*, 8> txtNalZaliczki2{};

    bool Zmiana() const { return zmiana_; }
    const std::optional<KluczPIT4>& Pokazana() const { return pokazana_; }

private:
    void ZbudujWiersze();
    void Czysc();
    void Odblokuj(bool wlacz);
    void Wczytaj();
    void Zaznacz(const QString& tekst);
    void Wypisz(const KluczPIT4& k);
    // Whether the declaration chosen is there, as the file was asked (`jest`); where it is
    // not, "!" and the list read again, the declaration shown before still shown.
    bool WPliku(bool jest);
    // Stores the shown declaration; false when its key was refused (the message is shown).
    bool Wpisz();
    // The declaration's fields as the boxes hold them, as a save writes them.
    RekordPIT4 Zebrane() const;
    // Declares which box shows which column under which label.
    void DeklarujPola();
    // Runs a save or deletion of the shown declaration; a refusal over another desk's change
    // names it and shows it anew from the file, keeping the clerk's typed values.
    void PoOdmowie(const std::function<void()>& zapis, bool usuniecie = false);
    void Nowy();

    void lstLista_Click();
    void cmdPowrot_Click();
    void cmdNowy_Click();
    void cmdUsun_Click();
    void cmdDrukuj_Click();
    void UstawZmiane();
    // Puts the list's selection back on the shown declaration without showing anything.
    void WrocNaPokazana();

    core::AppContext& ctx_;
    QButtonGroup* optSposob_ = nullptr;
    std::optional<KluczPIT4> pokazana_;
    db::RowBaseline odczyt_; // the shown declaration as the file held it when read or last stored
    ui::PolaOkna pola_;      // its boxes, their columns and labels, as shown
    bool zmiana_ = false;
    bool wypelnianie_ = false;
};

} // namespace tax
