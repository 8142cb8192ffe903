#include "report/Layouter.h"

#include "common/Format.h"
#include "db/DataError.h"
#include "report/Mask.h"
#include "report/ReportError.h"
#include "report/TextMeasure.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace report {

namespace {

// " w tabeli T": the table of the rows' statements that lacks a column the layout wants, where
// the statements tell it (the one that defines it, or their only table); "" otherwise.
QString tableLacking(const QString& column, const DataSet& data)
{
    for (const RowSet* rows : {&data.parents(), &data.children()}) {
        const QString table = db::tableOfMissingColumn(column, rows->source());
        if (!table.isEmpty())
            return QStringLiteral(" w tabeli ") + table;
    }
    return {};
}

enum class Level { Parent, Child };

struct Binding {
    Level level = Level::Parent;
    int column = -1;
    ColumnKind kind = ColumnKind::Text;
    Mask mask;
};

// The rows a band prints: a parent row and, in a shaped detail, a child row (-1: none).
struct RowRef {
    int parent = -1;
    int child = -1;
};

struct Band {
    const Section* section = nullptr;
    RowRef row;
};

bool isGroupSection(SectionKind kind) { return kind == SectionKind::GroupHeader || kind == SectionKind::GroupFooter; }

class Layouter {
public:
    Layouter(const ReportRun& run, const DataSet& data, std::function<void(Page&&, int)> handOver = {})
        : run_(run), report_(run.report()), data_(data), handOver_(std::move(handOver))
    {
    }

    PageSet layOut();

private:
    void bindItems();
    std::vector<Band> bands() const;

    void place(std::size_t index, const std::vector<Band>& bands);
    void ensurePageHeader();
    void newPage();
    void finishPage();
    void startPage();
    void handOver();
    void emitBand(const Section& section, int top, int clip, RowRef row);
    void emitText(const Item& item, const QString& text, int left, int top, int clip);
    QString textOf(const Section& section, const Item& item, RowRef row) const;
    db::Value sumOf(const Section& section, const Binding& b, RowRef row) const;
    const QImage* picture(const QString& name);
    const TextMeasure& measure(const Font& font);
    struct TextStyle;
    const TextStyle& styleOf(const Item& item);

    Page& page() { return pages_.pages.back(); }
    int pageNumber() const { return handedOver_ + int(pages_.pages.size()); }
    int limit() const { return bodyBottom_ - height(footer_); }
    static int height(const Section* s) { return s ? s->height : 0; }

    const ReportRun& run_;
    const Report& report_;
    const DataSet& data_;
    std::function<void(Page&&, int)> handOver_; // none: the pages are kept
    int handedOver_ = 0;
    std::size_t largestPage_ = 0; // primitives of the fullest page so far, reserved for the next
    std::unordered_map<const Item*, Binding> bindings_;
    std::map<std::tuple<QString, double, bool, bool>, std::unique_ptr<TextMeasure>> measures_;
    // What every text of an item prints with: its font's measure and the text primitive's
    // font fields, found once per item.
    struct TextStyle {
        const TextMeasure* measure = nullptr;
        TextPrim base;
    };
    std::unordered_map<const Item*, TextStyle> styles_;
    std::map<QString, std::optional<QImage>> pictures_;

    const Section* header_ = nullptr;
    const Section* footer_ = nullptr;
    int bodyTop_ = 0;
    int bodyBottom_ = 0;
    int left_ = 0;

