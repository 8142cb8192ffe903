// The KEDU file: the choice word, the frame, the run with recorded writers, the DRA document
// and the character and value checks, all on the file's bytes.
#include "Dra.h"
#include "support/BezTypow.h"
#include "support/WindowTest.h"
#include "zus/PolaKEDU.h"
#include "zus/kedu/DokumentDRA.h"
#include "zus/kedu/EksportKEDU.h"
#include "zus/kedu/RaportyKEDU.h"
#include "core/DataEnvironment.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

namespace {

using namespace zus;
using testzus::kw;
using windowtest::control;

// Splits the bytes, read as Latin-1, at CR LF. The piece after the last CR LF must be empty, and
// takeLast drops it, so "a\r\nb\r\n" gives {"a", "b"} and empty bytes give an empty list.
QStringList Linie(const QByteArray& b)
{
    QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    EXPECT_EQ(QString(), l.takeLast()); // every line ends with CR LF
    return l;
}

QString sp(int n) { return QString(n, QLatin1Char(' ')); }

TEST(SlowoKEDU, EachPositionOfTheWordReadsAndWritesItsControl)
{
    struct Przypadek {
        const char* slowo;
        std::vector<int> zaznaczone;
        int zpa, zfa;
        const char* zapisane;
    };
    // Each case is a word as stored, the positions it must tick, the two codes it must give and
    // the word written back. In "000000230000000" the 2 and 3 at the seventh and eighth characters
    // are read as codes, not ticks, and the all-ones case lists 13 positions, every one but those
    // two.
    const Przypadek przypadki[] = {
        {"100000000000001", {ZUA, DRA}, 0, 0, "100000000000001"},
        {"000000230000000", {}, 2, 3, "000000230000000"},
        {"2000007A0000000", {}, 0, 0, "000000000000000"}, // 2 is no tick; 7 and a letter are code 0
        {"0101", {ZZA, ZCNA}, 0, 0, "010100000000000"},   // short word: the rest off
        {"", {}, 0, 0, "000000000000000"},
        {"111111111111111",
         {ZUA, ZZA, ZIUA, ZCNA, ZCZA, ZWUA, ZBA, ZAA, RCA, RNA, RZA, RSA, DRA},
         1,
         1,
         "111111111111111"},
    };
    for (const auto& p : przypadki) {
        const WyborKEDU w = WyborZeSlowa(QString::fromLatin1(p.slowo));
        // Positions run from 1 to 15; the two code positions are skipped here and checked through
        // KodZPA and KodZFA instead.
        for (int i = 1; i <= 15; ++i)
            if (i != ZPA && i != ZFA)
                EXPECT_EQ(std::count(p.zaznaczone.begin(), p.zaznaczone.end(), i) == 1, w.zaznaczony[std::size_t(i)])
                    << p.slowo << " position " << i;
        EXPECT_EQ(p.zpa, w.KodZPA) << p.slowo;
        EXPECT_EQ(p.zfa, w.KodZFA) << p.slowo;
        // Whatever was read, the word written back has fifteen characters: a short or empty word
        // is padded with zeros, and characters that are neither a tick nor a known code come back
        // as 0.
        EXPECT_EQ(QString::fromLatin1(p.zapisane), SlowoWyboru(w)) << p.slowo;
    }
    EXPECT_FALSE(WyborZeSlowa("000000000000000").CosWybrano());
    // The only non-zero character sits where the second case put the ZPA code, so a code alone,
    // without any tick, already counts as a choice.
    EXPECT_TRUE(WyborZeSlowa("000000100000000").CosWybrano());
}

class KEDUTest : public testzus::DraTest {
protected:
    void SetUp() override
    {
        DraTest::SetUp();
        ASSERT_TRUE(katalog.isValid());
        // The file the run writes lives in a temporary directory that is removed with the fixture,
        // so each test starts without it.
        sciezka = katalog.filePath("zus.kdu");
    }
    // An employee in both person tables; zwoln goes into PRACPR.Zwoln, which decides whether the
    // employee list below keeps him.
    void pracownik(int nr, const db::Value& zwoln = "N")
    {
        db().exec("INSERT INTO PRACDP (PRC_ID) VALUES (?)", {nr});
        db().exec("INSERT INTO PRACPR (PRC_ID, Zwoln) VALUES (?, ?)", {nr, zwoln});
    }
    // Reads the whole file the run wrote; a file that cannot be opened fails the test and gives
    // empty bytes.
    QByteArray plik()
    {
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Puts a file of one known line at the path, so a run that stops or is cancelled can be shown
    // to have left it untouched.
    void staryPlik()
    {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary\r\n");
    }
    static WyborKEDU wybor(std::initializer_list<int> pozycje)
    {
        WyborKEDU w;
        for (int p : pozycje)
            w.zaznaczony[std::size_t(p)] = true;
        return w;
    }
    // Queues the answer to the next month-and-year window: checks its title, types the month and
    // year and presses cmdDalej, so the run goes on with that month.
    void miesiacDialog(const QString& tytul, int mies, int rok)
    {
        dialogs.expectWindow(QStringLiteral("frmInputData"), [=](QDialog& w) {
            EXPECT_EQ(tytul, w.windowTitle());
            control<QLineEdit>(w, QStringLiteral("txtMies")).setText(QString::number(mies));
            control<QLineEdit>(w, QStringLiteral("txtRok")).setText(QString::number(rok));
            control<QPushButton>(w, QStringLiteral("cmdDalej")).click();
        });
    }

    QTemporaryDir katalog;
    QString sciezka;
    std::vector<QString> wywolania;
};

// The fourteen lines of a file with no document. Its first eleven, through the header's closing
// tag, and its last three, from the footer on, frame every file, which is why line counts below
// are written as 11 + ... + 3 and as 14 + ....
const char* const NaglowekIStopka[] = {
    "<!DOCTYPE KEDU PUBLIC '-//ZUS//DTD KEDU 1.0//PL' [",
    "<!ENTITY wersja '001.000'>",
    "<!ENTITY strona.kodowa 'ISO 8859-2'>]>",
    "<KEDU>",
    "<naglowek.KEDU>",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "                   ",
    "</naglowek.KEDU>",
    "<stopka.KEDU>",
    "</stopka.KEDU>",
    "</KEDU>",
};

// A file standing in a person's block of RCA, for the messages.
void wBlokuOsoby(zus::PlikKEDU& f)
{
    // Naming the document, the employee and the block is what puts "dokument ZUS RCA, blok DDORCA,
    // ... pracownik nr 7" into a stop inside it; Blok also writes the block's opening tag as a
    // line of its own.
    f.Dokument(QStringLiteral("RCA"));
    f.Pracownik(7);
    f.Blok(QStringLiteral("DDORCA"));
}

// One line written two ways, each into a file of its own standing alike (in a person's block
// or not): the same stop and the same bytes, and the second file goes on after its bytes
// were given out.
using Zapis = std::function<void(zus::PlikKEDU&)>;
// przez builds the line's text and hands it to Linia, wprost uses the direct writer; both files
// get the same date and empty payer data, so any difference comes from the writing alone.
void TeSameLinie(const Zapis& przez, const Zapis& wprost, bool wBloku)
{
    zus::PlikKEDU f1(zus::DanePlatnikaKEDU{}, QDate(2002, 4, 10)), f2(zus::DanePlatnikaKEDU{}, QDate(2002, 4, 10));
    QString blad1, blad2;
    for (auto [f, zapis, blad] : {std::tuple{&f1, &przez, &blad1}, std::tuple{&f2, &wprost, &blad2}}) {
        if (wBloku)
            wBlokuOsoby(*f);
        // A stop is kept as its message; a writer that goes through leaves the message empty, so
        // the two paths must also agree on whether they stop at all.
        try {
            (*zapis)(*f);
        } catch (const zus::BladKEDU& e) {
            *blad = e.detail();
        }
    }
    EXPECT_EQ(blad1, blad2);
    EXPECT_EQ(f1.Bajty(), f2.Bajty());
    f2.LiniaAscii("dalej");
    EXPECT_TRUE(f2.Bajty().endsWith("dalej\r\n"));
}

// The digit lines written straight into the bytes are the checked fields' lines: the same
// text, and a value that does not fit stops the run with the same message.
TEST(PlikKEDULinie, DigitLinesAreTheCheckedFieldsLinesAndStopTheRunTheSameWay)
{
    struct Przypadek {
        const char* kwota;
        int w;
        bool ujemna;
    };
    // Each case is an amount, a width in digits of the amount in grosze and whether a minus sign
    // is allowed: 12.34 fits four digits as 1234, while 123.45 needs five digits and -1 with no
    // sign allowed cannot be written, so both stop.
    for (const Przypadek& p : {Przypadek{"12.34", 4, false}, Przypadek{"0", 7, false}, Przypadek{"-1", 4, true},
                               Przypadek{"0.019", 3, false}, Przypadek{"123.45", 4, false}, Przypadek{"-1", 4, false},
                               Przypadek{"-10", 4, true}}) {
        SCOPED_TRACE(p.kwota);
        const Currency a = *Currency::parse(QString::fromLatin1(p.kwota));
        TeSameLinie([&](zus::PlikKEDU& f) { f.Linia(f.Kwota(a, p.w, p.ujemna)); },
                    [&](zus::PlikKEDU& f) { f.LiniaKwoty(a, p.w, p.ujemna); }, true);
    }
    for (const auto& [n, cyfry] :
         std::vector<std::pair<std::int64_t, int>>{{0, 3}, {7, 2}, {99, 2}, {100, 2}, {-1, 2}}) {
        SCOPED_TRACE(n);
        TeSameLinie([&](zus::PlikKEDU& f) { f.Linia(f.Liczba(1, 3) + f.Liczba(n, cyfry)); },
                    [&](zus::PlikKEDU& f) {
                        f.LiniaLiczb({{1, 3}, {n, cyfry}});
                    },
                    false);
    }
}

// The text fields written straight into the bytes are the fields' lines: the same bytes
// (Polish letters in ISO 8859-2, a control character as a blank, a text cut or padded to its
// width), and a character the code page lacks stops the run with the same message and
// leaves nothing of the line behind.
TEST(PlikKEDULinie, TextFieldLinesAreTheFieldsLinesAndStopTheRunTheSameWay)
{
    using Pola = std::vector<std::pair<QString, int>>;
    // Each case is the list of text fields of one line with their widths. The fourth case has four
    // fields and takes the switch's default branch, and its widths 0 and -1 try fields with no
    // room at all.
    const Pola przypadki[] = {
        {{QStringLiteral("ŚLĄZAK"), 31}},
        {{QStringLiteral("Wiśniewska-Żółkiewska-Łęczycka-Ćwik"), 31}}, // cut at its width
        {{QStringLiteral("a\tb\u007F\u0085c"), 8}},                    // control characters
        {{QString(), 4}, {QStringLiteral("X"), 1}, {QStringLiteral("abc"), 0}, {QStringLiteral("abc"), -1}},
        {{QStringLiteral("0110"), 4}, {QStringLiteral("0"), 1}, {QStringLiteral("ź"), 1}},
        {{QStringLiteral("abcd€"), 4}}, // what is cut off is not checked
        {{QStringLiteral("KOWAL€"), 31}},
        {{QStringLiteral("0110"), 4}, {QStringLiteral("\tę€"), 3}}, // in the second field
        {{QString::fromUtf16(u"ab\U0001F600"), 3}},                 // half a character left
        {{QString::fromUtf16(u"ab\U0001F600"), 4}},
    };
    for (const Pola& pola : przypadki) {
        SCOPED_TRACE(pola.front().first.toStdString());
        const auto pole = [&](std::size_t i) { return zus::PlikKEDU::PoleTekstu{pola[i].first, pola[i].second}; };
        TeSameLinie(
            [&](zus::PlikKEDU& f) {
                QString linia;
                for (const auto& [t, w] : pola)
                    linia += PoleKEDU(t, w);
                f.Linia(linia);
            },
            [&](zus::PlikKEDU& f) {
                // The direct path has one call per field count: LiniaPola for a single field,
                // LiniaPol for two to four.
                switch (pola.size()) {
                case 1:
                    f.LiniaPola(pola[0].first, pola[0].second);
                    break;
                case 2:
                    f.LiniaPol({pole(0), pole(1)});
                    break;
                case 3:
                    f.LiniaPol({pole(0), pole(1), pole(2)});
                    break;
                default:
                    f.LiniaPol({pole(0), pole(1), pole(2), pole(3)});
                }
            },
            true);
    }
    // the bytes and the messages of some cases as they are
    zus::PlikKEDU f(zus::DanePlatnikaKEDU{}, QDate(2002, 4, 10));
    // Three fields run together with no separator: "0110", "0" and one Polish letter, each at its
    // own width.
    f.LiniaPol({{QStringLiteral("0110"), 4}, {QStringLiteral("0"), 1}, {QStringLiteral("ź"), 1}});
    // Tab, DEL and U+0085 each become a blank, while the no-break space and the two letters stay
    // as characters; the eight characters are padded to nine.
    f.LiniaPola(QStringLiteral("a\tb\u007F\u0085\u00A0Łó"), 9); // control characters as blanks
    EXPECT_EQ(QByteArray("01100\xBC\r\na b  \xA0\xA3\xF3 \r\n"), f.Bajty());
    wBlokuOsoby(f);
    try {
        // The € in the second field stops the line. The expected bytes below show that the first
        // field "0110" was not left behind either, only the tag line that wBlokuOsoby wrote.
        f.LiniaPol({{QStringLiteral("0110"), 4}, {QStringLiteral("€"), 1}});
        ADD_FAILURE() << "no stop";
    } catch (const zus::BladKEDU& e) {
        // The block's tag counts as its first row, so the first line after it is row 2; the DRA
        // and RSA messages below count their rows the same way.
        EXPECT_EQ("Znaku \"€\" nie można zapisać w kodzie ISO 8859-2 (dokument ZUS RCA, blok DDORCA, wiersz 2, "
                  "pracownik nr 7). Plik nie został zapisany.",
                  e.detail());
    }
    EXPECT_EQ(QByteArray("01100\xBC\r\na b  \xA0\xA3\xF3 \r\n<DDORCA>\r\n"), f.Bajty());
}

TEST_F(KEDUTest, ARunWritingNothingLeavesTheHeaderAndFooterAndSaysTheFileIsEmpty)
{
    PisarzeKEDU p;
    // The writer is set, but the test expects it never to run; with nothing written the run ends
    // as Pusty after the empty-file message.
    p.ZBA = [&](PlikKEDU&, const std::vector<int>&) { wywolania.push_back("ZBA"); };
    dialogs
        .expectMessage("Nie znaleziono danych do wygenerowania wybranych deklaracji. Wygenerowany został pusty plik.")
        .withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(WynikKEDU::Pusty, StworzPlik(ctx, wybor({ZBA}), sciezka, p));
    QStringList oczekiwane;
    for (const char* l : NaglowekIStopka)
        oczekiwane << QString::fromLatin1(l);
    EXPECT_EQ(oczekiwane, Linie(plik()));
    EXPECT_TRUE(wywolania.empty());
}

TEST_F(KEDUTest, ThePayerBlockWritesTheSettingsInTheirFields)
{
    // The settings fill the payer block: index 6 is written without its dashes, index 7 padded to
    // fourteen characters and index 2 to thirty-one; fields with no setting are blanks or zeros of
    // their width.
    ctx.stale.DaneFirmy[6] = "526-000-12-46";
    ctx.stale.DaneFirmy[7] = "012345678";
    ctx.stale.DaneFirmy[2] = "WELMAR";
    PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
    f.BlokDIPL();
    EXPECT_EQ((QStringList{"<DIPL>", "5260001246", "012345678" + sp(5), sp(11), sp(1), sp(9), "WELMAR" + sp(25), sp(31),
                           sp(22), sp(8), "0000000000000000", "0000000000000000", "00", "</DIPL>"}),
              Linie(f.Bajty()));
}

TEST_F(KEDUTest, TheListOfEmployeesSkipsTheDismissedAndThoseWithoutAFlag)
{
    // Zwoln is compared without regard to case: "t" drops employee 3, "n" keeps employee 2 as "N"
    // does, and a NULL flag drops employee 4; the rest come in number order.
    pracownik(3, "t");
    pracownik(1);
    pracownik(2, "n");
    pracownik(4, db::null);
    EXPECT_EQ((std::vector<int>{1, 2}), ListaPracownikowKEDU(db()));
}

TEST_F(KEDUTest, TheRunCallsTheWritersInOrderPerPersonFamilyCodeAndAccounts)
{
    pracownik(1);
    pracownik(2);
    pracownik(3, "T");
    // Each row is person, member and code. Person 3 is dismissed and the code-0 row is left out,
    // so person 1 gets one ZCNA call per code: members 1 and 3 under code 1, member 2 under code
    // 2.
    for (auto [prc, rod, kod] : {std::tuple{1, 1, 1}, {1, 2, 2}, {1, 3, 1}, {2, 1, 1}, {3, 1, 1}, {2, 2, 0}})
        db().exec("INSERT INTO RODZINA (PRC_ID, ROD_ID, zcna) VALUES (?, ?, ?)", {prc, rod, kod});
    // Accounts 1 and 3 carry a non-zero zba and account 2 has 0; the ZBA writer gets 1 and 3 in a
    // single call.
    for (auto [nr, zba] : {std::pair{3, 1}, {2, 0}, {1, 2}})
        db().exec("INSERT INTO KONTA (NR, zba) VALUES (?, ?)", {nr, zba});
    PisarzeKEDU p;
    const auto osoba = [&](const char* t) {
        return [&, t](PlikKEDU& f, int n) {
            wywolania.push_back(QStringLiteral("%1(%2)").arg(t).arg(n));
            // Only ZUA and ZZA open documents. Four such calls on the fourteen-line frame give 14
            // + 4 * 17 lines, so one empty document adds seventeen.
            f.DokumentKEDU(t, [] {});
        };
    };
    p.ZUA = osoba("ZUA");
    p.ZZA = osoba("ZZA");
    p.ZCNA = [&](PlikKEDU&, int n, const std::vector<int>& rod) {
        QStringList r;
        for (int i : rod)
            r << QString::number(i);
        wywolania.push_back(QStringLiteral("ZCNA(%1: %2)").arg(n).arg(r.join(',')));
    };
    p.ZBA = [&](PlikKEDU&, const std::vector<int>& konta) {
        wywolania.push_back(QStringLiteral("ZBA(%1,%2)").arg(konta.at(0)).arg(konta.at(1)));
    };
    // Answering Yes takes every listed employee, here persons 1 and 2.
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    dialogs.expectMessage("Plik został wygenerowany.").withIcon(ui::Icon::Information);
    EXPECT_EQ(WynikKEDU::Zapisany, StworzPlik(ctx, wybor({ZUA, ZZA, ZCNA, ZBA}), sciezka, p));
    EXPECT_EQ((std::vector<QString>{"ZUA(1)", "ZUA(2)", "ZZA(1)", "ZZA(2)", "ZCNA(1: 1,3)", "ZCNA(1: 2)", "ZCNA(2: 1)",
                                    "ZBA(1,3)"}),
              wywolania);
    EXPECT_EQ(14 + 4 * 17, Linie(plik()).size());
}

TEST_F(KEDUTest, ACancelledPickerAfterAgreeingToOverwriteLeavesTheFileAsItWas)
{
    pracownik(1);
    staryPlik();
    PisarzeKEDU p;
    p.ZUA = [&](PlikKEDU&, int) { wywolania.push_back("ZUA"); };
    dialogs.expectSaveFile(sciezka);
    // The overwrite question is answered Yes, and No to the question about all employees opens the
    // picker, whose cancel ends the run as Przerwany before anything is written.
    dialogs.expectMessage("Podany plik już istnieje. Czy zmienić istniejący plik ?", ui::Answer::Yes);
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", false);
    dialogs.expectWindow(QStringLiteral("frmWybPr"),
                         [](QDialog& w) { control<QPushButton>(w, QStringLiteral("cmdAnuluj")).click(); });
    EXPECT_EQ(WynikKEDU::Przerwany, PrzygotujKEDU(ctx, wybor({ZUA}), p));
    EXPECT_EQ("stary\r\n", plik());
    EXPECT_TRUE(wywolania.empty());
    EXPECT_FALSE(dialogs.lastSaveConfirmsOverwrite()) << "the file dialog leaves the question to the run";
}

TEST_F(KEDUTest, TheReportIdentifierIsProposedRefusedWhenEmptyAndCancelSkipsTheReport)
{
    PisarzeKEDU p;
    // prcId is 0 when every employee was chosen, as the expected "RCA(0, ...)" shows.
    p.RCA = [&](PlikKEDU&, const RaportKEDU& r) {
        wywolania.push_back(
            QStringLiteral("RCA(%1, %2.%3, %4)").arg(r.prcId).arg(r.mies).arg(r.rok).arg(r.identyfikator));
    };
    p.RSA = [&](PlikKEDU&, const RaportKEDU&) { wywolania.push_back("RSA"); };
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    miesiacDialog("Formularz ZUS RCA na:", 12, 2001);
    // An identifier of only blanks is refused with a message, and the question is asked again; the
    // default offered is 01122001.
    dialogs.expectInput("Proszę podać identyfikator raportu ZUS RCA", QStringLiteral("  "))
        .withDefault(QStringLiteral("01122001"));
    dialogs.expectMessage("Identyfikator raportu nie może być pusty.").withIcon(ui::Icon::Exclamation);
    dialogs.expectInput("Proszę podać identyfikator raportu ZUS RCA", QStringLiteral("02122001"));
    miesiacDialog("Formularz ZUS RSA na:", 12, 2001);
    // Cancelling the RSA identifier skips RSA: its writer is never called, and since the RCA
    // writer writes nothing the file is reported empty.
    dialogs.expectInput("Proszę podać identyfikator raportu ZUS RSA", std::nullopt);
    dialogs.expectMessage(
        "Nie znaleziono danych do wygenerowania wybranych deklaracji. Wygenerowany został pusty plik.");
    StworzPlik(ctx, wybor({RCA, RSA}), sciezka, p);
    EXPECT_EQ((std::vector<QString>{"RCA(0, 12.2001, 02122001)"}), wywolania);
}

TEST_F(KEDUTest, ACancelledContractPeriodSkipsRZAWithoutAskingItsMonth)
{
    PisarzeKEDU p;
    p.RZA = [&](PlikKEDU&, const RaportKEDU&) { wywolania.push_back("RZA"); };
    p.DRA = [&](PlikKEDU&, const QString&, const QString&) { wywolania.push_back("DRA"); };
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    // Cancelling the contract-period window leaves RZA out with a message and no month question
    // for it; the DRA month is still asked.
    dialogs.expectWindow(QStringLiteral("frmInputData"),
                         [](QDialog& w) { control<QPushButton>(w, QStringLiteral("cmdAnuluj")).click(); });
    dialogs.expectMessage("Nie podano okresu wypłaty umów zlecenia. Raport ZUS RZA nie zostanie przygotowany.");
    miesiacDialog("Deklaracja DRA na:", 3, 2002);
    dialogs.expectMessage(
        "Nie znaleziono danych do wygenerowania wybranych deklaracji. Wygenerowany został pusty plik.");
    StworzPlik(ctx, wybor({RZA, DRA}), sciezka, p);
    EXPECT_TRUE(wywolania.empty());
}

TEST_F(KEDUTest, TheNextExportsDateDialogOpensWithTheMonthAndYearLastEntered)
{
    PisarzeKEDU p;
    std::vector<QString> miesiace;
    p.DRA = [&](PlikKEDU&, const QString& rokMies, const QString&) { miesiace.push_back(rokMies); };
    db().exec("INSERT INTO ZUS (ROKMIES, ID_DEKL, kedu) VALUES ('200111', '01', 'T')");
    miesiacDialog("Deklaracja DRA na:", 11, 2001);
    dialogs.expectMessage(
        "Nie znaleziono danych do wygenerowania wybranych deklaracji. Wygenerowany został pusty plik.");
    StworzPlik(ctx, wybor({DRA}), sciezka, p);

    // The second run's window is not filled in: it must already show 11 and 2001 from the first
    // run, and pressing cmdDalej takes that month again.
    dialogs.expectWindow(QStringLiteral("frmInputData"), [](QDialog& w) {
        EXPECT_EQ("11", control<QLineEdit>(w, QStringLiteral("txtMies")).text());
        EXPECT_EQ("2001", control<QLineEdit>(w, QStringLiteral("txtRok")).text());
        control<QPushButton>(w, QStringLiteral("cmdDalej")).click();
    });
    dialogs.expectMessage(
        "Nie znaleziono danych do wygenerowania wybranych deklaracji. Wygenerowany został pusty plik.");
    StworzPlik(ctx, wybor({DRA}), sciezka, p);
    EXPECT_EQ((std::vector<QString>{"200111", "200111"}), miesiace);
}

TEST_F(KEDUTest, PolishLettersAreWrittenInIsoAndACharacterItLacksStopsTheRun)
{
    PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
    // The six letters are padded with blanks to 31, and each of the two Polish letters takes one
    // byte.
    f.Linia(PoleKEDU(QStringLiteral("ŚLĄZAK"), 31));
    EXPECT_EQ(QByteArray("\xA6\x4C\xA1\x5A\x41\x4B") + QByteArray(25, ' ') + "\r\n", f.Bajty());
    f.Linia(QStringLiteral("a\tb"));
    EXPECT_TRUE(f.Bajty().endsWith("a b\r\n"));

    staryPlik();
    PisarzeKEDU p;
    // The writer stops on € inside an RCA document for employee 7, and the run must end as Blad
    // with the earlier file unchanged.
    p.RCA = [&](PlikKEDU& plik, const RaportKEDU&) {
        plik.DokumentKEDU("RCA", [&] {
            plik.Pracownik(7);
            plik.Blok("DDORCA");
            plik.Linia(QStringLiteral("KOWAL€"));
        });
    };
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    miesiacDialog("Formularz ZUS RCA na:", 3, 2002);
    dialogs.expectInput("Proszę podać identyfikator raportu ZUS RCA", QStringLiteral("01032002"));
    dialogs.expectMessage("Znaku \"€\" nie można zapisać w kodzie ISO 8859-2 (dokument ZUS RCA, blok DDORCA, wiersz 2, "
                          "pracownik nr 7). Plik nie został zapisany.");
    EXPECT_EQ(WynikKEDU::Blad, StworzPlik(ctx, wybor({RCA}), sciezka, p));
    EXPECT_EQ("stary\r\n", plik());
}

TEST_F(KEDUTest, AnUnwritableFileIsReportedAndWritersChangesAreNotApplied)
{
    pracownik(1);
    PisarzeKEDU p;
    p.ZUA = [&](PlikKEDU& f, int) {
        f.DokumentKEDU("ZUA", [] {});
        // Work queued through PoZapisie reaches the database only after the file is saved. The
        // first run cannot write into a directory that does not exist, so Zwoln stays "N"; the
        // second run saves, and the update applies.
        f.PoZapisie([](db::Database& d) { d.exec("UPDATE PRACPR SET Zwoln = 'T'"); });
    };
    const QString zla = katalog.filePath("brak/zus.kdu");
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    dialogs.expectMessage("Nie można zapisać pliku " + zla + ".");
    EXPECT_EQ(WynikKEDU::Blad, StworzPlik(ctx, wybor({ZUA}), zla, p));
    EXPECT_EQ("N", db().scalar("SELECT Zwoln FROM PRACPR").toText());

    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    dialogs.expectMessage("Plik został wygenerowany.");
    EXPECT_EQ(WynikKEDU::Zapisany, StworzPlik(ctx, wybor({ZUA}), sciezka, p));
    EXPECT_EQ("T", db().scalar("SELECT Zwoln FROM PRACPR").toText());
}

class DokumentDRATest : public KEDUTest {
protected:
    void SetUp() override
    {
        KEDUTest::SetUp();
        // One declaration for March 2002 with id 01, marked for the file. The six contributions
        // 292.80, 292.80, 195.00, 195.00, 73.50 and 48.60 add to 1097.70, which the totals below
        // build on.
        db().exec("INSERT INTO ZUS (ROKMIES, ID_DEKL, mies_tyt, rok_tyt, termin, il_ub, sr_il_ub, zpchr, fw_stopa, "
                  "Feprc, Feprd, Frprc, Frprd, FcPrc, fwprd, WypFc, ubzdrprd, fp_skl, fgsp_skl, kedu) VALUES "
                  "('200203', '01', '03', '2002', 3, 7, 12.5, 't', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'T')",
                  {kw("1.93"), kw("292.80"), kw("292.80"), kw("195.00"), kw("195.00"), kw("73.50"), kw("48.60"),
                   kw("120.00"), kw("232.50"), kw("73.50"), kw("4.50")});
    }
    QStringList dra()
    {
        PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
        DokumentDRA(f, db(), "200203", "01");
        EXPECT_EQ(1, f.LiczbaDokumentowKEDU);
        return Linie(f.Bajty());
    }
    static QStringList blok(const QStringList& l, const QString& tag)
    {
        // The lines between the first opening tag and the first closing tag, the tags left out.
        const qsizetype od = l.indexOf("<" + tag + ">");
        return l.mid(od + 1, l.indexOf("</" + tag + ">") - od - 1);
    }
};

TEST_F(DokumentDRATest, TheDeclarationsBlocksCarryItsFieldsAndTotals)
{
    const QStringList l = dra();
    // One declaration takes 126 lines, the figure the run test below multiplies by the number of
    // declarations.
    ASSERT_EQ(126, l.size());
    EXPECT_EQ("<ZUSDRA.DP>", l[0]);
    EXPECT_EQ("<ZUSDRA>", l[12]);
    // DADRA starts with termin (3) and the declaration number built from ID_DEKL, mies_tyt and
    // rok_tyt: 01, 03 and 2002 give 01032002.
    EXPECT_EQ((QStringList{"3", "01032002", sp(8), sp(6), sp(12)}), blok(l, "DADRA"));
    // INN7 holds il_ub 7 in six digits, sr_il_ub 12.5 as 00001250, "X" for zpchr 't' and fw_stopa
    // 1.93 as 193.
    EXPECT_EQ((QStringList{"000007", "00001250", "X", "193"}), blok(l, "INN7"));
    const QStringList zsdrai = blok(l, "ZSDRAI");
    // The first ZSDRAI value is 585.60, the two 292.80 amounts together; entry 31 is the 1097.70
    // of all six contributions.
    EXPECT_EQ("0000058560", zsdrai[0]);
    EXPECT_EQ("00000109770", zsdrai[31]);
    // RIVDRA's second value is 1097.70 less WypFc 120.00, which gives 977.70.
    EXPECT_EQ((QStringList{"00000000000", "00000097770"}), blok(l, "RIVDRA"));
    EXPECT_EQ("00000023250", blok(l, "ZSDRA")[3]);
    // LSKD is 977.70 plus ubzdrprd 232.50, fp_skl 73.50 and fgsp_skl 4.50, which gives 1288.20.
    EXPECT_EQ((QStringList{"000000128820"}), blok(l, "LSKD"));
    // The eighth OPLS line is the date the file was made with, 15 May 2002.
    EXPECT_EQ("15052002", blok(l, "OPLS")[7]);
}

TEST_F(DokumentDRATest, ANegativeAmountToPayKeepsItsSignAndTheAverageIsExact)
{
    db().exec("UPDATE ZUS SET WypFc = ?, sr_il_ub = 12.3", {kw("2000.00")});
    const QStringList l = dra();
    // WypFc 2000.00 turns the total negative: 1097.70 - 2000.00 + 232.50 + 73.50 + 4.50 = -591.80,
    // written with the minus after the leading zeros.
    EXPECT_EQ((QStringList{"000000-59180"}), blok(l, "LSKD"));
    // 12.3 must come out as exactly 00001230, not one less.
    EXPECT_EQ("00001230", blok(l, "INN7")[1]);
}

TEST_F(DokumentDRATest, AValueThatDoesNotFitItsFieldStopsTheDeclaration)
{
    struct Przypadek {
        const char* kolumna;
        db::Value wartosc;
        QString komunikat;
    };
    // fw_stopa 10.00 is 1000, one digit more than its three-digit row holds; Feprc may not be
    // negative; il_ub 1000000 has seven digits for a six-digit row. "deklaracja 20020301" is
    // ROKMIES followed by ID_DEKL.
    const Przypadek przypadki[] = {
        {"fw_stopa", kw("10.00"),
         "Wartość 1000 nie mieści się w polu: dokument ZUS DRA, blok INN7, wiersz 5 (deklaracja "
         "20020301). Plik nie został zapisany."},
        {"Feprc", kw("-1"),
         "Wartość -1 nie mieści się w polu: dokument ZUS DRA, blok ZSDRAI, wiersz 5 (deklaracja "
         "20020301). Plik nie został zapisany."},
        {"il_ub", 1000000,
         "Wartość 1000000 nie mieści się w polu: dokument ZUS DRA, blok INN7, wiersz 2 "
         "(deklaracja 20020301). Plik nie został zapisany."},
    };
    for (const auto& p : przypadki) {
        // Each case runs in a transaction that is rolled back at its end, so every case starts
        // from the row SetUp stored.
        db().runControl(QStringLiteral("BEGIN"));
        db().exec(QStringLiteral("UPDATE ZUS SET %1 = ?").arg(QString::fromLatin1(p.kolumna)), {p.wartosc});
        PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
        try {
            DokumentDRA(f, db(), "200203", "01");
            ADD_FAILURE() << p.kolumna;
        } catch (const BladKEDU& e) {
            EXPECT_EQ(p.komunikat, e.detail());
        }
        db().runControl(QStringLiteral("ROLLBACK"));
    }
}

TEST_F(DokumentDRATest, ASettlementPeriodThatIsNoWholeMonthOrYearStopsTheRunAndKeepsThePreviousFile)
{
    struct Przypadek {
        const char* kolumna;
        db::Value tekst;
        const char* pokazany;
    };
    // Each is refused for the DADRA row: empty, NULL, zero, 13, a letter O in place of a zero, a
    // comma fraction and exponent notation. The NULL month is shown as "" like the empty text.
    const Przypadek przypadki[] = {
        {"mies_tyt", "", "\"\""},       {"mies_tyt", db::Value(), "\"\""}, {"mies_tyt", "0", "\"0\""},
        {"mies_tyt", "13", "\"13\""},   {"mies_tyt", "1O", "\"1O\""},      {"mies_tyt", "3,5", "\"3,5\""},
        {"rok_tyt", "", "\"\""},        {"rok_tyt", "0", "\"0\""},         {"rok_tyt", "13", "\"13\""},
        {"rok_tyt", "1O", "\"1O\""},    {"rok_tyt", "2OO2", "\"2OO2\""},   {"rok_tyt", "3,5", "\"3,5\""},
        {"mies_tyt", "1e1", "\"1e1\""}, {"mies_tyt", "3E0", "\"3E0\""},    {"rok_tyt", "2e3", "\"2e3\""},
    };
    // Written once before the loop; since every case must stop, the same old file has to survive
    // each run.
    staryPlik();
    for (const auto& p : przypadki) {
        db().runControl(QStringLiteral("BEGIN"));
        db().exec(QStringLiteral("UPDATE ZUS SET %1 = ?").arg(QString::fromLatin1(p.kolumna)), {p.tekst});
        miesiacDialog("Deklaracja DRA na:", 3, 2002);
        dialogs.expectMessage(QStringLiteral("Wartość ") + QString::fromLatin1(p.pokazany)
                              + " nie mieści się w polu: dokument ZUS DRA, blok DADRA, wiersz 3 (deklaracja "
                                "20020301). Plik nie został zapisany.");
        // PisarzeProgramu gives the run the program's own writers, so the stop comes from the real
        // DRA document.
        EXPECT_EQ(WynikKEDU::Blad, StworzPlik(ctx, wybor({DRA}), sciezka, PisarzeProgramu(ctx)))
            << p.kolumna << " " << p.pokazany;
        EXPECT_EQ(QByteArray("stary\r\n"), plik()) << p.kolumna << " " << p.pokazany;
        db().runControl(QStringLiteral("ROLLBACK"));
    }
}

TEST_F(DokumentDRATest, AWholePeriodTypedWithAZeroOrAsAWholeNumberIsWrittenAndNoDeadlineIsZero)
{
    // A month typed as 3,0 and a year with a leading blank are whole numbers and are accepted; a
    // NULL termin is written as 0.
    db().exec("UPDATE ZUS SET mies_tyt = '3,0', rok_tyt = ' 2002', termin = NULL");
    EXPECT_EQ((QStringList{"0", "01032002", sp(8), sp(6), sp(12)}), blok(dra(), "DADRA"));
}

TEST_F(DokumentDRATest, TheRunWritesTheMonthsDeclarationsMarkedForTheFile)
{
    // Declaration 02 is not marked (kedu 'N') and is left out; 03 is marked with a lower-case 't'
    // and is written.
    db().exec("INSERT INTO ZUS (ROKMIES, ID_DEKL, mies_tyt, rok_tyt, kedu) VALUES ('200203', '02', '03', '2002', 'N'), "
              "('200203', '03', '03', '2002', 't')");
    ctx.stale.DaneFirmy[2] = "WELMAR";
    miesiacDialog("Deklaracja DRA na:", 3, 2002);
    dialogs.expectMessage("Plik został wygenerowany.");
    StworzPlik(ctx, wybor({DRA}), sciezka, PisarzeProgramu(ctx));
    const QStringList l = Linie(plik());
    // Eleven frame lines before, two declarations of 126 lines, three lines after; the DADRA
    // number lies 15 lines into each declaration.
    EXPECT_EQ(11 + 2 * 126 + 3, l.size());
    EXPECT_EQ("01032002", l[11 + 15]);
    EXPECT_EQ("03032002", l[11 + 126 + 15]);
}

class RaportyTest : public KEDUTest {
protected:
    void SetUp() override
    {
        KEDUTest::SetUp();
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(db());
        ctx.skladniki = {};
        for (int i = 1; i <= 30; ++i)
            ctx.skladniki.KodZusSp[std::size_t(i)] = QString::number(i + 10);
        ctx.skladniki.AktSp[1] = ctx.skladniki.ZusSp[1] = ctx.skladniki.UbzdrSp[1] = true;
        miesiac(2002, 3);
    }
    // Employee 7, KOWALSKI JAN, with his record; `pesel`, `nip`, series and number as given.
    void osoba(int nr, const char* pesel = "72010112345", const char* nip = "", const char* ser = "",
               const char* numer = "")
    {
        db().exec("INSERT INTO PRACDP (PRC_ID, pesel, Nip, dowod_ser, dowod_nr) VALUES (?, ?, ?, ?, ?)",
                  {nr, pesel, nip, ser, numer});
        db().exec("INSERT INTO PRACPR (PRC_ID, Zwoln, etat, etat2) VALUES (?, 'N', 1, 1)", {nr});
        // kod_tyt_ub '0110', emer_rent '0' and st_niespr '0' come out together in RCA as 011000.
        db().exec("INSERT INTO PRACZUS (PRC_ID, kod_tyt_ub, emer_rent, st_niespr) VALUES (?, '0110', '0', '0')", {nr});
    }
    // His row on list `lista` of March 2002: component 1 3000.00 and the contributions.
    void place(int nr, const char* lista, const char* naz = "KOWALSKI", const char* imie = "JAN")
    {
        const QString ym = QStringLiteral("200203");
        db().exec("INSERT INTO PLA" + ym + " (PRC_ID, LISTA, Naz, Imie) VALUES (?, ?, ?, ?)", {nr, lista, naz, imie});
        db().exec(
            "INSERT INTO PLB" + ym
                + " (PRC_ID, LISTA, Feprc, Frprc, FcPrc, Ubzdr, Feprd, Frprd, fwprd) VALUES (?, ?, ?, ?, ?, ?, ?, "
                  "?, ?)",
            {nr, lista, kw("292.80"), kw("195.00"), kw("73.50"), kw("189.00"), kw("292.80"), kw("195.00"),
             kw("48.60")});
        // With the PLB amounts above, each list row carries 3000.00 gross, whose contributions and
        // health add to 1286.70.
        db().exec("INSERT INTO PLS" + ym + " (PRC_ID, LISTA, SP_1) VALUES (?, ?, ?)", {nr, lista, kw("3000.00")});
        db().exec("INSERT INTO PLD" + ym + " (PRC_ID, LISTA) VALUES (?, ?)", {nr, lista});
    }
    QStringList raport(bool rna, int prc = 0)
    {
        PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
        RaportKEDU r{prc, 3, 2002, "01032002"};
        rna ? DokumentRNA(ctx, f, r) : DokumentRCA(ctx, f, r);
        EXPECT_EQ(1, f.LiczbaDokumentowKEDU);
        return Linie(f.Bajty());
    }
    static QStringList blok(const QStringList& l, const QString& tag, int ktory = 0)
    {
        // Searching again from one past the previous find reaches the ktory-th opening tag, 0
        // being the first; when there is none, the block is empty.
        qsizetype od = -1;
        for (int i = 0; i <= ktory; ++i)
            od = l.indexOf("<" + tag + ">", od + 1);
        if (od < 0)
            return {};
        return l.mid(od + 1, l.indexOf("</" + tag + ">", od) - od - 1);
    }
};

TEST_F(RaportyTest, ThePersonSectionOfRCAWritesTheIdentityBasesAndContributions)
{
    osoba(7);
    place(7, "A");
    const QStringList l = raport(false);
    EXPECT_EQ(70, l.size());
    // The surname is 31 wide and the first name 22. "00243870" is 3000.00 less the employee's
    // 292.80, 195.00 and 73.50, and "00128670" adds all seven contribution amounts, health
    // included.
    const QStringList oczekiwane = {"KOWALSKI" + sp(23),
                                    "JAN" + sp(19),
                                    "P",
                                    "72010112345",
                                    "011000",
                                    " ",
                                    "001001",
                                    "00300000",
                                    "00300000",
                                    "00243870",
                                    "0029280",
                                    "0019500",
                                    "0007350",
                                    "0018900",
                                    "0029280",
                                    "0019500",
                                    "0004860",
                                    "0000000",
                                    "00128670",
                                    "00",
                                    "0000000",
                                    "0000000",
                                    "00",
                                    "0000000",
                                    "00000000",
                                    "0000000000000000",
                                    "0000000000000000",
                                    "00"};
    EXPECT_EQ(oczekiwane, blok(l, "DDORCA"));
    EXPECT_EQ((QStringList{"01032002", "00001", "000000000", sp(9)}), blok(l, "DORCA"));
    EXPECT_EQ((QStringList{"15052002"}), blok(l, "OPLR"));
}

TEST_F(RaportyTest, TheIdentifierIsTheFirstOfPeselNipAndIdentityCardThatIsNotBlank)
{
    struct Przypadek {
        const char *pesel, *nip, *ser, *nr, *typ, *id;
    };
    // Each case is PESEL, NIP, identity-card series and number, then the expected type letter and
    // identifier. The NIP loses its dashes, series and number are joined, each is padded to 11,
    // and a PESEL of only blanks counts as none.
    const Przypadek przypadki[] = {
        {"72010112345", "123-456-78-90", "", "", "P", "72010112345"},
        {"", "123-456-78-90", "", "", "N", "1234567890 "},
        {"   ", "", "AB", "123456", "1", "AB123456   "},
        {"", "", "", "", " ", "           "},
    };
    int nr = 1;
    for (const auto& p : przypadki) {
        osoba(nr, p.pesel, p.nip, p.ser, p.nr);
        PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
        const DaneOsobKEDU dane(db(), {nr}, false);
        IdentyfikacjaUbezpieczonego(f, dane(nr++), "A", "B");
        const QStringList l = Linie(f.Bajty());
        EXPECT_EQ(QString::fromLatin1(p.typ), l[2]) << p.pesel << p.nip;
        EXPECT_EQ(QString::fromLatin1(p.id), l[3]) << p.pesel << p.nip;
    }
}

// The employees' tables rebuilt untyped by another program, the numbers stored as reals (7.0):
// one person's report reads his rows of the three tables.
TEST_F(RaportyTest, OnePersonWhoseNumberIsStoredAsARealIsReadFromHisRows)
{
    osoba(7, "72010112345");
    // The PRC_ID columns are rebuilt so that the number is stored as a real, 7.0, and the reader
    // must still match it to 7.
    for (const char* t : {"PRACDP", "PRACPR", "PRACZUS"})
        testdb::przebudujBezTypow(db(), t, {"PRC_ID"}, "@ * 1.0");
    const DaneOsobKEDU dane(db(), {7}, true);
    EXPECT_EQ(u"72010112345", dane(7).pesel);
    EXPECT_EQ(u"0110", dane(7).kodTytUb);
    EXPECT_EQ(1, dane(7).etat);
}

TEST_F(RaportyTest, APersonOnTwoListsIsNamedFromTheFirstAndSummedOverBoth)
{
    osoba(1);
    place(1, "B", "NOWAK", "ADAM");
    // List B is inserted first, yet the name comes from list A, so "first" goes by list order. The
    // bases and contributions of both lists add up: 6000.00 and 585.60.
    place(1, "A");
    const QStringList d = blok(raport(false), "DDORCA");
    EXPECT_EQ("KOWALSKI" + sp(23), d[0]);
    EXPECT_EQ("00600000", d[7]);
    EXPECT_EQ("0058560", d[10]);
}

TEST_F(RaportyTest, APersonWithoutRowsOrAMissingMonthGetsAMessageAndNoBlock)
{
    osoba(7);
    osoba(8);
    place(8, "A");
    dialogs.expectMessage("Nie odnaleziono osoby o numerze 7 na liscie plac !").withIcon(ui::Icon::Exclamation);
    const QStringList l = raport(false, 7);
    // A document with no person block has 40 lines, 30 fewer than the 70 above: the 28 DDORCA
    // lines plus their two tags.
    EXPECT_EQ(40, l.size());
    EXPECT_TRUE(blok(l, "DDORCA").isEmpty());

    PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
    // A month with no payroll gets its own message and again only the 40-line document.
    dialogs.expectMessage("Nie odnaleziono miesiąca 4.2002").withIcon(ui::Icon::Exclamation);
    DokumentRCA(ctx, f, RaportKEDU{8, 4, 2002, "01042002"});
    EXPECT_EQ(40, Linie(f.Bajty()).size());
}

TEST_F(RaportyTest, RNAWritesAtMostTenComponentEntriesAndTheirTotal)
{
    osoba(7);
    place(7, "A");
    // Components 2 to 12 become active at 10.00 each; together with component 1 that is eleven,
    // one more than the ten entries hold.
    for (int i = 2; i <= 12; ++i) {
        ctx.skladniki.AktSp[std::size_t(i)] = true;
        db().exec(QStringLiteral("UPDATE PLS200203 SET SP_%1 = ?").arg(i), {kw("10.00")});
    }
    db().exec("UPDATE PLD200203 SET SOD_1 = ?, SDO_1 = ?", {QDate(2002, 3, 1), QDate(2002, 3, 31)});
    QStringList d = blok(raport(true), "DDORNA");
    ASSERT_EQ(71, d.size()); // 73 with the tags
    EXPECT_EQ((QStringList{"11", "01032002", "31032002", "00300000"}), d.mid(27, 4));
    // Entry 10, 36 lines on, is component 10 with code 20 and no dates; components 11 and 12 get
    // no entry and stay out of the total.
    EXPECT_EQ((QStringList{"20", sp(8), sp(8), "00001000"}), d.mid(27 + 36, 4));
    EXPECT_EQ("000309000", d[67]); // 3000.00 + 9 x 10.00

    for (int i = 4; i <= 12; ++i)
        ctx.skladniki.AktSp[std::size_t(i)] = false;
    d = blok(raport(true), "DDORNA");
    ASSERT_EQ(71, d.size());
    // With only components 1 to 3 active, entry 3 has code 13 and entry 4 is blank throughout; the
    // total is 3000.00 + 2 x 10.00.
    EXPECT_EQ("13", d[27 + 8]);
    EXPECT_EQ((QStringList{"  ", sp(8), sp(8), sp(8)}), d.mid(27 + 12, 4));
    EXPECT_EQ("000302000", d[67]);
}

TEST_F(RaportyTest, RZAAddsEachRowsGrossLessContributionsAndTheContractsPaidInThePeriod)
{
    osoba(7);
    osoba(8);
    place(7, "A");
    place(7, "B");
    // List A is 3000.00 gross less 561.30, giving 2438.70; list B is 100.00 less 150.00, giving
    // -50.00. Together they make 2388.70, and health 10.00 + 1.00 makes 11.00.
    db().exec("UPDATE PLA200203 SET Brutto = ? WHERE LISTA = 'A'", {kw("3000.00")});
    db().exec("UPDATE PLB200203 SET Feprc = ?, Frprc = 0, FcPrc = 0, Ubzdr = ? WHERE LISTA = 'A'",
              {kw("561.30"), kw("10.00")});
    db().exec("UPDATE PLA200203 SET Brutto = ? WHERE LISTA = 'B'", {kw("100.00")});
    db().exec("UPDATE PLB200203 SET Feprc = ?, Frprc = 0, FcPrc = 0, Ubzdr = ? WHERE LISTA = 'B'",
              {kw("150.00"), kw("1.00")});
    RaportKEDU r{7, 3, 2002, "01032002"};
    r.umowyOd = QDate(2002, 3, 1);
    r.umowyDo = QDate(2002, 3, 31);
    const auto rza = [&] {
        PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
        DokumentRZA(ctx, f, r);
        return blok(Linie(f.Bajty()), "DDORZA");
    };
    QStringList d = rza();
    ASSERT_EQ(10, d.size());
    EXPECT_EQ((QStringList{"00238870", "0001100"}), d.mid(5, 2));

    int id = 1;
    // Only person 7's contracts paid from 1 to 31 March count. Two of 100.00 less 10.00 add 180.00
    // to reach 2568.70, and their 5.00 health each brings that total to 21.00.
    for (auto [prc, dzien] :
         {std::pair{7, QDate(2002, 3, 1)}, {7, QDate(2002, 3, 31)}, {7, QDate(2002, 4, 1)}, {8, QDate(2002, 3, 15)}})
        db().exec("INSERT INTO UZL (UZLID, prc_id, DATA_WYP, Brutto, Feprc, Ubzdr) VALUES (?, ?, ?, ?, ?, ?)",
                  {id++, prc, dzien, kw("100.00"), kw("10.00"), kw("5.00")});
    d = rza();
    EXPECT_EQ((QStringList{"00256870", "0002100"}), d.mid(5, 2));
}

TEST_F(RaportyTest, RSAWritesABlockPerBenefitComponentWithItsCountAndDiseaseCode)
{
    osoba(7);
    place(7, "A");
    db().exec("UPDATE PRACZUS SET rza = 1");
    // Person 7 was ill from 3 to 12 March with code B; the row for 13 to 14 March belongs to
    // person 8, so the cases on those days get a blank code.
    db().exec("INSERT INTO ZW (PRC_ID, DATA, DATA_DO, kodchor) VALUES (7, ?, ?, 'B'), (8, ?, ?, 'C')",
              {QDate(2002, 3, 3), QDate(2002, 3, 12), QDate(2002, 3, 13), QDate(2002, 3, 14)});
    struct Przypadek {
        const char* kod;
        QDate od, doDnia;
        int porody, pogrzeby, pogrzebyWypadkowe;
        QStringList linie; // code, from, to, count, disease code, amount
    };
    const QDate d3(2002, 3, 3), d12(2002, 3, 12), d13(2002, 3, 13), d14(2002, 3, 14);
    // Code 331 counts the ten days from 3 to 12 March, 211 the births, 213 both kinds of funeral
    // (1 + 2 = 3), and 999 counts nothing; dates are written day first, then month.
    const Przypadek przypadki[] = {
        {"331", d3, d12, 0, 0, 0, {"331", "0303", "1203", "10", "B  ", "0100000"}},
        {"211", d3, d12, 1, 0, 0, {"211", "0303", "1203", "01", "B  ", "0100000"}},
        {"213", d13, d14, 0, 1, 2, {"213", "1303", "1403", "03", "   ", "0100000"}},
        {"999", d13, d14, 0, 0, 0, {"999", "1303", "1403", "00", "   ", "0100000"}},
    };
    ctx.skladniki.AktSp[2] = true;
    for (const auto& p : przypadki) {
        ctx.skladniki.KodSwPrzSp[2] = QString::fromLatin1(p.kod);
        db().exec("UPDATE PLS200203 SET SP_2 = ?", {kw("1000.00")});
        db().exec("UPDATE PLD200203 SET SOD_2 = ?, SDO_2 = ?", {p.od, p.doDnia});
        db().exec("UPDATE PLA200203 SET il_z_por = ?, il_z_pog = ?, il_s_pogch = ?",
                  {p.porody, p.pogrzeby, p.pogrzebyWypadkowe});
        PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
        DokumentRSA(ctx, f, RaportKEDU{0, 3, 2002, "01032002"});
        const QStringList d = blok(Linie(f.Bajty()), "DDORSA");
        ASSERT_EQ(14, d.size()) << p.kod;
        EXPECT_EQ(p.linie, d.mid(5, 6)) << p.kod;
    }

    // A range of 105 days does not fit the count.
    ctx.skladniki.KodSwPrzSp[2] = "331";
    // 1 January to 15 April 2002 is 31 + 28 + 31 + 15 = 105 days, which needs three digits for a
    // two-digit count.
    db().exec("UPDATE PLD200203 SET SOD_2 = ?, SDO_2 = ?", {QDate(2002, 1, 1), QDate(2002, 4, 15)});
    PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
    try {
        DokumentRSA(ctx, f, RaportKEDU{0, 3, 2002, "01032002"});
        ADD_FAILURE();
    } catch (const BladKEDU& e) {
        EXPECT_EQ("Wartość 105 nie mieści się w polu: dokument ZUS RSA, blok DDORSA, wiersz 10 (pracownik nr 7). Plik "
                  "nie został zapisany.",
                  e.detail());
    }
}

TEST_F(RaportyTest, RSAForEveryoneTakesOnlyThoseReportedInRZAAndWarnsOfAPersonWithoutBlocks)
{
    osoba(7);
    osoba(8);
    place(7, "A");
    place(8, "A");
    // Only person 8 has rza set, to 2, and no component carries a break-benefit code, which is
    // what the warning tells the clerk to check.
    db().exec("UPDATE PRACZUS SET rza = 2 WHERE PRC_ID = 8");
    dialogs
        .expectMessage("Uwaga! Nie wprowadzono żadnej osoby do formularza RSA! Sprawdź czy przy odpowiednich "
                       "składnikach płac określono kod świadczenia przerwy.")
        .withIcon(ui::Icon::Exclamation);
    PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 5, 15));
    DokumentRSA(ctx, f, RaportKEDU{0, 3, 2002, "01032002"});
    const QStringList l = Linie(f.Bajty());
    EXPECT_EQ((QStringList{"01032002", "001", "00000000", "00000000"}), blok(l, "DORSA"));
    EXPECT_EQ(12 + 1 + 6 + 14 + 3 + 1 + 3, l.size());
}

} // namespace
