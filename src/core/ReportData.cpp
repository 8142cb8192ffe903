#include "core/ReportData.h"

#include "config/Stale.h"
#include "core/TabeleRobocze.h"
#include "db/DataError.h"
#include "db/QueryRows.h"

namespace core {

namespace {

// A command's rows copied into a row set: a row as read goes field by field into the set's
// cells, with no value made on the way, and a text is looked up among the set's texts once
// for each number that stands for it (its place in a recordset's store, or its number in a
// reading straight from the statement: a column repeating its text row after row, one name
// in several columns), not at every cell. A row changed or added since a recordset's
// opening goes as its values.
class RowsInto final : public db::QueryRowReader {
public:
    // `uncounted`: the rows come straight from a statement, which does not know their count.
    explicit RowsInto(bool uncounted = false) : uncounted_(uncounted), seen_(SeenSlots) {}

    void fields(const std::vector<db::FieldInfo>& fields) override
    {
        std::vector<report::Column> columns;
        kinds_.clear();
        for (const db::FieldInfo& f : fields) {
            columns.push_back({f.name, report::columnKindOf(f.kind)});
            kinds_.push_back(f.kind);
        }
        rows_ = report::RowSet(std::move(columns));
        cells_.assign(kinds_.size(), {});
        if (!uncounted_)
            return; // start() reserves for the rows counted
        // Room for the rows of the longest printout (a payroll list's sixty thousand lines)
        // reserved at once, within a bound of cells: its pages are mapped only as the rows
        // fill them, and the rows are not copied into ever larger arrays as they come.
        constexpr std::size_t RowsAhead = 65536;
        constexpr std::size_t CellsAhead = std::size_t(2) << 20;
        rows_.reserve(int(std::min(RowsAhead, CellsAhead / std::max<std::size_t>(kinds_.size(), 1))));
    }

    void start(int rows) override { rows_.reserve(rows); }

    void rawRow(const db::RawField* fields) override
    {
        using Tag = report::RowSet::Tag;
        for (std::size_t c = 0; c < kinds_.size(); ++c) {
            const db::RawField& f = fields[c];
            report::RowSet::RawCell& cell = cells_[c];
            if (f.null) {
                cell = {Tag::Null, 0};
                continue;
            }
            switch (kinds_[c]) {
            case db::Kind::Text:
            case db::Kind::Char:
            case db::Kind::Memo:
                cell = {Tag::Text, textPlace(f)};
                break;
            case db::Kind::Byte:
            case db::Kind::Short:
            case db::Kind::Integer:
                cell = {Tag::Whole, f.n};
                break;
            case db::Kind::Single:
            case db::Kind::Double:
                cell = {Tag::Double, f.n};
                break;
            case db::Kind::Currency:
                cell = {Tag::Money, f.n};
                break;
            case db::Kind::Date:
                // as a date made of the day number gives it back
                cell = {Tag::Date, QDate::fromJulianDay(f.n).toJulianDay()};
                break;
            }
        }
        rows_.addRawRow(cells_.data());
    }

    void valueRow(const std::vector<db::Value>& values) override { rows_.addRow(values); }

    report::RowSet take() { return std::move(rows_); }

private:
    // The set's place of a text by the number that stands for it, remembered in a table of
    // recent numbers (a slot per number's hash, the newest kept).
    std::int64_t textPlace(const db::RawField& f)
    {
        Seen& s = seen_[std::size_t((std::uint64_t(f.n) * 0x9E3779B97F4A7C15u) >> (64 - SeenBits))];
        if (s.stored != f.n) {
            const QString text =
                f.text.isEmpty() ? QStringLiteral("")
                                 : QString::fromRawData(reinterpret_cast<const QChar*>(f.text.data()), f.text.size());
            s = {f.n, rows_.keepText(text)};
        }
        return s.kept;
    }

