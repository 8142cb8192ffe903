#pragma once
// The leave register "Urlopy i inne przerwy" (help topic 160): the periods of leave and
// other breaks of every employee in URL.
#include "absences/ui/OknoRejestru.h"
#include "ui_frmRejUrl.h"

namespace absences {

class frmRejUrl : public OknoRejestru {
    Q_OBJECT
public:
    explicit frmRejUrl(core::AppContext& ctx, QWidget* parent = nullptr);
    Ui::frmRejUrl ui;

protected:
    void Wyczysc() override;
    void Odblokuj(bool wlacz) override;
    bool Pokaz(const KluczOkresu& k, db::RowBaseline& odczyt) override;
    void Zapisz(const KluczOkresu& k, db::RowBaseline& odczyt) override;
    Rejestracja Rejestruj(int prcId, const QDate& od, const QDate& do_, const std::function<bool()>& wPliku) override;
};

} // namespace absences
