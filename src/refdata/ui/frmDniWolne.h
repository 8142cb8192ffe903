#pragma once
// The general days-off calendar "Dni Wolne (lista ogólna)": the payer's months (PrcId 0)
// listed oldest first, the newest one shown in the 31-day panel. "&Nowy" asks for a month
// and adds it with Saturdays and Sundays as days off; "&Usuń" deletes the shown month
// after a question, dropping its unsaved edits; employees' calendars are never touched.
// Help topic 130. Entry: Kalendarze.h.
#include "core/dialogs/PokazInputData.h"
#include "refdata/ui/OknoKalendarza.h"
#include "ui_frmDniWolne.h"

namespace refdata {

class frmDniWolne : public OknoKalendarza {
    Q_OBJECT
public:
    explicit frmDniWolne(core::AppContext& ctx, QWidget* parent = nullptr);

private:
    QString Tytul(const std::optional<KluczMiesiaca>& k) const override;
    void CzytajListy(const std::optional<KluczMiesiaca>& k) override;
    // The months listed, month `zostaw` (else the newest) shown.
    void Wczytaj_dni(const std::optional<KluczMiesiaca>& zostaw = std::nullopt);
    void Nowy_dniwolne();
    void UsunDniwolne();

    // `poprzedni`: the entry selected again when the shown month cannot be saved.
    void lvwLista_ItemClick(QTreeWidgetItem* poprzedni);
    void Command2_Click();
    void Command3_Click();

    Ui::frmDniWolne ui;
};

} // namespace refdata
