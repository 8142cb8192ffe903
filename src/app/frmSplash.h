#pragma once
// The start-up picture: shown without blocking while the program opens its database and
// logs the user in; it has no behaviour of its own.
#include "ui_frmSplash.h"

#include <QDialog>

namespace core {

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(const QString& folderAplikacji, QWidget* parent = nullptr);

    Ui::frmSplash ui;
};

} // namespace core
