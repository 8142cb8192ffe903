#include "employees/ui/PowiazaniaPol.h"

#include "db/Recordset.h"
#include "employees/PolaStron.h"
#include "employees/ZapisPracownika.h"
#include "ui/OptionalDateEdit.h"
#include "ui/PolaOkna.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace employees {

void PowiazaniaPol::deklaruj(QWidget* box, const QString& pole, const QString& etykieta)
{
    if (deklaracja_)
        deklaracja_->pole(box, tabela_, pole, etykieta);
}

void PowiazaniaPol::tekst(QLineEdit* box, const QString& pole)
{
    deklaruj(box, pole);
    w_.push_back({[=](const db::Recordset& rs) { box->setText(rs.text(pole)); },
                  [=](ZmianyTabeli& z) { z.ustaw(pole, box->text()); }, [=] { box->clear(); }});
}

void PowiazaniaPol::data(ui::OptionalDateEdit* box, const QString& pole)
{
    deklaruj(box, pole);
    w_.push_back({[=](const db::Recordset& rs) { box->setDate(rs.date(pole)); },
                  [=](ZmianyTabeli& z) { z.ustaw(pole, box->date()); }, [=] { box->clear(); }});
}

void PowiazaniaPol::flaga(QCheckBox* box, const QString& pole)
{
    deklaruj(box, pole);
    w_.push_back({[=](const db::Recordset& rs) { box->setChecked(FlagaUstawiona(rs.value(pole))); },
                  [=](ZmianyTabeli& z) { z.ustaw(pole, FlagaDoZapisu(box->isChecked())); },
                  [=] { box->setChecked(false); }});
}

void PowiazaniaPol::flaga(QComboBox* lista, const QString& pole)
{
    deklaruj(lista, pole);
    w_.push_back({[=](const db::Recordset& rs) { lista->setCurrentIndex(FlagaUstawiona(rs.value(pole)) ? 1 : 0); },
                  [=](ZmianyTabeli& z) { z.ustaw(pole, FlagaDoZapisu(lista->currentIndex() != 0)); },
                  [=] { lista->setCurrentIndex(0); }});
}

void PowiazaniaPol::kwota(QLineEdit* box, const QString& pole)
{
    deklaruj(box, pole);
    w_.push_back({[=](const db::Recordset& rs) {
                      if (const auto t = KwotaDoPokazania(rs.value(pole)))
                          box->setText(*t);
                  },
                  [=](ZmianyTabeli& z) { z.ustaw(pole, KwotaDoZapisu(box->text())); },
                  [=] { box->setText(QStringLiteral("0")); }});
}

void PowiazaniaPol::opcje(std::vector<QRadioButton*> grupa, const QString& pole)
{
    // the options of one field go by the title of their frame
    for (QRadioButton* b : grupa) {
        const auto* ramka = qobject_cast<const QGroupBox*>(b->parentWidget());
        deklaruj(b, pole, ramka ? ramka->title() : QString());
    }
    w_.push_back({[=](const db::Recordset& rs) { WybierzOpcje(grupa, OpcjaPola(rs.value(pole), int(grupa.size()))); },
                  [=](ZmianyTabeli& z) {
                      std::vector<bool> wybrane;
                      for (const QRadioButton* b : grupa)
                          wybrane.push_back(b->isChecked());
                      z.ustaw(pole, OpcjaDoZapisu(wybrane));
                  },
                  [=] { WybierzOpcje(grupa, -1); }});
}

void PowiazaniaPol::Pokaz(const db::Recordset& rs) const
{
    if (!rs.onRow())
        return;
    for (const Wiazanie& w : w_)
        w.pokaz(rs);
}

void PowiazaniaPol::Zapisz(ZmianyTabeli& z) const
{
    for (const Wiazanie& w : w_)
        w.zapisz(z);
}

void PowiazaniaPol::Czysc() const
{
    for (const Wiazanie& w : w_)
        w.czysc();
}

void WybierzOpcje(const std::vector<QRadioButton*>& grupa, int indeks)
{
    for (int i = 0; i < int(grupa.size()); ++i) {
        QRadioButton* b = grupa[std::size_t(i)];
        if (i == indeks) {
            b->setChecked(true);
        } else if (b->isChecked()) {
            // A button of an exclusive group cannot be unticked by itself.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
}

} // namespace employees
