#pragma once
// The search dialog "Szukanie pracownika": one box for a number or a surname. Enter or
// "&Znajdź" confirms; "&Anuluj" and the close box cancel; Esc does nothing.
#include "ui_frmFind.h"

#include <QDialog>

namespace employees {

class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(QWidget* parent = nullptr);

    // After closing: the text as typed when confirmed, the empty text when cancelled.
    QString SzukanyPracownik() const;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* ev) override;

private:
    void cmdFind_Click();

    Ui::frmFind ui;
    bool anulowano_ = true;
};

} // namespace employees
