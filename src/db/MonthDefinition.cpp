#include "db/MonthDefinition.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/Storage.h"

#include <QRegularExpression>
#include <array>
#include <optional>
#include <utility>

namespace db {

namespace {

struct Column {
    const char* name;
    Kind kind;
    int size = 0;
};

// PLA: the main results of the calculation.
constexpr Column ColumnsPLA[] = {
    {"BRUTTO", Kind::Currency},    {"NETTO", Kind::Currency},      {"NAZ", Kind::Text, 20},
    {"IMIE", Kind::Text, 15},      {"KUP", Kind::Currency},        {"PPD", Kind::Currency},
    {"ST_PD", Kind::Short},        {"US_ID", Kind::Short},         {"POD_DOCH", Kind::Currency},
    {"PODATEK", Kind::Currency},   {"SKL_FP", Kind::Currency},     {"SKL_FGSP", Kind::Currency},
    {"DN_PR", Kind::Short},        {"DN_URL", Kind::Short},        {"DN_ZAS", Kind::Short},
    {"PRZELEWEM", Kind::Currency}, {"ST_SKL_FP", Kind::Currency},  {"ST_SKLFGSP", Kind::Currency},
    {"DODATKI", Kind::Currency},   {"POTRACENIA", Kind::Currency}, {"DN_RO", Kind::Short},
    {"DN_SO", Kind::Short},        {"DN_NI", Kind::Short},         {"DN_INN", Kind::Short},
    {"IL_S_REH", Kind::Short},     {"IL_Z_POR", Kind::Short},      {"IL_Z_POG", Kind::Short},
    {"IL_Z_RODZ", Kind::Short},    {"IL_Z_PIEL", Kind::Short},     {"IL_Z_WYCH", Kind::Short},
    {"IL_Z_REHCH", Kind::Short},   {"IL_S_POGCH", Kind::Short},    {"SR_BR_ZUS", Kind::Currency},
    {"DNI_L4_ZUS", Kind::Short},   {"DNI_L4_PR", Kind::Short},     {"ETAT", Kind::Short},
    {"ETAT2", Kind::Short},        {"DO_WYPLATY", Kind::Currency},
};

// PLB: contribution rates and amounts, leave days, transfer state.
constexpr Column ColumnsPLB[] = {
    {"ZUS_PPE", Kind::Currency},   {"PPE", Kind::Currency},       {"WSK_FEPRD", Kind::Currency},
    {"WSK_FRPRD", Kind::Currency}, {"WSK_FWPRD", Kind::Currency}, {"WSK_FEPRC", Kind::Currency},
    {"WSK_FRPRC", Kind::Currency}, {"WSK_FCPRC", Kind::Currency}, {"WSK_UBZDR", Kind::Currency},
    {"FEPRD", Kind::Currency},     {"FRPRD", Kind::Currency},     {"FWPRD", Kind::Currency},
    {"FEPRC", Kind::Currency},     {"FRPRC", Kind::Currency},     {"FCPRC", Kind::Currency},
    {"UBZDR", Kind::Currency},     {"UBZDR_NAL", Kind::Currency}, {"WSK_UBR", Kind::Currency},
    {"UBRUTTOW", Kind::Currency},  {"SR_BR_URL", Kind::Currency}, {"DNI_UWYP", Kind::Short},
    {"DN_UOK", Kind::Short},       {"DN_UBEZPL", Kind::Short},    {"DN_UWYCH", Kind::Short},
    {"DN_UOPDZI", Kind::Short},    {"DN_UINNY", Kind::Short},     {"DN_PRZERWY", Kind::Short},
    {"PACZKA", Kind::Short},       {"WYS_MCS", Kind::Text, 1},
};

// A month's overtime: per employee (NADGN) the hours and the amounts of each group, per
// employee and day (NADG) the same of the day.
std::vector<ColumnDef> overtimeColumns(MonthTable table)
{
    const bool days = table == MonthTable::NADG;
    std::vector<ColumnDef> k = {{QStringLiteral("PRC_ID"), Kind::Short, 0, true}};
    if (days) {
        k.push_back({QStringLiteral("DATA"), Kind::Date});
        k.push_back({QStringLiteral("DZIEN"), Kind::Char, 15});
    }
    const QString prefix = days ? QString() : QStringLiteral("SP_");
    for (int g = 1; g <= OvertimeGroups; ++g)
        k.push_back({prefix + QStringLiteral("C%1").arg(g), Kind::Double});
    for (int g = 1; g <= OvertimeGroups; ++g)
        k.push_back({prefix + QStringLiteral("K%1").arg(g), Kind::Currency});
    k.push_back({QStringLiteral("SGP"), Kind::Currency});
    k.push_back({QStringLiteral("TEMP"), Kind::Currency});
    k.push_back({QStringLiteral("UWAGI"), Kind::Memo});
    return k;
}

std::vector<ColumnDef> columnsOf(MonthTable table)
{
    if (table == MonthTable::NADG || table == MonthTable::NADGN)
        return overtimeColumns(table);
    const bool pld = table == MonthTable::PLD;
    std::vector<ColumnDef> k = {{QStringLiteral("PRC_ID"), Kind::Short, 0, true},
                                {QStringLiteral("LISTA"), pld ? Kind::Char : Kind::Text, 1}};
    const auto from = [&k](const auto& columns) {
        for (const Column& c : columns)
            k.push_back({QString::fromLatin1(c.name), c.kind, c.size});
        return k;
    };
    switch (table) {
    case MonthTable::PLA:
        return from(ColumnsPLA);
    case MonthTable::PLB:
        return from(ColumnsPLB);
    case MonthTable::PLS:
        for (int n = 1; n <= 30; ++n)
            k.push_back({QStringLiteral("SP_%1").arg(n), Kind::Currency});
        for (int n = 1; n <= 15; ++n)
            k.push_back({QStringLiteral("SM_%1").arg(n), Kind::Currency});
        return k;
    case MonthTable::PLD:
        for (int n = 1; n <= 30; ++n) {
            k.push_back({QStringLiteral("SOD_%1").arg(n), Kind::Date});
            k.push_back({QStringLiteral("SDO_%1").arg(n), Kind::Date});
        }
        return k;
    case MonthTable::NADG:
    case MonthTable::NADGN:
        break;
    }
    return {};
}

constexpr std::size_t TableCount = std::size_t(MonthTable::NADGN) + 1;

} // namespace

const std::vector<ColumnDef>& monthColumns(MonthTable table)
{
    static const std::array<std::vector<ColumnDef>, TableCount> all = [] {
        std::array<std::vector<ColumnDef>, TableCount> a;
        for (std::size_t i = 0; i < TableCount; ++i)
            a[i] = columnsOf(MonthTable(i));
        return a;
    }();
    return all[std::size_t(table)];
}

const QStringList& monthColumnNames(MonthTable table)
{
    static const std::array<QStringList, TableCount> all = [] {
        std::array<QStringList, TableCount> a;
        for (std::size_t i = 0; i < TableCount; ++i)
            for (const ColumnDef& c : monthColumns(MonthTable(i)))
                a[i] << c.name;
        return a;
    }();
    return all[std::size_t(table)];
}

const std::vector<ColumnDef>* monthColumnsOf(const QString& table)
{
    // by hand: this is asked for every column of every statement prepared
    const auto digits = [&table](qsizetype from) {
        for (qsizetype i = from; i < table.size(); ++i)
            if (table[i] < QLatin1Char('0') || table[i] > QLatin1Char('9'))
                return false;
        return true;
    };
    if (table.size() == 10 && detail::sameName(QStringView(table).left(4), u"NADG"))
        return digits(4) ? &monthColumns(MonthTable::NADG) : nullptr;
    if (table.size() == 11 && detail::sameName(QStringView(table).left(5), u"NADGN"))
        return digits(5) ? &monthColumns(MonthTable::NADGN) : nullptr;
    if (table.size() != 9 || !detail::sameName(QStringView(table).left(2), u"PL") || !digits(3))
        return nullptr;
    // ASCII letters only, as SQLite matches a name: "PLſ200203" is no month table
    char16_t letter = table[2].unicode();
    if (letter >= u'a' && letter <= u'z')
        letter = char16_t(letter - u'a' + u'A');
    switch (letter) {
    case u'A':
        return &monthColumns(MonthTable::PLA);
    case u'B':
        return &monthColumns(MonthTable::PLB);
    case u'S':
        return &monthColumns(MonthTable::PLS);
    case u'D':
        return &monthColumns(MonthTable::PLD);
    default:
        return nullptr;
    }
}

std::optional<bool> monthInFile(Database& db, int year, int month)
{
    const auto akc = db.query(QStringLiteral("SELECT akc FROM PLACE WHERE Rok = ? AND Mies = ? ORDER BY rowid LIMIT 1"),
                              {QString::number(year).rightJustified(4, QLatin1Char('0')),
                               QString::number(month).rightJustified(2, QLatin1Char('0'))});
    if (akc.empty())
        return std::nullopt;
    return !akc[0][0].isNull() && akc[0][0].toText().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

bool monthLocked(Database& db, int year, int month) { return monthInFile(db, year, month).value_or(false); }

QString monthLockedMessage(int year, int month)
{
    return QStringLiteral("Miesiąc %1.%2 jest ZABLOKOWANY. Zmiany nie zostały zapisane.")
        .arg(QString::number(month).rightJustified(2, QLatin1Char('0')),
             QString::number(year).rightJustified(4, QLatin1Char('0')));
}

void refuseLockedMonth(Database& db, int year, int month)
{
    if (monthLocked(db, year, month))
        throw DataError(monthLockedMessage(year, month), {}, common::FailureCause::MonthLocked, db.path());
}

namespace {

// The year and month of a payroll month table's name.
std::optional<std::pair<int, int>> monthOf(const QString& monthTable)
{
    // its letters in either case as SQLite matches names (ASCII only)
    static const QRegularExpression name(QStringLiteral("^[Pp][Ll][AaBbSsDd]([0-9]{4})([0-9]{2})$"));
    const QRegularExpressionMatch m = name.match(monthTable);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair(m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace

bool monthLocked(Database& db, const QString& monthTable)
{
    const auto m = monthOf(monthTable);
    return m && monthLocked(db, m->first, m->second);
}

void refuseLockedMonth(Database& db, const QString& monthTable)
{
    if (const auto m = monthOf(monthTable))
        refuseLockedMonth(db, m->first, m->second);
}

} // namespace db
