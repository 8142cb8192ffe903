#pragma once
// The employee record: one row with the same PRC_ID in each of PRACDP (personal data
// and addresses), PRACPR (employment, tax, bank, start values, contract flags and rates),
// PRACSK (component amounts by position 1-45, active masks, loan, indicators), PRACINF
// (notes) and PRACZUS (social-insurance data and document choices). The column lists
// below are the tables' definitions (in the order the program relies on) and carry the
// value each column takes for a newly registered employee.
#include "db/Schema.h"

#include <QStringList>
#include <QStringView>
#include <span>
#include <vector>

namespace employees {

// The five employee tables, in the order the program writes them.
inline const QStringList EmployeeTables = {QStringLiteral("PRACDP"), QStringLiteral("PRACSK"),
                                           QStringLiteral("PRACINF"), QStringLiteral("PRACPR"),
                                           QStringLiteral("PRACZUS")};

// What a new employee's column holds.
struct NewValue {
    enum class Source { Key, Typed, Null, Text, Integer, Money, Setting, ActiveMask };
    Source source = Source::Null;
    const char16_t* str = u"";
    long long number = 0; // Integer / Money (whole złoty) / Setting number

    static constexpr NewValue key() { return {Source::Key}; }
    static constexpr NewValue typed() { return {Source::Typed}; } // surname, first name
    static constexpr NewValue null() { return {Source::Null}; }
    static constexpr NewValue text(const char16_t* t) { return {Source::Text, t}; }
    static constexpr NewValue integer(long long n) { return {Source::Integer, u"", n}; }
    static constexpr NewValue money(long long n) { return {Source::Money, u"", n}; }
    static constexpr NewValue setting(long long n) { return {Source::Setting, u"", n}; } // a rate setting
    static constexpr NewValue activeMask() { return {Source::ActiveMask}; }              // dod / pot
};

struct EmployeeColumn {
    const char16_t* name;
    db::Kind kind;
    int size;
    NewValue newValue;
};

// The columns of one of the five tables ("PRACDP", ...), in column order.
std::span<const EmployeeColumn> employeeColumns(QStringView table);

// PRACSK: the amount of pay component n (1-30 plus, 31-45 minus) is in the column at position
// n of the list above, reached by its name.
constexpr int FirstComponentPosition = 1;
constexpr int ComponentCount = 45;

std::vector<db::TableDef> schemaTables();

} // namespace employees
