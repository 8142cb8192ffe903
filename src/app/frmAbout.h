#pragma once
// The about box "O programie": the program's name, its picture and its version
// ("wersja " + major.minor.revision); "OK" closes it.
#include "ui_frmAbout.h"

#include <QDialog>

namespace core {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const QString& folderAplikacji, QWidget* parent = nullptr);

    Ui::frmAbout ui;
};

} // namespace core
