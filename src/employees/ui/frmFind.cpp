#include "employees/ui/frmFind.h"

#include "employees/ui/Okno.h"
#include "ui/KlawiszeOkna.h"

namespace employees {

frmFind::frmFind(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    UstawWygladOkna(*this);
    connect(ui.txtNaz, &QLineEdit::returnPressed, this, &frmFind::cmdFind_Click);
    connect(ui.cmdFind, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
    connect(ui.cmdAnul, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmFind::SzukanyPracownik() const { return anulowano_ ? QString() : ui.txtNaz->text(); }

void frmFind::cmdFind_Click()
{
    anulowano_ = false;
    accept();
}

void frmFind::done(int r)
{
    if (r != Accepted)
        anulowano_ = true;
    QDialog::done(r);
}

void frmFind::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    ui.txtNaz->setFocus();
}

} // namespace employees
