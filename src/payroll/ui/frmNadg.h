#pragma once
// frmNadg, "Nadgodzinowe listy płac": the monthly overtime lists. Left the lists of the
// months (month, hours, amount; three lists that move together), right the persons of the
// chosen month (number and name, hours, amount), below the grid of the chosen person's day
// rows: one row for the month in summary registration, one per day in detailed
// registration (setting 251, read whenever a person is chosen). Typing into the grid stores
// the field by the row's key (person, date) and prices the row again by the list's own
// formulas, with the person's and the month's totals (payroll/nadg/Nadgodziny.h). The lists
// show totals as they were loaded; "Odśwież" reads them again. Help topic 80.
#include "core/dialogs/PokazInputData.h"
#include "payroll/nadg/Nadgodziny.h"
#include "ui/PolaOkna.h"
#include "ui_frmNadg.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <map>
#include <vector>

namespace core {
struct AppContext;
struct OpisRekordu;
} // namespace core

namespace payroll {

// The day rows of one person in the table's column order (0 PRC_ID .. 19 UWAGI). Hours,
// the rate and the remarks are editable; an edit goes to `zapisz` (row, field, value),
// which stores it and gives the rows back priced again. A value whose store failed stays in
// its cell as typed, waiting (`ZapiszNiezapisane` tries again) until the person changes.
class ModelDniNadgodzin : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Kolumny = 20;
    // Zapisano: stored; Odrzucono: refused (the cell shows its stored value); Blad: the
    // store failed (reported), the value typed waits in its cell.
    enum class Wynik { Zapisano, Odrzucono, Blad };
    using Zapis = std::function<Wynik(int wiersz, PoleDnia pole, const WartoscPola& wartosc)>;

    ModelDniNadgodzin(std::array<QString, GrupyNadgodzin> nazwyGrup, Zapis zapisz, QObject* parent = nullptr);

    // The person's day rows as read, all of them (DniOsoby with true): the grid shows those of
    // the mode (DniTrybu), a deletion takes them all.
    void ustaw(int prcId, std::vector<DzienNadgodzin> wszystkie, bool szczegolowa);
    // The same person's rows read again (an edit's result): the rows are kept in place.
    void odswiez(std::vector<DzienNadgodzin> wszystkie);
    void wyczysc();
    // What an edit that is no number does (the caption of its column given); it stores nothing.
    void przyBlednejWartosci(std::function<void(const QString& pole)> f) { bledna_ = std::move(f); }
    // The title of column `k` as the grid shows it; a group's hours without a title (a group
    // without a name) by its number, "Grupa 4 bez nazwy".
    QString NazwaKolumny(int k) const;
    const std::vector<DzienNadgodzin>& dni() const { return dni_; }
    // Every day row of the person as read, those not shown in summary registration too.
    const std::vector<DzienNadgodzin>& odczytane() const { return odczytane_; }
    int prcId() const { return prcId_; }
    bool MaNiezapisane() const { return !niezapisane_.empty(); }
    // Stores the waiting values again; false when a store failed again (the values wait on)
    // or met a row another desk removed (told, its value dropped): the action ends there.
    bool ZapiszNiezapisane();

    int rowCount(const QModelIndex& rodzic = {}) const override;
    int columnCount(const QModelIndex& rodzic = {}) const override;
    QVariant data(const QModelIndex& indeks, int rola) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola) const override;
    Qt::ItemFlags flags(const QModelIndex& indeks) const override;
    bool setData(const QModelIndex& indeks, const QVariant& wartosc, int rola) override;

private:
    Wynik zapiszKomorke(int wiersz, int kolumna, const QVariant& wartosc);

    std::array<QString, GrupyNadgodzin> nazwyGrup_;
    Zapis zapisz_;
    std::function<void(const QString&)> bledna_;
    int prcId_ = 0;
    bool szczegolowa_ = false;
    std::vector<DzienNadgodzin> odczytane_;               // all his day rows
    std::vector<DzienNadgodzin> dni_;                     // those the grid shows
    std::map<std::pair<int, int>, QVariant> niezapisane_; // (row, column): the value typed
};

class frmNadg : public QDialog {
    Q_OBJECT
public:
    static constexpr int TematPomocy = 80;

    explicit frmNadg(core::AppContext& ctx, QWidget* parent = nullptr);

    // The grid's layout for the mode (true: detailed registration).
    void FormatGrid(bool Szczeg);

    ModelDniNadgodzin& model() { return *model_; }

    // Values whose store failed are stored again first; when that fails too the clerk is
    // asked whether to close without storing.
    void done(int r) override;

private:
    void WczytajNadg();
    void WczytajNazw();
    // The lists read again from the file (WczytajNadg), the month and the person chosen
    // before chosen again where the file still holds them, wherever other desks' lines put them.
    void WczytajPonownie();
    // After a refused store of the grid: the months' and the persons' lines and their totals
    // read again, the month and the person shown chosen again where the file holds them; the
    // grid is left as it is, the values typed waiting in it. (A month another desk removed
    // keeps its persons' lines as read: choosing one tells it.)
    void OdswiezListy();
    void WypiszNadgodziny();
    // Values of the grid waiting for their store are stored first: refused, the choice is
    // put back (a store refused as the clerk's click left the grid's cell for the list is not
    // run again: the refusal is told once). A month or a person chosen is asked of the file
    // first (by its key): one another desk removed since the lists were read is not opened
    // (`Usuniety`).
    void WybierzMiesiac(int wiersz);
    void WybierzOsobe(int wiersz);
    // The month or person chosen (or the month a person is added to) is gone from the file:
    // "ERROR" (the window's word for a line whose row is missing), and the lists are read
    // again, the month chosen before chosen again where the file still holds it.
    void Usuniety();
    void NowaLista();
    void NowaOsoba();
    void UsunListe();
    void UsunOsobe();
    void Odswiez();
    void cmdHelp_Click();
    // Stores a field of the day row `wiersz` checked against the row as the grid read it.
    // Refused because another desk changed that field since, the box names the person's
    // day and the field with its value now, the grid shows the rows as the file holds them
    // and the value typed waits in its cell (Blad): storing it again stores it.
    ModelDniNadgodzin::Wynik ZapiszPole(int wiersz, PoleDnia pole, const WartoscPola& wartosc);
    // How a refusal names the shown person's day `data` ("nadgodzin pracownika nr 7 (Kowal
    // Jan) za 01.2002", with " z dnia 04-01-2002" in detailed registration), its fields by
    // the grid's captions.
    core::OpisRekordu OpisDnia(const QDate& data) const;

    core::AppContext& ctx;
    Ui::frmNadg ui;
    ModelDniNadgodzin* model_ = nullptr;
    std::vector<ListaNadgodzin> listy_;
    std::vector<OsobaNadgodzin> osoby_;
    int rok_ = 0;
    int mies_ = 0;
    int prcId_ = 0;
    bool szczeg_ = false; // the mode the grid was laid out in
    ui::PolaOkna pola_;   // the grid's fields by their column titles
};

} // namespace payroll
