#include "core/DataCommand.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/QueryRows.h"
#include "db/SqlTokens.h"

#include <QRegularExpression>

namespace core {

namespace {

using db::detail::SqlToken;
using Tokens = std::vector<SqlToken>;

// A name as a column reference can use it: a word that is not a number, or a quoted name.
bool isName(const SqlToken& t)
{
    return (t.type == SqlToken::Type::Word && !t.text.front().isDigit()) || t.type == SqlToken::Type::Quoted;
}

// A bare column reference: `col`, `*`, `table.col`, `table.*`.
bool isBareColumn(const Tokens& t, int first, int last)
{
    const auto nameOrStar = [&](int i) { return isName(t[i]) || t[i].isPunct(QLatin1Char('*')); };
    if (last - first == 1)
        return nameOrStar(first);
    return last - first == 3 && isName(t[first]) && t[first + 1].isPunct(QLatin1Char('.')) && nameOrStar(first + 2);
}

bool hasKind(const std::vector<db::FieldInfo>& computed, const QString& alias)
{
    for (const auto& f : computed)
        if (f.name.compare(alias, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The fault of a command text's select list, empty when there is none: every computed
// column needs an alias ("... AS Expr1002") with a kind declared for it.
QString selectListFault(const QString& sql, const std::vector<db::FieldInfo>& computed)
{
    const Tokens t = db::detail::tokenize(sql);
    int i = 0;
    while (i < int(t.size()) && !t[i].isWord(u"SELECT"))
        ++i;
    if (i == int(t.size()))
        return {};
    ++i;
    if (i < int(t.size()) && (t[i].isWord(u"DISTINCT") || t[i].isWord(u"ALL")))
        ++i;

    int position = 0;
    int depth = 0;
    int first = i;
    for (; i <= int(t.size()); ++i) {
        const bool atEnd =
            i == int(t.size()) || (depth == 0 && (t[i].isWord(u"FROM") || t[i].isPunct(QLatin1Char(';'))));
        if (!atEnd) {
            if (t[i].isPunct(QLatin1Char('(')))
                ++depth;
            else if (t[i].isPunct(QLatin1Char(')')))
                --depth;
            if (depth != 0 || !t[i].isPunct(QLatin1Char(',')))
                continue;
        }
        int last = i;
        if (last > first) {
            const bool aliased = last - first >= 3 && t[last - 2].isWord(u"AS") && isName(t[last - 1]);
            const int exprEnd = aliased ? last - 2 : last;
            if (!isBareColumn(t, first, exprEnd)) {
                const QString expr = sql.mid(t[first].begin, t[exprEnd - 1].end - t[first].begin);
                if (!aliased)
                    return QStringLiteral("kolumna wyliczana \"%1\" nie ma nazwy (AS Expr%2)")
                        .arg(expr)
                        .arg(1000 + position);
                if (!hasKind(computed, t[last - 1].ident()))
                    return QStringLiteral("kolumna wyliczana %1 nie ma określonego rodzaju").arg(t[last - 1].ident());
            }
        }
        ++position;
        first = i + 1;
        if (atEnd)
            break;
    }
    return {};
}

// A column named "Expr" + n must stand at position n - 1000 of the result: the layouts bind
// it by that name.
void checkExprPositions(const std::vector<db::FieldInfo>& fields, const QString& command)
{
    static const QRegularExpression expr(QStringLiteral("^expr(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < int(fields.size()); ++i) {
        const auto m = expr.match(fields[size_t(i)].name);
        if (m.hasMatch() && m.captured(1).toInt() != 1000 + i)
            throw db::DataError(QStringLiteral("Polecenie %1: kolumna %2 stoi na pozycji %3 listy kolumn")
                                    .arg(command, fields[size_t(i)].name)
                                    .arg(i));
    }
}

} // namespace

DataCommand::DataCommand(db::Database& db, const CommandDef& def)
    : db_(db), def_(def), rs_(QStringLiteral("rs") + def.name)
{
    setCommandText(def.baseText);
    if (def.kind == CommandKind::Shaped) {
        if (def.children.size() != 1)
            throw db::DataError(
                QStringLiteral("Polecenie %1: polecenie z wierszami podrzędnymi ma jedno polecenie podrzędne")
                    .arg(def.name));
        const QString fault = selectListFault(def.children.front().source, def.computed);
        if (!fault.isEmpty())
            throw db::DataError(QStringLiteral("Polecenie %1: %2").arg(def.children.front().name, fault),
                                def.children.front().source);
        childRs_ = std::make_unique<db::Recordset>(QStringLiteral("rs") + def.children.front().name);
    }
}

void DataCommand::setCommandText(const QString& text, std::vector<db::Value> params)
{
    if (def_.kind != CommandKind::Table) {
        const QString fault = selectListFault(text, def_.computed);
        if (!fault.isEmpty())
            throw db::DataError(QStringLiteral("Polecenie %1: %2").arg(def_.name, fault), text);
    }
    text_ = text;
    params_ = std::move(params);
}

db::Recordset& DataCommand::childRs()
{
    if (!childRs_)
        throw db::DataError(QStringLiteral("Polecenie %1 nie ma wierszy podrzędnych").arg(def_.name));
    return *childRs_;
}

void DataCommand::refuseOpening() const
{
    if (rs_.isOpen())
        throw db::DataError(QStringLiteral("Polecenie %1 jest już otwarte").arg(def_.name));
    if (def_.kind != CommandKind::Table && text_.trimmed().isEmpty())
        throw db::DataError(QStringLiteral("Polecenie %1 nie ma jeszcze tekstu").arg(def_.name));
}

bool DataCommand::open()
{
    refuseOpening();
    read_ = db_.fileState();
    if (def_.kind == CommandKind::Table) {
        if (!db::checkProgramTable(db_, text_, true))
            return false;
        if (def_.lock == LockMode::BatchOptimistic)
            rs_.openTable(db_, text_);
        else
            rs_.openQuery(db_, QStringLiteral("SELECT * FROM ") + text_);
        return true;
    }
    try {
        if (def_.lock == LockMode::BatchOptimistic)
            openWritableQuery();
        else
            openQuery();
    } catch (...) {
        close();
        throw;
    }
    return true;
}

void DataCommand::openQuery()
{
    rs_.openQuery(db_, text_, params_, def_.computed);
    checkExprPositions(db::fieldsOf(rs_), def_.name);
    if (childRs_) {
        const ChildCommandDef& child = def_.children.front();
        childRs_->openQuery(db_, child.source, {}, def_.computed);
        checkExprPositions(db::fieldsOf(*childRs_), child.name);
    }
}

bool DataCommand::readRows(db::QueryRowReader& rows, db::QueryRowReader& childRows)
{
    if (def_.kind == CommandKind::Table || def_.lock == LockMode::BatchOptimistic)
        return false;
    refuseOpening();
    checkExprPositions(db::readQueryRows(db_, text_, params_, def_.computed, rows), def_.name);
    if (childRs_) {
        const ChildCommandDef& child = def_.children.front();
        checkExprPositions(db::readQueryRows(db_, child.source, {}, def_.computed, childRows), child.name);
    }
    return true;
}

// "SELECT * FROM table [WHERE condition] [ORDER BY fields]": the whole rows of one table,
// writable, the condition's "?" bound to the command's values.
void DataCommand::openWritableQuery()
{
    const std::vector<db::detail::SqlToken> t = db::detail::tokenize(text_);
    int end = int(t.size());
    if (end > 0 && t[end - 1].isPunct(QLatin1Char(';')))
        --end;
    if (end < 4 || !t[0].isWord(u"SELECT") || !t[1].isPunct(QLatin1Char('*')) || !t[2].isWord(u"FROM") || !isName(t[3]))
        throw db::DataError(
            QStringLiteral("Polecenie %1: zapisywalne polecenie czyta jedną tabelę (SELECT * FROM tabela)")
                .arg(def_.name),
            text_);
    const QString table = t[3].ident();
    int order = end;
    for (int i = 4; i + 1 < end; ++i)
        if (t[i].isWord(u"ORDER") && t[i + 1].isWord(u"BY"))
            order = i;
    QString where;
    if (4 < order) {
        if (!t[4].isWord(u"WHERE"))
            throw db::DataError(QStringLiteral("Polecenie %1: nieoczekiwane \"%2\"").arg(def_.name, t[4].text), text_);
        if (order > 5)
            where = text_.mid(t[5].begin, t[order - 1].end - t[5].begin);
    }
    QString sort;
    if (order + 2 < end)
        sort = text_.mid(t[order + 2].begin, t[end - 1].end - t[order + 2].begin);

    rs_.openTable(db_, table, where, params_);
    if (!sort.isEmpty()) {
        rs_.setSort(sort);
        rs_.moveFirst(); // as after any opening: on the first row of the order
    }
}

bool DataCommand::openIfClosed() { return rs_.isOpen() || open(); }

void DataCommand::requireOpen()
{
    if (!openIfClosed())
        throw db::DataError::tableMissing(text_, {}, db_.path());
}

bool DataCommand::openOrReadAgain()
{
    if (rs_.isOpen() && (rs_.hasPending() || (childRs_ && childRs_->hasPending()) || db_.fileState() == read_))
        return true;
    close();
    return open();
}

void DataCommand::close()
{
    rs_.close();
    if (childRs_)
        childRs_->close();
}

} // namespace core
