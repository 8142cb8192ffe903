/*
 * Saves a recordset's rows to a JSON file, and opens such a file as a recordset held in memory.
 * fileContent writes a format tag, a version, each field's name, kind word and size, and then each
 * standing row as an array of cells encoded by encode. openFile reads that shape back, decoding
 * each cell by its field's kind, and refuses the file on any mismatch. Only after every row has
 * decoded does it open the recordset in memory and hand it the rows. What encode writes for a kind
 * is what decode accepts for it.
 */
#include "db/RecordsetImpl.h"

#include "common/CompleteFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace db {

using namespace rsdetail;

// --- lists kept in a file

namespace {

const QString fileFormat = QStringLiteral("morwik-recordset");

QJsonValue encode(const Value& v)
{
    if (v.isNull())
        return QJsonValue(QJsonValue::Null);
    if (v.isInt()) {
        const auto n = v.toInt();
        // A JSON number is a double, so only whole numbers of magnitude below 2^53 are written as
        // numbers. For example, 2^53 itself is written as the text "9007199254740992", and decode
        // reads that text back for the whole-number kinds.
        constexpr std::int64_t exact = std::int64_t(1) << 53;
        return n > -exact && n < exact ? QJsonValue(static_cast<qint64>(n)) : QJsonValue(QString::number(n));
    }
    if (v.isDouble())
        return QJsonValue(v.toDouble());
    // Money is written as text with four decimals and a dot, and decode reads it back through
    // Currency::parse.
    if (v.isMoney())
        return QJsonValue(v.toMoney().toString(4, QLatin1Char('.')));
    if (v.isDate())
        return QJsonValue(v.toDate().toString(u"yyyy-MM-dd"));
    return QJsonValue(v.toText());
}

std::optional<Value> decode(const QJsonValue& j, Kind k)
{
    // A JSON null is taken as a Null value for a field of any kind.
    if (j.isNull())
        return Value();
    switch (k) {
    case Kind::Text:
    case Kind::Char:
    case Kind::Memo:
        if (j.isString())
            return Value(j.toString());
        break;
    case Kind::Byte:
    case Kind::Short:
    case Kind::Integer:
        if (j.isDouble())
            return Value(static_cast<std::int64_t>(j.toInteger()));
        if (j.isString()) {
            bool ok = false;
            const qlonglong n = j.toString().toLongLong(&ok);
            if (ok)
                return Value(static_cast<std::int64_t>(n));
        }
        break;
    case Kind::Single:
    case Kind::Double:
        if (j.isDouble())
            return Value(j.toDouble());
        break;
    case Kind::Currency:
        if (j.isString())
            if (const auto c = Currency::parse(j.toString()))
                return Value(*c);
        break;
    case Kind::Date:
        if (j.isString())
            if (const QDate dt = QDate::fromString(j.toString(), u"yyyy-MM-dd"); dt.isValid())
                return Value(dt);
        break;
    }
    // A JSON type the field's kind does not take gives nullopt, which openFile turns into a
    // refusal of the file. For example, a string in a Double field, or a number in a Date field,
    // is refused.
    return std::nullopt;
}

} // namespace

void Recordset::saveFile(const QString& path) const { common::writeCompleteFile(path, fileContent()); }

QByteArray Recordset::fileContent() const
{
    const Meta& m = d->meta();
    QJsonArray fields;
    for (const auto& f : m.fields)
        fields.append(QJsonObject{{QStringLiteral("name"), f.name},
                                  {QStringLiteral("kind"), kindWord(f.kind)},
                                  {QStringLiteral("size"), f.size}});
    QJsonArray rows;
    for (int r = 0; r < int(d->d.rows.size()); ++r) {
        // Rows whose deletion was sent, dropped additions and rows with a deletion pending are
        // left out. Pending changes are written as the row holds them now, through cell.
        if (d->d.rows[r].gone || d->d.rows[r].deleted)
            continue;
        QJsonArray row;
        for (int f = 0; f < int(m.fields.size()); ++f)
            row.append(encode(d->cell(r, f)));
        rows.append(row);
    }
    const QJsonObject root{{QStringLiteral("format"), fileFormat},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("fields"), fields},
                           {QStringLiteral("rows"), rows}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void Recordset::openFile(const QString& path)
{
    if (isOpen())
        d->fail(QStringLiteral("zbiór rekordów jest już otwarty"));
    const auto bad = [&] { d->fail(QStringLiteral("plik %1 nie jest zapisanym zbiorem rekordów").arg(path)); };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        d->fail(QStringLiteral("nie można otworzyć pliku %1").arg(path));
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    const QJsonObject root = doc.object();
    // A parse error leaves root empty, so its format tag fails the same comparison and the file is
    // refused.
    if (err.error != QJsonParseError::NoError || root.value(QStringLiteral("format")).toString() != fileFormat)
        bad();
    std::vector<FieldInfo> fields;
    for (const auto& jf : root.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject o = jf.toObject();
        const auto k = parseDeclaration(o.value(QStringLiteral("kind")).toString());
        if (!k || o.value(QStringLiteral("name")).toString().isEmpty())
            bad();
        fields.push_back(
            {o.value(QStringLiteral("name")).toString(), k->kind, o.value(QStringLiteral("size")).toInt()});
    }
    std::vector<Row> rows;
    for (const auto& jr : root.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray a = jr.toArray();
        // Each row must hold exactly one cell per field, in the fields' order.
        if (a.size() != qsizetype(fields.size()))
            bad();
        std::vector<Value> vals;
        for (int i = 0; i < int(fields.size()); ++i) {
            const auto v = decode(a.at(i), fields[i].kind);
            if (!v)
                bad();
            vals.push_back(*v);
        }
        rows.emplace_back().vals = std::move(vals);
    }
    // Each refusal above throws before this point, so a refused file leaves the recordset as it
    // was: not open.
    openInMemory(fields);
    d->takeRows(std::move(rows));
}

} // namespace db
