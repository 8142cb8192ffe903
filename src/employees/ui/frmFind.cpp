#include "employees/ui/frmFind.h"

#include "employees/ui/Okno.h"

#include <QKeyEvent>

namespace employees {

frmFind::frmFind(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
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

void frmFind::keyPressEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_Escape) {
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}

void frmFind::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    ui.txtNaz->setFocus();
}

} // namespace employees
