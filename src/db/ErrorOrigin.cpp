#include "db/ErrorOrigin.h"

#include "db/DataError.h"
#include "db/FileNames.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"

#include <sqlite3.h>
#include <cstring>

namespace db::detail {

void OriginRecorder::preparing()
{
    running_ = false;
    context_.clear();
    written_.clear();
    met_.clear();
}

void OriginRecorder::heard(int action, const char* first, const char* context)
{
    // asked while a run goes on: SQLite prepares the statement again
    if (running_)
        preparing();
    if (!context)
        context_.clear();
    else if (context_ != context) {
        context_ = context;
        // SQLite codes a table's triggers right where the statement writes the table
        if (met_.insert(context_).second && !written_.empty())
            tableOf_[context_] = written_;
    }
    if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) && first)
        written_ = first;
}

int OriginRecorder::traced(unsigned type, void* self, void* statement, void* text)
{
    if (type == SQLITE_TRACE_STMT)
        static_cast<OriginRecorder*>(self)->stepped(static_cast<sqlite3_stmt*>(statement),
                                                    static_cast<const char*>(text));
    return 0;
}

void OriginRecorder::stepped(sqlite3_stmt* statement, const char* text)
{
    if (!text)
        return;
    // the statement's own text begins a run; a trigger's program begins "-- TRIGGER name", each
    // of its statements "-- text"
    if (text == sqlite3_sql(statement)) {
        running_ = true;
        trigger_.clear();
        return;
    }
    static constexpr char entered[] = "-- TRIGGER ";
    if (std::strncmp(text, entered, sizeof entered - 1) != 0)
        return;
    running_ = true;
    trigger_ = text + sizeof entered - 1;
    triggers_.insert(trigger_);
}

namespace {

// Whether the statement itself gives `name` to one of its common table expressions ("name AS (",
// "name (columns) AS (").
bool ownExpression(const QString& statement, const QString& name)
{
    std::vector<SqlToken> t;
    try {
        t = tokenize(statement);
    } catch (const DataError&) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].type == SqlToken::Type::Punct || t[i].type == SqlToken::Type::String || !sameName(t[i].ident(), name))
            continue;
        std::size_t j = i + 1;
        if (t[j].isPunct(QLatin1Char('('))) { // its columns
            while (j < t.size() && !t[j].isPunct(QLatin1Char(')')))
                ++j;
            ++j;
        }
        if (j < t.size() && t[j].isWord(u"AS"))
            return true;
    }
    return false;
}

} // namespace

ErrorOrigin OriginRecorder::origin(const QString& statement, const FileNames* names) const
{
    const auto trigger = [&](const std::string& name) {
        const auto on = tableOf_.find(name);
        return ErrorOrigin{ErrorOrigin::Object::Trigger, QString::fromStdString(name),
                           on != tableOf_.end() ? QString::fromStdString(on->second) : QString()};
    };
    const auto isView = [&](const QString& name) {
        const auto held = names ? names->held(name) : std::nullopt;
        return held && held->kind == QLatin1String("view");
    };
    if (running_ && !trigger_.empty())
        return trigger(trigger_);
    if (!running_ && !context_.empty()) {
        const QString name = QString::fromStdString(context_);
        if (triggers_.count(context_) || (names && names->isTrigger(name)))
            return trigger(context_);
        // a common table expression of the statement's is coded under its name as a view is
        if (!ownExpression(statement, name)) {
            if (isView(name))
                return {ErrorOrigin::Object::View, name, {}};
            return tableOf_.count(context_) && !names ? trigger(context_)
                                                      : ErrorOrigin{ErrorOrigin::Object::FileObject, name, {}};
        }
    }
    // the statement's own part, or a view it reads (SQLite reads a view's definition before it
    // codes the view's part, and inlines the view as it runs)
    for (const QString& t : tablesNamed(statement))
        if (isView(t))
            return {ErrorOrigin::Object::View, names->held(t)->name, {}};
    return {ErrorOrigin::Object::Statement, {}, {}};
}

} // namespace db::detail