    PageSet pages_;
    int y_ = 0;
    int bodyBands_ = 0;         // bands higher than 0 on the current page, page header excluded
    bool headerPlaced_ = false; // the page header of the current page is out
    bool breakPending_ = false;
    RowRef openingRow_; // the row of the band that opens the page
    RowRef lastRow_;    // the row of the last band placed
};

PageSet Layouter::layOut()
{
    report_.validate();
    if (!data_.isShaped() && (report_.section(SectionKind::GroupHeader) || report_.section(SectionKind::GroupFooter)))
        throw ReportError(
            QStringLiteral("%1: sekcje grupy wymagają wierszy nadrzędnych i podrzędnych").arg(report_.name));
    bindItems();

    header_ = report_.section(SectionKind::PageHeader);
    footer_ = report_.section(SectionKind::PageFooter);
    left_ = report_.margins.left();
    bodyTop_ = report_.margins.top();
    bodyBottom_ = report_.page.height() - report_.margins.bottom();

    pages_ = frameOf(run_);
    startPage();
    y_ = bodyTop_;
    if (data_.parents().rowCount() > 0)
        openingRow_ = {0, -1};

    const std::vector<Band> sequence = bands();
    for (std::size_t i = 0; i < sequence.size(); ++i)
        place(i, sequence);
    finishPage();
    handOver();
    return std::move(pages_);
}

void Layouter::startPage()
{
    pages_.pages.emplace_back();
    page().items.reserve(largestPage_);
}

void Layouter::handOver()
{
    largestPage_ = std::max(largestPage_, page().items.size());
    if (!handOver_)
        return;
    Page done = std::move(pages_.pages.back());
    pages_.pages.pop_back();
    ++handedOver_;
    handOver_(std::move(done), handedOver_);
}

void Layouter::bindItems()
{
    const RowSet& parents = data_.parents();
    const RowSet& children = data_.children();
    for (const Section& s : report_.sections) {
        for (const Item& item : s.items) {
            if (item.kind != ItemKind::Field && item.kind != ItemKind::Sum)
                continue;
            // Details print child rows; group sums add them; everything else reads parents.
            const bool childFirst =
                data_.isShaped()
                && (s.kind == SectionKind::Detail || (item.kind == ItemKind::Sum && isGroupSection(s.kind)));
            Binding b;
            b.mask = *Mask::parse(item.mask);
            const int inChildren = data_.isShaped() ? children.columnIndex(item.column) : -1;
            const int inParents = parents.columnIndex(item.column);
            if (childFirst && inChildren >= 0) {
                b.level = Level::Child;
                b.column = inChildren;
            } else if (inParents >= 0) {
                b.column = inParents;
            } else if (inChildren >= 0 && (s.kind == SectionKind::Detail || item.kind == ItemKind::Sum)) {
                b.level = Level::Child;
                b.column = inChildren;
            } else {
                throw ReportError(QStringLiteral("%1: brak kolumny %2").arg(placeOf(report_, s, &item), item.column)
                                  + tableLacking(item.column, data_));
            }
            b.kind = (b.level == Level::Child ? children : parents).columns()[std::size_t(b.column)].kind;
            if (item.kind == ItemKind::Sum && (b.kind == ColumnKind::Text || b.kind == ColumnKind::Date))
                throw ReportError(
                    QStringLiteral("%1: kolumny %2 nie można sumować").arg(placeOf(report_, s, &item), item.column));
            bindings_[&item] = b;
        }
    }
}

std::vector<Band> Layouter::bands() const
{
    std::vector<Band> out;
    const auto add = [&](SectionKind kind, RowRef row) {
        if (const Section* s = report_.section(kind))
            out.push_back({s, row});
    };
    const int parents = data_.parents().rowCount();
    add(SectionKind::ReportHeader, {parents > 0 ? 0 : -1, -1});
    if (data_.isShaped()) {
        for (int p = 0; p < parents; ++p) {
            add(SectionKind::GroupHeader, {p, -1});
            for (int c : data_.childrenOf(p))
                add(SectionKind::Detail, {p, c});
            add(SectionKind::GroupFooter, {p, -1});
        }
    } else {
        for (int r = 0; r < parents; ++r)
            add(SectionKind::Detail, {r, -1});
    }
    if (parents == 0 && report_.printsWithoutRows)
        add(SectionKind::Detail, {});
    add(SectionKind::ReportFooter, {parents > 0 ? parents - 1 : -1, -1});
    return out;
}

void Layouter::place(std::size_t index, const std::vector<Band>& sequence)
{
    const Band& band = sequence[index];
    const Section& s = *band.section;
    if (s.kind != SectionKind::ReportHeader)
        ensurePageHeader();
    if (s.breakBefore)
        breakPending_ = true;
    if (s.height == 0) {
        if (s.breakAfter)
            breakPending_ = true;
        return;
    }

    openingRow_ = band.row;
    if (breakPending_) {
        breakPending_ = false;
        if (bodyBands_ > 0)
            newPage();
    }
    int needed = s.height;
    if (s.kind == SectionKind::GroupHeader && !s.breakAfter) {
        for (std::size_t next = index + 1; next < sequence.size(); ++next) {
            const Section& n = *sequence[next].section;
            if (n.breakBefore || (n.height == 0 && n.breakAfter))
                break;
            if (n.height > 0) {
                needed += n.height;
                break;
            }
        }
    }
    if (y_ + needed > limit() && bodyBands_ > 0)
        newPage();

    const bool tooTall = y_ + s.height > limit();
    if (tooTall)
        pages_.warnings << QStringLiteral("%1: pasmo wyższe niż strona, obcięte na stronie %2")
                               .arg(placeOf(report_, s))
                               .arg(pageNumber());
    emitBand(s, y_, limit(), band.row);
    y_ = tooTall ? limit() : y_ + s.height;
    ++bodyBands_;
    lastRow_ = band.row;
    if (s.breakAfter)
        breakPending_ = true;
}

void Layouter::ensurePageHeader()
{
    if (headerPlaced_)
        return;
    headerPlaced_ = true;
    if (header_ && header_->height > 0) {
        emitBand(*header_, y_, limit(), openingRow_);
        y_ += header_->height;
    }
}

void Layouter::finishPage()
{
    ensurePageHeader();
    if (footer_ && footer_->height > 0)
        emitBand(*footer_, limit(), bodyBottom_, lastRow_);
}

void Layouter::newPage()
{
    finishPage();
    handOver();
    startPage();
    y_ = bodyTop_;
    bodyBands_ = 0;
    headerPlaced_ = false;
    ensurePageHeader();
}

void Layouter::emitBand(const Section& section, int top, int clip, RowRef row)
{
    const auto clipped = [clip](QRect r) {
        if (r.bottom() + 1 > clip)
            r.setHeight(std::max(0, clip - r.top()));
        return r;
    };
    // Form pictures first, so everything else prints over them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Item& item : section.items) {
            const bool backgroundPicture = item.kind == ItemKind::Image && item.background;
            if ((pass == 0) != backgroundPicture)
                continue;
            const QRect rect = item.rect.translated(left_, top);
            if (rect.top() > clip)
                continue;
            switch (item.kind) {
            case ItemKind::Label:
            case ItemKind::Field:
            case ItemKind::Sum:
                emitText(item, textOf(section, item, row), rect.left(), rect.top(), clip);
                break;
            case ItemKind::Line: {
                QLine l = item.line.translated(left_, top);
                l.setP1(QPoint(l.x1(), std::min(l.y1(), clip)));
                l.setP2(QPoint(l.x2(), std::min(l.y2(), clip)));
                page().items.push_back(LinePrim{l, item.dotted, item.penWidth});
                break;
            }
            case ItemKind::Box:
                if ((item.border || item.greyFill) && clipped(rect).height() > 0)
                    page().items.push_back(RectPrim{clipped(rect), item.border, item.greyFill, item.penWidth});
                break;
            case ItemKind::Image:
                if (const QImage* image = picture(item.picture))
                    page().items.push_back(ImagePrim{clipped(rect), item.picture, *image});
                else if (item.background)
                    page().items.push_back(FramePrim{clipped(rect), item.picture});
                break;
            }
        }
    }
}

