#pragma once
// The employees' days-off calendars "Dni wolne pracowników": the employees that have a
// calendar (number "000" and upper-cased surname), the months of the selected one, and the
// shown month in the 31-day panel with its day symbols. "&Nowy" creates a month for an
// employee chosen in the picker with Saturdays and Sundays as days off (never copied from
// the general calendar), none for one another desk removed while the month was asked (told,
// core::PracownikWPliku); "&Usuń mies." and "U&suń prac." delete the shown month or every
// month of its employee after a question. After every change of the lists the last
// employee and his newest month are shown. Help topic 140. Entry: Kalendarze.h.
#include "core/dialogs/PokazInputData.h"
#include "core/dialogs/PokazWybPr.h"
#include "refdata/ui/OknoKalendarza.h"
#include "ui_frmDniWolnePr.h"

#include <map>

namespace refdata {

class frmDniWolnePr : public OknoKalendarza {
    Q_OBJECT
public:
    explicit frmDniWolnePr(core::AppContext& ctx, QWidget* parent = nullptr);

private:
    QString Tytul(const std::optional<KluczMiesiaca>& k) const override;
    QString Nazwisko(int prcId) const override;
    void CzytajListy(const std::optional<KluczMiesiaca>& k) override;
    // The employees listed, the month `zostaw` (else the last employee's newest) shown.
    void WczytajPrc(const std::optional<KluczMiesiaca>& zostaw = std::nullopt);
    // The months of employee `prc` listed, month `zostaw` (else his newest) shown.
    void WczytajDni(int prc, const std::optional<KluczMiesiaca>& zostaw = std::nullopt);
    void UsunDniwolne(bool wszystkie);
    void NoweDniWolne();
    int wybranyPrc() const; // the number of the selected employee entry, -1 for none

    // `poprzedni`: the entry selected again when the shown month cannot be saved.
    void lvwListaP_ItemClick(QTreeWidgetItem* poprzedni);
    void lvwListaM_ItemClick(QTreeWidgetItem* poprzedni);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    Ui::frmDniWolnePr ui;
    core::DaneWybPr picker_;
};

} // namespace refdata
