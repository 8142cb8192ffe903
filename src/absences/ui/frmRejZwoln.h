#pragma once
// The sick-leave register "Zwolnienia lekarskie" (help topic 170): the certified sick
// leaves of every employee in ZW.
#include "absences/ui/OknoRejestru.h"
#include "ui_frmRejZwoln.h"

namespace absences {

class frmRejZwoln : public OknoRejestru {
    Q_OBJECT
public:
    explicit frmRejZwoln(core::AppContext& ctx, QWidget* parent = nullptr);
    Ui::frmRejZwoln ui;

protected:
    void Wyczysc() override;
    void Odblokuj(bool wlacz) override;
    bool Pokaz(const KluczOkresu& k, db::RowBaseline& odczyt) override;
    void Zapisz(const KluczOkresu& k, db::RowBaseline& odczyt) override;
    Rejestracja Rejestruj(int prcId, const QDate& od, const QDate& do_, const std::function<bool()>& wPliku) override;
};

} // namespace absences
