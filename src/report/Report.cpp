#include "report/Report.h"

#include "report/Mask.h"
#include "report/ReportError.h"

#include <QSet>
#include <array>

namespace report {

Section& Report::addSection(SectionKind kind, const QString& sectionName, int height)
{
    Section s;
    s.kind = kind;
    s.name = sectionName;
    s.height = height;
    sections.push_back(std::move(s));
    return sections.back();
}

const Section* Report::section(SectionKind kind) const
{
    for (const Section& s : sections)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

QString placeOf(const Report& report, const Section& section, const Item* item)
{
    QString place = QStringLiteral("%1, sekcja %2").arg(report.name, section.name);
    if (item)
        place += QStringLiteral(", element %1").arg(item->name);
    return place;
}

void Report::validate() const
{
    if (bandWidth() <= 0 || margins.top() + margins.bottom() >= page.height())
        throw ReportError(QStringLiteral("%1: strona nie mieści marginesów").arg(name));
    std::array<bool, 7> kinds{};
    QSet<QString> itemNames;
    for (const Section& s : sections) {
        if (kinds[std::size_t(s.kind)])
            throw ReportError(QStringLiteral("%1: druga sekcja tego samego rodzaju").arg(placeOf(*this, s)));
        kinds[std::size_t(s.kind)] = true;
        if (s.height < 0)
            throw ReportError(QStringLiteral("%1: ujemna wysokość").arg(placeOf(*this, s)));
        for (const Item& item : s.items) {
            const QString where = placeOf(*this, s, &item);
            if (item.name.isEmpty())
                throw ReportError(QStringLiteral("%1: element bez nazwy").arg(placeOf(*this, s)));
            if (itemNames.contains(item.name.toLower()))
                throw ReportError(QStringLiteral("%1: nazwa powtórzona").arg(where));
            itemNames.insert(item.name.toLower());
            const QRect& r = item.rect;
            if (r.width() < 0 || r.height() < 0 || r.left() < 0 || r.top() < 0 || r.left() + r.width() > bandWidth()
                || r.top() + r.height() > s.height)
                throw ReportError(QStringLiteral("%1: element poza sekcją").arg(where));
            if ((item.kind == ItemKind::Field || item.kind == ItemKind::Sum) && !Mask::parse(item.mask))
                throw ReportError(QStringLiteral("%1: nieznany format \"%2\"").arg(where, item.mask));
            if ((item.kind == ItemKind::Field || item.kind == ItemKind::Sum) && item.column.isEmpty())
                throw ReportError(QStringLiteral("%1: brak nazwy kolumny").arg(where));
            if (item.kind == ItemKind::Image && item.picture.isEmpty())
                throw ReportError(QStringLiteral("%1: brak nazwy obrazu").arg(where));
        }
    }
}

} // namespace report