void Layouter::emitText(const Item& item, const QString& text, int left, int top, int clip)
{
    if (text.isEmpty())
        return;
    const TextStyle& style = styleOf(item);
    const TextMeasure& m = *style.measure;
    const int width = item.rect.width();
    const int capacity = std::max(1, item.rect.height() / m.lineHeight());
    const auto put = [&](const QString& line, const QRect& rect) {
        TextPrim t = style.base;
        t.rect = rect;
        t.text = line;
        t.overflow = !m.fits(line, width);
        page().items.push_back(std::move(t));
    };
    if (capacity == 1) {
        // one line, the whole text, as high as the item
        const QRect rect(left, top, width, item.rect.height());
        if (rect.top() + rect.height() <= clip)
            put(text, rect);
        return;
    }
    const QStringList lines = item.wholeText ? m.wrapWhole(text, width, capacity) : m.wrap(text, width);
    const int lineHeight = m.lineHeight();
    std::size_t start = page().items.size();
    for (int i = 0; i < int(lines.size()); ++i) {
        const QRect rect(left, top + i * lineHeight, width, lineHeight);
        if (i >= capacity || rect.top() + rect.height() > clip) {
            if (page().items.size() > start)
                std::get<TextPrim>(page().items.back()).clipped = true;
            break;
        }
        put(lines[i], rect);
    }
}

const Layouter::TextStyle& Layouter::styleOf(const Item& item)
{
    const auto found = styles_.find(&item);
    if (found != styles_.end())
        return found->second;
    const Font font = item.font.value_or(report_.defaultFont);
    TextStyle style;
    style.measure = &measure(font);
    style.base.family = mappedFamily(font.family);
    style.base.size = font.size;
    style.base.bold = font.bold;
    style.base.italic = font.italic;
    style.base.align = item.align;
    return styles_.emplace(&item, std::move(style)).first->second;
}

