#include "db/StoredDay.h"

#include "db/Storage.h"

#include <QStringList>

#include <sqlite3.h>

namespace db {

QString storedDay(const QString& column) { return QStringLiteral("stored_day(") + column + QLatin1Char(')'); }

QString inOrderOfDays(std::initializer_list<QString> columns)
{
    QStringList terms;
    for (const QString& c : columns)
        terms << storedDay(c);
    for (const QString& c : columns)
        terms << c;
    return terms.join(QStringLiteral(", "));
}

namespace {

// The two digits of a date's century as the program writes the date ("20" of "2002-05-10").
QString century(const QDate& day) { return detail::dateText(day).left(2); }

} // namespace

QString mayBeOnOrAfter(const QString& column)
{
    return QLatin1Char('(') + column + QStringLiteral(" >= ? OR ") + column + QStringLiteral(" < ?)");
}

QString mayBeOnOrBefore(const QString& column)
{
    return QLatin1Char('(') + column + QStringLiteral(" < ? OR ") + column + QStringLiteral(" >= ?)");
}

std::array<Value, 2> textsOnOrAfter(const QDate& day)
{
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        return {}; // no day: the read's own comparison of days holds of no row
    return {Value(detail::dateText(day)), Value(century(day) + QStringLiteral("00-01-01"))};
}

std::array<Value, 2> textsOnOrBefore(const QDate& day)
{
    if (!day.isValid() || day.year() < 1)
        return {};
    const QDate next(day.year() + 1, 1, 1);
    if (next.year() > 9999) {
        const Value all(QStringLiteral("99:"));
        return {all, all}; // nothing left out
    }
    // the texts from the next year's first day that begin with its century's two digits and a
    // third digit: dates spelled with the year first, of that year or later
    return {Value(detail::dateText(next)), Value(century(next) + QLatin1Char(':'))};
}

std::array<TextRange, 3> textRangesOfDays(const QString& column, const QDate& od, const QDate& do_)
{
    const auto odTeksty = textsOnOrAfter(od), doTeksty = textsOnOrBefore(do_);
    return {
        TextRange{column + QStringLiteral(" < ?"), {odTeksty[1]}},
        TextRange{column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"), {odTeksty[0], doTeksty[0]}},
        TextRange{column + QStringLiteral(" >= ?"), {doTeksty[1]}}};
}

namespace detail {
namespace {

void storedDayOf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return; // NULL: no value and a number read as no date
    const auto* p = static_cast<const char*>(type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                                 : sqlite3_value_blob(v));
    const int n = sqlite3_value_bytes(v);
    // spelled as the program stores it: the day is the text itself
    if (p && storedFormDate(p, n)) {
        sqlite3_result_text(ctx, p, n, SQLITE_TRANSIENT);
        return;
    }
    const QDate d = parseDate(n == 0 || !p ? QString() : textFromUtf8(p, n));
    if (!d.isValid())
        return;
    const QByteArray t = dateText(d).toLatin1();
    sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

} // namespace

bool addStoredDay(sqlite3* c)
{
    return c
           && sqlite3_create_function_v2(c, "stored_day", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                         nullptr, &storedDayOf, nullptr, nullptr, nullptr)
                  == SQLITE_OK;
}

} // namespace detail
} // namespace db
