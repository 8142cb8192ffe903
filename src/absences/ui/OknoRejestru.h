#pragma once
// The base of the two absence registers: the list of every period above the detail fields
// of the selected one, the modified flag, the silent store of edits when another item is
// chosen, a period is registered or the window closes, registration over an employee from
// the picker and a range from the date dialog, and deletion after a question. Each list
// item keeps the key of its period; the window reads and writes the period by that key. A
// period another desk removed since the list was read is never shown: "FATAL ERROR !!! Nie
// znaleziono rekordu." and the list is read again (core/WierszListy.h). An employee another
// desk removed after he was chosen is told once the period and the register's questions are
// answered, and nothing is registered (core::PracownikWPliku).
// A store that fails keeps the period shown with its edits (the list does not move); the
// window then closes only after "Zmiany nie zostały zapisane. Czy zamknąć okno bez
// zapisywania ?" (ui/ZapisPrzyWyjsciu.h).
// A subclass shows, stores and registers through the register's logic functions.
#include "absences/Rejestry.h"

#include "ui/PolaOkna.h"

#include <QDialog>
#include <functional>
#include <optional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace core {
struct AppContext;
}

namespace absences {

class OknoRejestru : public QDialog {
    Q_OBJECT
public:
    // The key of the period a list item stands for.
    static KluczOkresu KluczPozycji(const QTreeWidgetItem& item);
    // The period shown in the detail fields; nullopt when none.
    const std::optional<KluczOkresu>& Pokazany() const { return pokazany_; }
    bool Zmieniony() const { return zmieniony_; }

    void done(int r) override;

protected:
    OknoRejestru(core::AppContext& ctx, Rejestr rejestr, QWidget* parent);

    struct Przyciski {
        QTreeWidget* lista;
        QPushButton *nowa, *usun, *help, *powrot;
    };
    // Called by the subclass after setupUi: wires the list and buttons and loads the list.
    void Uruchom(const Przyciski& p, int tematPomocy, const QString& pytanieUsun);

    // Sets the modified flag unless the fields are being filled.
    void Zmiana();

    virtual void Wyczysc() = 0;
    virtual void Odblokuj(bool wlacz) = 0;
    // Fills the detail fields from the period and `odczyt` with what the file holds in it;
    // false when there is no such period.
    virtual bool Pokaz(const KluczOkresu& k, db::RowBaseline& odczyt) = 0;
    // Stores the detail fields into the period while the file holds what `odczyt` read of
    // the fields changed (db::DataError::conflict otherwise, the fields left as typed).
    virtual void Zapisz(const KluczOkresu& k, db::RowBaseline& odczyt) = 0;
    // Registers the period; `wPliku` asks the file for the employee once the register's
    // questions are answered, just before the period is added.
    virtual Rejestracja Rejestruj(int prcId, const QDate& od, const QDate& do_,
                                  const std::function<bool()>& wPliku) = 0;

    void showEvent(QShowEvent* e) override;

    core::AppContext& ctx_;
    // Which box shows which column of the register's table under which label: the subclass
    // declares its boxes in its constructor.
    ui::PolaOkna pola_;

private:
    // The four columns take 0.28, 0.28, 0.10 and 0.29 of the list's width.
    void SzerokosciKolumn();
    // The list as the file holds it, showing period `zostaw` where it is listed, else the last.
    void WczytajDane(const std::optional<KluczOkresu>& zostaw = std::nullopt);
    // Shows the list's chosen period, read from the file; one another desk removed is told in
    // the register's own words and the list is read again.
    void Wypisz();
    void Wpisz();
    // The shown period as a refusal names it: "urlopu od 04-03-2002 do 08-03-2002 pracownika
    // nr 7 (Kowalski Jan)".
    QString OpisPokazanego() const;
    // Runs a save or deletion of the shown period; a refusal over another desk's change names
    // the period and its fields by their labels and shows it anew from the file, keeping the
    // clerk's typed values.
    void PoOdmowie(const std::function<void()>& zapis, bool usuniecie = false);
    void lvwLista_Click(QTreeWidgetItem* poprzednia);
    void cmdNowa_Click();
    void cmdUsun_Click();
    void Zarejestruj();
    template <class F>
    void chronione(F&& krok);

    Rejestr rejestr_;
    Przyciski p_{};
    QString pytanieUsun_;
    std::optional<KluczOkresu> pokazany_;
    db::RowBaseline odczyt_; // the shown period as the file held it when read or last stored
    bool zmieniony_ = false;
    bool wypelnianie_ = false;
};

} // namespace absences
