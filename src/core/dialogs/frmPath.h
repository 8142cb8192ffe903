#pragma once
// The folder dialog (entry: PokazPath.h).
#include "core/dialogs/PokazPath.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui_frmPath.h"

namespace core {

class frmPath : public detail::OknoDialogu {
    Q_OBJECT
public:
    // `katalogDomowy` is the user's home folder offered beside the root "/".
    frmPath(ui::Dialogs& dialogs, DanePath& dane, const QString& katalogProgramu, const QString& katalogDomowy,
            QWidget* parent = nullptr);

    // The folder the folder list shows.
    const QString& katalog() const { return katalog_; }

private:
    void pokazKatalog(const QString& sciezka); // fills the folder list and the path box
    void zmianaDysku(int indeks);
    // A confirmed folder that does not exist keeps the window open.
    bool sprawdz() override;
    void zapisz(bool potwierdzono) override;

    Ui::frmPath ui;
    ui::Dialogs& dialogs_;
    DanePath& dane_;
    QString katalog_;
};

// The folders under `katalog` in Polish alphabetical order, without hidden ones.
QStringList PodkatalogiPath(const QString& katalog);

} // namespace core
