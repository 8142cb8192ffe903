#pragma once
// The labels a window shows its fields under, by table and column: what a refusal's box names
// a field by (core::OpisRekordu::zEtykiet). A window with boxes takes it from its declaration
// of them (ui::PolaOkna::etykiety); a window or a computation without a box per field (a
// grid's column, a payroll list's computed amounts) fills it the same way, with the texts its
// window shows. Qt Core only, so a logic library may fill one too.
//
//     ui::EtykietyPol e;
//     e.dodaj(QStringLiteral("PLA"), QStringLiteral("DN_PR"), QStringLiteral("Dni robocze"));
//     e.etykieta(QStringLiteral("pla"), QStringLiteral("dn_pr"));   // "Dni robocze"
#include <QString>
#include <vector>

namespace ui {

class EtykietyPol {
public:
    // `etykieta` as the window shows it ("&Kod ZUS:") is kept as a refusal names it ("Kod ZUS",
    // EtykietaPola). An empty `tabela` stands for a column of any table. A column given twice
    // keeps its first label.
    void dodaj(const QString& tabela, const QString& kolumna, const QString& etykieta);
    // The label of `kolumna` of `tabela` (letter case ignored; a label given for no table
    // answers for every table); "" when none was given.
    QString etykieta(const QString& tabela, const QString& kolumna) const;
    bool puste() const { return etykiety_.empty(); }

private:
    struct Etykieta {
        QString tabela, kolumna, tekst;
    };
    std::vector<Etykieta> etykiety_;
};

} // namespace ui
