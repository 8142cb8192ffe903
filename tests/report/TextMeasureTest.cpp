// The bound a printout puts on a text's width before measuring it: never an answer that
// measuring would not give, so the pages are the same whether a text's width was bounded or
// measured: line breaks, overflow and clipped marks, the PDF.
#include "report/Layouter.h"
#include "report/ReportRun.h"
#include "report/TextMeasure.h"
#include "support/PdfStron.h"

#include <QRawFont>
#include <gtest/gtest.h>
#include <random>

using namespace report;

namespace {

// Every text measured, the bounds unused, while it lives.
struct EveryTextMeasured {
    EveryTextMeasured() { measureEveryText(true); }
    ~EveryTextMeasured() { measureEveryText(false); }
};

// A letter none of the layouts' fonts holds (another font prints it).
const QString Lacking = QString::fromUcs4(U"\u2603");

// The letters the bound is for, and some it is not for.
QString boundedLetters()
{
    QString s;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        s += QChar(c);
    for (char16_t c = 0xA0; c < 0x180; ++c)
        s += QChar(c);
    return s + QString::fromUtf8("–—‘’‚“”„…€");
}
const QString Others = QString::fromUtf8("Жλ漢\u0301\u00AD\t") + Lacking;

TEST(TextWidth, ABoundNeverTellsATextFitsWhereItsMeasuredWidthDoesNot)
{
    const QString letters = boundedLetters();
    std::mt19937 random(57);
    const auto pick = [&](const QString& from) { return from[int(random() % std::uint32_t(from.size()))]; };
    // ligatures and the strongest kerning of the fonts
    const QStringList chosen{"ffi", "ffl", "office", "fi", "r’", "f’", "«Æ", "To’", "AVAVAV", "3000,00 zł"};
    for (const char* family : {"Arial", "Times New Roman", "Courier New", "Verdana"})
        for (double size : {6.75, 8.25, 9.75})
            for (int style = 0; style < 4; ++style) {
                const Font font{QString::fromLatin1(family), size, (style & 1) != 0, (style & 2) != 0};
                SCOPED_TRACE(std::string(family) + " " + std::to_string(size) + " style " + std::to_string(style));
                const TextMeasure m(font);
                QStringList texts = chosen;
                for (int n = 0; n < 400; ++n) {
                    QString t;
                    for (int length = 1 + int(random() % 24); length > 0; --length)
                        t += random() % 20 == 0 ? pick(Others) : pick(letters);
                    texts << t;
                }
                for (const QString& t : texts) {
                    const double w = m.width(t);
                    EXPECT_TRUE(m.fits(t, 1e9)); // its pairs measured where the bound is of use
                    EXPECT_TRUE(m.fits(t, w)) << t.toStdString();
                    EXPECT_FALSE(m.fits(t, w - 1.0 / 64)) << t.toStdString();
                }
            }
}

// The last text of `base` followed by letters of `more` (repeated) that is at most `width`
// twips wide, and the first that is wider.
std::pair<QString, QString> aroundWidth(const TextMeasure& m, QString base, const QString& more, int width)
{
    for (int i = 0;; ++i) {
        const QString next = base + more[i % more.size()];
        if (m.width(next) > width)
            return {base, next};
        base = next;
    }
}

TEST(TextWidth, PagesAreTheSameWhetherWidthsAreBoundedOrMeasured)
{
    const Font plain{};
    const Font bold{QStringLiteral("Arial"), 8.25, true};
    const TextMeasure m(plain), b(bold);
    ASSERT_FALSE(QRawFont::fromFont(qFont(plain)).supportsCharacter(U'\u2603'));
    Report layout(QStringLiteral("dtrSzerokosci"), QStringLiteral("Szerokości"));
    layout.margins = QMargins(567, 567, 567, 567);
    const int line = m.lineHeight();
    layout.addSection(SectionKind::Detail, QStringLiteral("Detail"), 6 * line)
        .add(Item::field(QStringLiteral("txtNazwa"), {0, 0, 1361, 227}, QStringLiteral("NAZWA")))
        .add(Item::field(QStringLiteral("txtKwota"), {1400, 0, 907, 227}, QStringLiteral("KWOTA"),
                         QStringLiteral("# ##0,00 \"zł\""))
                 .aligned(Align::Right))
        .add(Item::field(QStringLiteral("txtGruba"), {2400, 0, 2268, 227}, QStringLiteral("NAZWA")).withFont(bold))
        .add(Item::field(QStringLiteral("txtWarunki"), {4700, 0, 2000, 3 * line}, QStringLiteral("WARUNKI")))
        .add(Item::field(QStringLiteral("txtCaly"), {6800, 0, 1500, 2 * line}, QStringLiteral("WARUNKI")).keptWhole());
    RowSet rows({{QStringLiteral("NAZWA"), ColumnKind::Text},
                 {QStringLiteral("KWOTA"), ColumnKind::Currency},
                 {QStringLiteral("WARUNKI"), ColumnKind::Text}});
    const auto [under, over] = aroundWidth(m, QStringLiteral("Dodatek "), QStringLiteral("zażółć "), 1361);
    const auto [boldUnder, boldOver] = aroundWidth(b, QStringLiteral("Kowalski "), QStringLiteral("Łukasz"), 2268);
    const auto [termsUnder, termsOver] =
        aroundWidth(m, QStringLiteral("Praca na pełen etat"), QStringLiteral(" w biurze"), 2000);
    const QStringList names{under, over, Lacking + under.chopped(1), under.chopped(2) + Lacking, boldUnder, boldOver};
    const QStringList terms{termsUnder + QStringLiteral(" i dalej ") + termsOver,
                            termsOver + " " + Lacking + termsUnder, QString(60, QLatin1Char('W')), termsUnder};
    const char* amounts[] = {"0", "3000", "99999.99", "-1234567.89", "100000000"};
    for (int i = 0; i < 24; ++i)
        rows.addRow({db::Value(names[i % names.size()]),
                     db::Value(*Currency::parse(QString::fromLatin1(amounts[i % 5]))),
                     db::Value(terms[i % terms.size()])});
    const DataSet data(rows);

    PageSet measured;
    {
        EveryTextMeasured all;
        measured = layOut(ReportRun(layout), data);
    }
    const PageSet bounded = layOut(ReportRun(layout), data);
    const QString pages = dump(measured);
    EXPECT_EQ(pages, dump(bounded));
    EXPECT_TRUE(pages.contains(QStringLiteral(" overflow")));
    EXPECT_TRUE(pages.contains(QStringLiteral(" clipped")));
    EXPECT_EQ(testsupport::pdfStron(measured), testsupport::pdfStron(bounded));
}

} // namespace
