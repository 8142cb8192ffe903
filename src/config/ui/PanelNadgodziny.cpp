#include "config/ui/PanelNadgodziny.h"

#include "config/PolaStalych.h"
#include "config/Stale.h"
#include "config/ui/PowiazaniaPol.h"

namespace config {

PanelNadgodziny::PanelNadgodziny(const Stale& stale, QWidget* parent) : PanelStalych(parent), stale_(stale)
{
    ui.setupUi(this);
    connect(ui.chkSzczegRejNadg, &QCheckBox::stateChanged, this, &PanelNadgodziny::chkSzczegRejNadg_Click);
}

void PanelNadgodziny::chkSzczegRejNadg_Click(int stan)
{
    if (stan == Qt::Checked)
        NadgSzczeg(true);
    else if (stan == Qt::Unchecked)
        NadgSzczeg(false);
}

void PanelNadgodziny::NadgSzczeg(bool naDzien)
{
    for (int k = 3; k < 7; ++k)
        for (const char* nazwa : {"labNazNGS", "txtNrNGS", "txtNGNazwaS"})
            findChild<QWidget*>(QString::fromLatin1(nazwa) + u'_' + QString::number(k))->setVisible(!naDzien);
    ui.txtRowNGNie_1->setVisible(naDzien);
    ui.txtRowNGNie_2->setVisible(naDzien);
    const QStringList etykiety =
        naDzien ? QStringList{QStringLiteral("Dni robocze:"), QStringLiteral("Soboty:"), QStringLiteral("Niedziele:")}
                : QStringList{QStringLiteral("Grupy 1-3:"), QStringLiteral("Grupy 4-6:"), QStringLiteral("Grupa 7:")};
    const auto labA = grupa<QLabel>(QStringLiteral("labA"), 3);
    for (int k = 0; k < 3; ++k)
        labA[k]->setText(etykiety[k]);

    const auto rob = grupa<QLineEdit>(QStringLiteral("txtRowNGRob"), 3);
    const auto sob = grupa<QLineEdit>(QStringLiteral("txtRowNGSob"), 3);
    const auto nie = grupa<QLineEdit>(QStringLiteral("txtRowNGNie"), 3);
    SiatkaNadgodzin siatka;
    for (int k = 0; k < 3; ++k)
        siatka.nie[k] = nie[k]->text();
    siatka = FormulyDoSiatki(stale_, naDzien, siatka);
    for (int k = 0; k < 3; ++k) {
        rob[k]->setText(siatka.rob[k]);
        sob[k]->setText(siatka.sob[k]);
        nie[k]->setText(siatka.nie[k]);
    }
}

void PanelNadgodziny::powiaz(PowiazaniaPol& p)
{
    p.flaga(ui.chkAktRejNadg, 250);
    p.flaga(ui.chkSzczegRejNadg, 251);
    const auto rob = grupa<QLineEdit>(QStringLiteral("txtRowNGRob"), 3);
    const auto sob = grupa<QLineEdit>(QStringLiteral("txtRowNGSob"), 3);
    const auto nie = grupa<QLineEdit>(QStringLiteral("txtRowNGNie"), 3);
    // The grid: laid out by setting 251, saved by the check box as it stands at OK.
    p.dodaj({[this](Stale& s) { NadgSzczeg(s.SzczegRejNadg); }, nullptr,
             [=, this](Stale& s) {
                 SiatkaNadgodzin siatka;
                 for (int k = 0; k < 3; ++k) {
                     siatka.rob[k] = rob[k]->text();
                     siatka.sob[k] = sob[k]->text();
                     siatka.nie[k] = nie[k]->text();
                 }
                 FormulyZSiatki(s, ui.chkSzczegRejNadg->checkState() == Qt::Checked, siatka);
             },
             nullptr});
    for (QLineEdit* pole : rob)
        p.regulaWzoru(pole, ui.picWzorHelp_4);
    for (QLineEdit* pole : sob)
        p.regulaWzoru(pole, ui.picWzorHelp_4);
    for (QLineEdit* pole : nie)
        p.regulaWzoru(pole, ui.picWzorHelp_4);

    const auto numery = grupa<QLineEdit>(QStringLiteral("txtNrNGS"), 7);
    const auto nazwy = grupa<QLineEdit>(QStringLiteral("txtNGNazwaS"), 7);
    const auto etykiety = grupa<QLabel>(QStringLiteral("labNazNGS"), 7);
    for (int k = 0; k < 7; ++k) {
        p.numerSkladnika(numery[k], 252, k);
        p.tekst(nazwy[k], 253, k);
    }
    p.dodaj({[etykiety](Stale& s) {
                 for (int k = 0; k < 7; ++k)
                     etykiety[k]->setText(s.NazwaNGS[k]);
             },
             nullptr, nullptr, nullptr});
}

} // namespace config