QString Layouter::textOf(const Section& section, const Item& item, RowRef row) const
{
    if (item.kind == ItemKind::Label) {
        QString text = item.text;
        if (text.contains(QLatin1String("%D")))
            text.replace(QLatin1String("%D"),
                         conv::formatLongDate(run_.today().isValid() ? run_.today() : QDate::currentDate()));
        text.replace(QLatin1String("%p"), QString::number(pageNumber()));
        return text;
    }
    const Binding& b = bindings_.at(&item);
    if (item.kind == ItemKind::Sum)
        return b.mask.format(sumOf(section, b, row));
    if (b.level == Level::Child)
        return row.child >= 0 ? b.mask.format(data_.children().value(row.child, b.column)) : QString();
    return row.parent >= 0 ? b.mask.format(data_.parents().value(row.parent, b.column)) : QString();
}

db::Value Layouter::sumOf(const Section& section, const Binding& b, RowRef row) const
{
    Currency total;
    const auto add = [&](const db::Value& v) {
        if (const auto n = numberOf(v))
            total += *n;
    };
    const RowSet& rows = b.level == Level::Child ? data_.children() : data_.parents();
    if (isGroupSection(section.kind) && row.parent >= 0) {
        if (b.level == Level::Child)
            for (int c : data_.childrenOf(row.parent))
                add(rows.value(c, b.column));
        else
            add(rows.value(row.parent, b.column));
    } else if (b.level == Level::Child) {
        for (int p = 0; p < data_.parents().rowCount(); ++p)
            for (int c : data_.childrenOf(p))
                add(rows.value(c, b.column));
    } else {
        for (int r = 0; r < rows.rowCount(); ++r)
            add(rows.value(r, b.column));
    }
    if (b.kind == ColumnKind::WholeNumber)
        return db::Value(std::int64_t(total.raw() / Currency::Scale));
    return db::Value(total);
}

// The pictures read so far, shared by every laying out: a form printed for many employees
// decodes its picture once, and all its pages hold one image, which a PDF then stores once.
// An entry is used again only while its file keeps its size and modification time.
class PictureStore {
public:
    std::optional<QImage> read(const QString& path)
    {
        const QFileInfo info(path);
        const QDateTime modified = info.lastModified();
        const qint64 size = info.size();
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->path == path) {
                if (it->modified == modified && it->size == size)
                    return it->image;
                entries_.erase(it);
                break;
            }
        QImage image(path);
        if (image.isNull())
            return std::nullopt;
        if (entries_.size() >= Capacity)
            entries_.pop_front();
        entries_.push_back({path, modified, size, image});
        return image;
    }

private:
    static constexpr std::size_t Capacity = 8;
    struct Entry {
        QString path;
        QDateTime modified;
        qint64 size = 0;
        QImage image;
    };
    std::mutex mutex_;
    std::deque<Entry> entries_;
};

PictureStore& pictureStore()
{
    static PictureStore store;
    return store;
}

const QImage* Layouter::picture(const QString& name)
{
    auto found = pictures_.find(name);
    if (found == pictures_.end()) {
        std::optional<QImage> image;
        if (!run_.pictureFolder().isEmpty()) {
            const QDir folder(run_.pictureFolder());
            const QStringList candidates =
                folder.entryList({name, name + QStringLiteral(".*")}, QDir::Files, QDir::Name);
            for (const QString& file : candidates)
                if ((image = pictureStore().read(folder.absoluteFilePath(file))))
                    break;
        }
        found = pictures_.emplace(name, image).first;
    }
    return found->second ? &*found->second : nullptr;
}

const TextMeasure& Layouter::measure(const Font& font)
{
    auto& m = measures_[{font.family, font.size, font.bold, font.italic}];
    if (!m)
        m = std::make_unique<TextMeasure>(font);
    return *m;
}

} // namespace

PageSet layOut(const ReportRun& run, const DataSet& data) { return Layouter(run, data).layOut(); }

PageSet layOut(const ReportRun& run, const DataSet& data, const std::function<void(Page&& page, int number)>& handOver)
{
    return Layouter(run, data, handOver).layOut();
}

PageSet frameOf(const ReportRun& run)
{
    PageSet frame;
    frame.reportName = run.report().name;
    frame.caption = run.report().caption;
    frame.pageSize = run.report().page;
    return frame;
}

} // namespace report
