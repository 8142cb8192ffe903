#include "TestLayouts.h"

#include "report/ReportError.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace report;

namespace testreport {

Report payList()
{
    Report r(QStringLiteral("dtrTestowy"), QStringLiteral("Wydruk testowy"));
    r.margins = QMargins(567, 567, 567, 567);
    const Font bold{QStringLiteral("Arial"), 8.25, true};
    const int w = r.bandWidth();

    r.addSection(SectionKind::ReportHeader, QStringLiteral("Raport_Header"), 700)
        .add(Item::label(QStringLiteral("Label1"), {0, 0, 6000, 300}, QStringLiteral("Lista testowa"))
                 .withFont({QStringLiteral("Arial"), 12, true}))
        .add(Item::label(QStringLiteral("Label2"), {0, 360, 6000, 240}, QStringLiteral("Dane na dzień %D")));
    r.addSection(SectionKind::PageHeader, QStringLiteral("Strona_Header"), 300)
        .add(Item::label(QStringLiteral("Label3"), {0, 0, 3000, 240}, QStringLiteral("Pozycja")).withFont(bold))
        .add(Item::label(QStringLiteral("Label4"), {7000, 0, 2000, 240}, QStringLiteral("Kwota"))
                 .withFont(bold)
                 .aligned(Align::Right))
        .add(Item::hline(QStringLiteral("Line1"), 0, 280, w));
    r.addSection(SectionKind::GroupHeader, QStringLiteral("Grupa_Header"), 400)
        .add(Item::field(QStringLiteral("txtNazwisko"), {0, 50, 5000, 240}, QStringLiteral("expr1002")).withFont(bold))
        .add(Item::field(QStringLiteral("txtBrutto"), {7000, 50, 2000, 240}, QStringLiteral("BRUTTO"),
                         QStringLiteral("# ##0,00 \"zł\""))
                 .aligned(Align::Right));
    r.addSection(SectionKind::Detail, QStringLiteral("Command1_Detail"), 250)
        .add(Item::field(QStringLiteral("txtNazwa"), {300, 0, 4000, 240}, QStringLiteral("NAZWA")))
        .add(Item::field(QStringLiteral("txtWart"), {7000, 0, 2000, 240}, QStringLiteral("wart"),
                         QStringLiteral("# ##0,00 \"zł\""))
                 .aligned(Align::Right));
    r.addSection(SectionKind::GroupFooter, QStringLiteral("Grupa_Footer"), 350)
        .add(Item::label(QStringLiteral("Label6"), {300, 50, 3000, 240}, QStringLiteral("Razem pracownik:")))
        .add(Item::sum(QStringLiteral("sumWart"), {7000, 50, 2000, 240}, QStringLiteral("WART"),
                       QStringLiteral("# ##0,00 \"zł\""))
                 .withFont(bold)
                 .aligned(Align::Right))
        .add(Item::hline(QStringLiteral("Line2"), 0, 330, w, true));
    r.addSection(SectionKind::PageFooter, QStringLiteral("Strona_Footer"), 300)
        .add(Item::label(QStringLiteral("Label7"), {w - 2000, 30, 2000, 240}, QStringLiteral("Strona %p"))
                 .aligned(Align::Right));
    r.addSection(SectionKind::ReportFooter, QStringLiteral("Raport_Footer"), 600)
        .add(Item::box(QStringLiteral("Box1"), {6900, 50, 2200, 340}, true, true))
        .add(Item::label(QStringLiteral("Label8"), {0, 100, 3000, 240}, QStringLiteral("Razem brutto:")).withFont(bold))
        .add(Item::sum(QStringLiteral("sumBrutto"), {7000, 100, 2000, 240}, QStringLiteral("brutto"),
                       QStringLiteral("# ##0,00 \"zł\""))
                 .withFont(bold)
                 .aligned(Align::Right));
    return r;
}

std::vector<Column> payParentColumns()
{
    return {{QStringLiteral("PRC_ID"), ColumnKind::WholeNumber},
            {QStringLiteral("LISTA"), ColumnKind::Text},
            {QStringLiteral("Expr1002"), ColumnKind::Text},
            {QStringLiteral("BRUTTO"), ColumnKind::Currency}};
}

std::vector<Column> payChildColumns()
{
    return {{QStringLiteral("PRC_ID"), ColumnKind::WholeNumber},
            {QStringLiteral("LISTA"), ColumnKind::Text},
            {QStringLiteral("NAZWA"), ColumnKind::Text},
            {QStringLiteral("WART"), ColumnKind::Currency}};
}

DataSet twoEmployees()
{
    const auto zl = [](const char* text) { return db::Value(*Currency::parse(QString::fromUtf8(text))); };
    DataSet d = DataSet::shaped(RowSet(payParentColumns()), payChildColumns());
    const int kowalski = d.addParent({1, "A", "Jan Kowalski", zl("1234567,50")});
    d.addChild(kowalski, {1, "A", "Płaca zasadnicza", zl("1000")});
    d.addChild(kowalski, {1, "A", "Premia", zl("250,50")});
    d.addChild(kowalski, {1, "A", "Zasiłek", zl("0,10")});
    const int nowak = d.addParent({2, "A", "Anna Nowak", zl("0,15")});
    d.addChild(nowak, {2, "A", "Płaca zasadnicza", zl("2000")});
    d.addChild(nowak, {2, "A", "Dodatek", zl("0,15")});
    d.addChild(nowak, {2, "A", "Premia", zl("99,99")});
    return d;
}

Report flatList()
{
    Report r(QStringLiteral("dtrPlaska"), QStringLiteral("Lista płaska"));
    r.margins = QMargins(567, 567, 567, 567);
    r.addSection(SectionKind::ReportHeader, QStringLiteral("Raport_Header"), 500)
        .add(Item::label(QStringLiteral("lblTytul"), {0, 0, 6000, 300}, QStringLiteral("Nagłówek raportu")));
    r.addSection(SectionKind::PageHeader, QStringLiteral("Strona_Header"), 300)
        .add(Item::label(QStringLiteral("lblNaglowek"), {0, 0, 6000, 240}, QStringLiteral("Nagłówek strony")));
    r.addSection(SectionKind::Detail, QStringLiteral("Detail"), 1000)
        .add(Item::field(QStringLiteral("txtNr"), {0, 0, 2000, 240}, QStringLiteral("NR")))
        .add(Item::box(QStringLiteral("Box1"), {0, 0, 10000, 1000}));
    r.addSection(SectionKind::PageFooter, QStringLiteral("Strona_Footer"), 300)
        .add(Item::label(QStringLiteral("lblStrona"), {8000, 30, 2000, 240}, QStringLiteral("Strona %p"))
                 .aligned(Align::Right));
    r.addSection(SectionKind::ReportFooter, QStringLiteral("Raport_Footer"), 500)
        .add(Item::label(QStringLiteral("lblKoniec"), {0, 0, 6000, 240}, QStringLiteral("Koniec raportu")));
    return r;
}

DataSet numberedRows(int count)
{
    RowSet rows({{QStringLiteral("NR"), ColumnKind::Text}});
    for (int i = 1; i <= count; ++i)
        rows.addRow({QStringLiteral("Wiersz %1").arg(i)});
    return DataSet(std::move(rows));
}

void expectDumpFile(const QString& dump, const QString& name)
{
    const QString path = QStringLiteral(MORWIK_REPORT_TEST_DIR "/expected/") + name;
    if (qEnvironmentVariableIsSet("MORWIK_UPDATE_EXPECTED")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(dump.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing expected file " << path.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = dump.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i, QStringLiteral("<end>"));
        const QString a = actual.value(i, QStringLiteral("<end>"));
        ASSERT_EQ(e, a) << name.toStdString() << " line " << i + 1;
    }
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return text.replace(blanks, QStringLiteral(" "));
}

QPointF pdfWordPosition(const QString& path, const QString& word)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << path.toStdString();
        return {};
    }
    const QRegularExpression box(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1<").arg(QRegularExpression::escape(word)));
    const auto m = box.match(QString::fromUtf8(p.readAllStandardOutput()));
    if (!m.hasMatch()) {
        ADD_FAILURE() << "no word " << word.toStdString() << " in " << path.toStdString();
        return {};
    }
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

int pdfPageCount(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo failed on " << path.toStdString();
        return -1;
    }
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace testreport
