// Every caption the README's first month quotes ("..." in the section "A first month of
// payroll") is one of the program's own texts: a <string> of a window's .ui file or a
// string literal of the sources (the settings catalogue included), compared whole after
// the keyboard accelerators are taken out ("&Nowy" is the button "&Nowy", also written
// "Nowy"); a text the program fills in ("Lista plac za miesiąc %1") stands for the texts it
// makes of it. Comments are not the program's texts and do not count.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const QString Zrodla = QStringLiteral(MORWIK_SOURCE_DIR);

QString czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// "&Nowy" → "Nowy", "Za&rejestruj" → "Zarejestruj", "A && B" → "A & B"; blanks around trimmed.
QString bezAkceleratorow(const QString& tekst)
{
    QString wynik;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == QLatin1Char('&') && i + 1 < tekst.size()) {
            ++i; // "&&" keeps one '&', "&x" keeps x
        }
        wynik += tekst[i];
    }
    return wynik.trimmed();
}

QString xmlTekst(QString t)
{
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

// The string literals of a C++ source, comments and character literals skipped; literals
// separated only by blanks (a long text split over lines) are joined into one.
QStringList literaly(const QString& kod)
{
    QStringList wynik;
    QString biezacy;
    bool otwarty = false; // the last token was a string literal
    qsizetype i = 0;
    const qsizetype n = kod.size();
    while (i < n) {
        const QChar c = kod[i];
        if (c == QLatin1Char('/') && i + 1 < n && kod[i + 1] == QLatin1Char('/')) {
            while (i < n && kod[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && kod[i + 1] == QLatin1Char('*')) {
            const qsizetype k = kod.indexOf(QStringLiteral("*/"), i + 2);
            i = k < 0 ? n : k + 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n && kod[i] != QLatin1Char('\'')) {
                if (kod[i] == QLatin1Char('\\'))
                    ++i;
                ++i;
            }
            ++i;
            if (otwarty)
                wynik << biezacy;
            otwarty = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            QString lit;
            ++i;
            while (i < n && kod[i] != QLatin1Char('"')) {
                if (kod[i] == QLatin1Char('\\') && i + 1 < n) {
                    ++i;
                    lit += kod[i] == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : kod[i];
                } else {
                    lit += kod[i];
                }
                ++i;
            }
            ++i;
            if (otwarty)
                biezacy += lit;
            else
                biezacy = lit;
            otwarty = true;
            continue;
        }
        if (!c.isSpace()) {
            if (otwarty)
                wynik << biezacy;
            otwarty = false;
        }
        ++i;
    }
    if (otwarty)
        wynik << biezacy;
    return wynik;
}

// Every text of the program, accelerators taken out.
QSet<QString> tekstyProgramu()
{
    QSet<QString> teksty;
    const QRegularExpression napis(QStringLiteral("<string[^>]*>([^<]*)</string>"));
    QDirIterator it(QDir(Zrodla).filePath(QStringLiteral("src")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sciezka = it.next();
        if (sciezka.endsWith(QLatin1String(".ui"))) {
            for (const auto& m : napis.globalMatch(czytaj(sciezka)))
                teksty.insert(bezAkceleratorow(xmlTekst(m.captured(1))));
        } else if (sciezka.endsWith(QLatin1String(".cpp")) || sciezka.endsWith(QLatin1String(".h"))
                   || sciezka.endsWith(QLatin1String(".inc"))) {
            for (const QString& l : literaly(czytaj(sciezka)))
                teksty.insert(bezAkceleratorow(l));
        }
    }
    return teksty;
}

// The section of the README from its heading to the next heading of the same level.
QString sekcja(const QString& readme, const QString& naglowek)
{
    const qsizetype od = readme.indexOf(naglowek);
    if (od < 0)
        return {};
    const qsizetype doKonca = readme.indexOf(QStringLiteral("\n## "), od + naglowek.size());
    return readme.mid(od, doKonca < 0 ? -1 : doKonca - od);
}

// The "..." texts of a README section, code spans left out; a text broken over two lines
// is read with one blank.
QStringList cytaty(QString tekst)
{
    tekst.remove(QRegularExpression(QStringLiteral("`[^`]*`")));
    tekst.replace(QRegularExpression(QStringLiteral("\\s*\\n\\s*")), QStringLiteral(" "));
    QStringList wynik;
    for (const auto& m : QRegularExpression(QStringLiteral("\"([^\"]+)\"")).globalMatch(tekst))
        wynik << m.captured(1);
    return wynik;
}

TEST(PodpisyReadme, TheTextReaderTakesLiteralsAndLeavesCommentsAndCharacters)
{
    const QString kod = QStringLiteral("// \"w komentarzu\"\nauto a = QStringLiteral(\"Pierwszy \"\n  \"drugi\"); "
                                       "char c = '\"'; /* \"blok\" */ f(\"&Nowy\", \"z \\\"cudzy\\\"\");");
    EXPECT_EQ((QStringList{QStringLiteral("Pierwszy drugi"), QStringLiteral("&Nowy"), QStringLiteral("z \"cudzy\"")}),
              literaly(kod));
    EXPECT_EQ(QStringLiteral("Zarejestruj"), bezAkceleratorow(QStringLiteral("Za&rejestruj")));
    EXPECT_EQ(QStringLiteral("A & B"), bezAkceleratorow(QStringLiteral("A && B")));
    EXPECT_EQ((QStringList{QStringLiteral("Dni Wolne (lista ogólna)"), QStringLiteral("&Nowy")}),
              cytaty(QStringLiteral("\"Dni Wolne (lista\n   ogólna)\", `\"kod\"` \"&Nowy\"")));
}

TEST(PodpisyReadme, EveryCaptionTheFirstMonthQuotesIsTheProgramsOwn)
{
    const QString readme = czytaj(QDir(Zrodla).filePath(QStringLiteral("README.md")));
    const QStringList podpisy = cytaty(sekcja(readme, QStringLiteral("## A first month of payroll")));
    ASSERT_GT(podpisy.size(), 50) << "the section and its quoted captions are found";
    const QSet<QString> teksty = tekstyProgramu();
    // a text the program fills in ("Lista plac za miesiąc %1") stands for each text it makes
    std::vector<QRegularExpression> wzory;
    const QRegularExpression miejsce(QStringLiteral("\\\\%\\d"));
    for (const QString& t : teksty)
        if (t.contains(QRegularExpression(QStringLiteral("%\\d"))) && t.size() > 8)
            wzory.emplace_back(QRegularExpression::anchoredPattern(
                QRegularExpression::escape(t).replace(miejsce, QStringLiteral("[^\"]+"))));
    const auto wypelniony = [&wzory](const QString& p) {
        return std::any_of(wzory.begin(), wzory.end(),
                           [&p](const QRegularExpression& w) { return w.match(p).hasMatch(); });
    };
    QStringList obce;
    for (const QString& p : podpisy)
        if (!teksty.contains(bezAkceleratorow(p)) && !wypelniony(bezAkceleratorow(p)) && !obce.contains(p))
            obce << p;
    EXPECT_TRUE(obce.isEmpty()) << "captions the program does not have:\n  \""
                                << obce.join(QStringLiteral("\"\n  \"")).toStdString() << "\"";
}

} // namespace