    static constexpr int SeenBits = 10;
    static constexpr std::size_t SeenSlots = std::size_t(1) << SeenBits;
    struct Seen {
        std::int64_t stored = -1;
        std::int64_t kept = 0;
    };
    bool uncounted_;
    report::RowSet rows_;
    std::vector<db::Kind> kinds_;
    std::vector<report::RowSet::RawCell> cells_;
    std::vector<Seen> seen_;
};

std::vector<std::pair<QString, QString>> relationOf(const DataCommand& command)
{
    std::vector<std::pair<QString, QString>> relation;
    for (const Relation& r : command.def().children.front().relations)
        relation.emplace_back(r.parentField, r.childField);
    return relation;
}

} // namespace

report::RowSet rowsOf(db::Recordset& rs)
{
    RowsInto into;
    into.fields(db::fieldsOf(rs));
    rs.readRows(into);
    rs.moveFirst();
    return into.take();
}

namespace {

// The statements a command's rows are read by, for a column its layout wants that they lack.
report::DataSet withSources(report::DataSet data, const DataCommand& command)
{
    const QString& text = command.commandText();
    data.setSources(command.def().kind == CommandKind::Table ? QStringLiteral("SELECT * FROM ") + text : text,
                    command.def().kind == CommandKind::Shaped ? command.def().children.front().source : QString());
    return data;
}

report::DataSet readRowsOf(DataCommand& command)
{
    command.close();
    // A read-only command's rows go from its statements straight into the data set, with no
    // recordset filled on the way.
    RowsInto parentRows(true);
    RowsInto childRows(true);
    if (command.readRows(parentRows, childRows)) {
        if (command.def().kind != CommandKind::Shaped)
            return report::DataSet(parentRows.take());
        return report::DataSet::shaped(parentRows.take(), childRows.take(), relationOf(command));
    }
    if (!command.open())
        throw db::DataError(QStringLiteral("Polecenie %1: brak tabeli %2").arg(command.name(), command.commandText()));
    // The data set is the printout's own copy of the rows, so each recordset is closed as
    // soon as it is copied: a payroll list of ten thousand employees does not hold its
    // sixty thousand lines twice while it is laid out.
    report::RowSet parents = rowsOf(command.rs());
    command.rs().close();
    if (command.def().kind != CommandKind::Shaped)
        return report::DataSet(std::move(parents));
    report::RowSet children = rowsOf(command.childRs());
    command.close();
    return report::DataSet::shaped(std::move(parents), std::move(children), relationOf(command));
}

} // namespace

report::DataSet readDataSet(DataCommand& command) { return withSources(readRowsOf(command), command); }

std::function<std::optional<report::ReportRun>()> GdyWPliku(std::function<bool()> wPliku,
                                                            std::function<std::optional<report::ReportRun>()> start)
{
    return [wPliku = std::move(wPliku), start = std::move(start)]() -> std::optional<report::ReportRun> {
        if (wPliku && !wPliku())
            return std::nullopt;
        return start();
    };
}

bool withoutPreview(const config::Stale& stale, report::PrintGroup group)
{
    switch (group) {
    case report::PrintGroup::Transfers:
        return stale.DrukPrzelBezPodgladu;
    case report::PrintGroup::TaxForms:
        return stale.DrukPITBezPodgladu;
    case report::PrintGroup::Others:
        break;
    }
    return stale.DrukResztaBezPodgladu;
}

report::PrintResult printCommands(DataEnvironment& de, const config::Stale& stale, report::PrintServices& services,
                                  report::PrintGroup group, const std::vector<CommandPrintout>& layouts,
                                  const QString& confirmation)
{
    // the rows read are this desk's own work tables, never another desk's
    PrzygotujTabeleRobocze(de.database());
    std::vector<report::Printout> printouts;
    for (const CommandPrintout& layout : layouts) {
        DataCommand& command = de.command(layout.command);
        command.close();
        if (layout.text)
            command.setCommandText(layout.text->sql, layout.text->params);
        printouts.push_back({layout.startUp, [&command] { return readDataSet(command); }, layout.directRange});
    }
    return report::printOut(services, group, withoutPreview(stale, group), printouts, confirmation);
}

} // namespace core
