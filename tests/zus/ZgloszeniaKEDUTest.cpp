// The registration documents of the KEDU file (insured person, family, payer), on the file's
// bytes: the documents' lengths, the document data by option, the blocks' fields, the ZAA
// reset only after the file is in place, and the run with the program's writers.
#include "Dra.h"
#include "db/Transaction.h"
#include "zus/kedu/EksportKEDU.h"
#include "zus/kedu/ZgloszeniaKEDU.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace zus;

// Expected blank fields of width `n`.
QString sp(int n) { return QString(n, QLatin1Char(' ')); }
// Expected zero-filled fields of width `n`.
QString zera(int n) { return QString(n, QLatin1Char('0')); }

QStringList Linie(const QByteArray& b)
{
    // Latin-1 maps each byte to one character, so lengths here count the file's bytes.
    QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    EXPECT_EQ(QString(), l.takeLast()); // every line ends with CR LF
    return l;
}

// Every block `tag` of the lines, each from "<tag>" to "</tag>".
std::vector<QStringList> Bloki(const QStringList& linie, const QString& tag)
{
    std::vector<QStringList> wynik;
    const QString od = "<" + tag + ">", doTagu = "</" + tag + ">";
    for (qsizetype i = 0; i < linie.size(); ++i)
        if (linie[i] == od) {
            // The block ends at the first closing tag after its opening line; tags are matched as
            // whole lines.
            const qsizetype k = linie.indexOf(doTagu, i);
            wynik.push_back(linie.mid(i, k - i + 1));
        }
    return wynik;
}

QStringList Blok(const QStringList& linie, const QString& tag)
{
    const auto b = Bloki(linie, tag);
    // One block is expected. If there is none, an empty list is returned after the failure is
    // recorded.
    EXPECT_EQ(1u, b.size()) << tag.toStdString();
    return b.empty() ? QStringList() : b[0];
}

// The tags of the blocks between "<ZUSxxx>" and "</ZUSxxx>", in order.
QStringList Tagi(const QStringList& linie, const QString& typ)
{
    QStringList tagi;
    const qsizetype od = linie.indexOf("<ZUS" + typ + ">"), doTagu = linie.indexOf("</ZUS" + typ + ">");
    // The name of the block now open. Lines inside it are skipped until its closing line, so only
    // blocks directly inside the document are listed.
    QString otwarty;
    for (qsizetype i = od + 1; i < doTagu; ++i) {
        const QString& l = linie[i];
        if (otwarty.isEmpty() && l.startsWith('<') && l.endsWith('>')) {
            otwarty = l.mid(1, l.size() - 2);
            tagi << otwarty;
        } else if (l == "</" + otwarty + ">") {
            otwarty.clear();
        }
    }
    return tagi;
}

class ZgloszeniaTest : public testzus::DraTest {
protected:
    void SetUp() override
    {
        DraTest::SetUp();
        ASSERT_TRUE(katalog.isValid());
        // The path that StworzPlik writes and plikNaDysku reads back.
        sciezka = katalog.filePath("zus.kdu");
    }

    // An employee in the three tables, not dismissed; `pola` are (table, field, value).
    void osoba(int nr, std::initializer_list<std::tuple<const char*, const char*, db::Value>> pola = {})
    {
        // A row in each of the three employee tables, so the documents find the person.
        for (const char* t : {"PRACDP", "PRACPR", "PRACZUS"})
            db().exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (?)").arg(t), {nr});
        // Not dismissed, full-time with both parts of the working time set to 1.
        db().exec("UPDATE PRACPR SET Zwoln = 'N', etat = 1, etat2 = 1 WHERE PRC_ID = ?", {nr});
        for (const auto& [t, p, v] : pola)
            pole(nr, t, p, v);
    }
    void pole(int nr, const char* tabela, const char* nazwa, const db::Value& v)
    {
        // Table and column names are put into the statement; only the value is bound.
        db().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE PRC_ID = ?").arg(tabela, nazwa), {v, nr});
    }
    void czlonek(int prc, int rod, std::initializer_list<std::pair<const char*, db::Value>> pola)
    {
        // A member is keyed by the employee and its own number; its fields are set one by one
        // after.
        db().exec("INSERT INTO RODZINA (PRC_ID, ROD_ID) VALUES (?, ?)", {prc, rod});
        for (const auto& [p, v] : pola)
            db().exec(QStringLiteral("UPDATE RODZINA SET %1 = ? WHERE PRC_ID = ? AND ROD_ID = ?").arg(p),
                      {v, prc, rod});
    }
    // Each file is dated 15 May 2002, which appears as 15052002 in OPL1 and OPL2.
    PlikKEDU nowyPlik() { return PlikKEDU(DanePlatnika(ctx.stale), QDate(2002, 5, 15)); }

    QByteArray plikNaDysku()
    {
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Documents are ticked by their index. The ZPA and ZFA kind codes stay 0 unless given.
    static WyborKEDU wybor(std::initializer_list<int> pozycje, int zpa = 0, int zfa = 0)
    {
        WyborKEDU w;
        for (int p : pozycje)
            w.zaznaczony[std::size_t(p)] = true;
        w.KodZPA = zpa;
        w.KodZFA = zfa;
        return w;
    }
    // The ZAA code of an address, read as text.
    QString zza(int id) { return db().scalar("SELECT zza FROM M_PRACY WHERE MP_ID = ?", {id}).toText(); }

    QTemporaryDir katalog;
    QString sciezka;
};

TEST_F(ZgloszeniaTest, EachDocumentHasItsLengthWhateverTheData)
{
    // Employee 1 has only the document options, so its fields are empty.
    osoba(1,
          {{"PRACZUS", "oi_zua", 1}, {"PRACZUS", "oi_zza", 1}, {"PRACZUS", "oi_ziua", 1}, {"PRACZUS", "zus_zwua", 1}});
    // Employee 2: everything filled in, texts longer than their fields.
    osoba(2,
          {{"PRACZUS", "oi_zua", 4}, {"PRACZUS", "oi_zza", 3}, {"PRACZUS", "oi_ziua", 2}, {"PRACZUS", "zus_zwua", 4}});
    // Fifty-two characters, longer than any of these fields.
    for (const char* p : {"pesel", "Nip", "Naz", "Imie_1", "imie_2", "naz_rod", "obywatel", "miasto", "ulica",
                          "telefon", "faks", "e_mail", "snaz", "spesel"})
        pole(2, "PRACDP", p, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const char* p : {"data_ur", "sdata_ur"})
        pole(2, "PRACDP", p, QDate(1970, 1, 1));
    for (const char* p : {"niespr_od", "niespr_do", "pocz_ub_sp", "dat_k_ch", "zwua_d_e", "dkont_ubsp"})
        pole(2, "PRACZUS", p, QDate(2002, 1, 1));
    czlonek(1, 1, {{"zcna", 1}, {"zcza", 1}});
    czlonek(1, 2, {{"zcna", 2}, {"zcza", 2}, {"Naz", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"}});
    // Three accounts with different ZBA codes.
    for (auto [nr, zba] : {std::pair{1, 1}, {2, 2}, {3, 1}})
        db().exec("INSERT INTO KONTA (Nr, zba, konto) VALUES (?, ?, '11 2222 3333')", {nr, zba});
    // Two addresses with ZAA codes 1 and 2.
    for (auto [id, kod] : {std::pair{1, "1"}, {2, "2"}})
        db().exec("INSERT INTO M_PRACY (MP_ID, zza, miasto) VALUES (?, ?, 'Warszawa')", {id, kod});
    ctx.stale.DaneFirmy[0] = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ";

    struct Przypadek {
        const char* nazwa;
        std::function<void(PlikKEDU&)> pisz;
        qsizetype linie;
    };
    // Each case expects a line count, a fixed header plus a fixed block per item. ZCNA with two
    // members is 50 + 2 × 26 = 102 lines. ZBA with three accounts is 38 + 3 × 4 = 50 lines.
    const Przypadek przypadki[] = {
        {"ZUA empty", [&](PlikKEDU& f) { DokumentZUA(f, db(), 1); }, 136},
        {"ZUA full", [&](PlikKEDU& f) { DokumentZUA(f, db(), 2); }, 136},
        {"ZZA empty", [&](PlikKEDU& f) { DokumentZZA(f, db(), 1); }, 106},
        {"ZZA full", [&](PlikKEDU& f) { DokumentZZA(f, db(), 2); }, 106},
        {"ZIUA", [&](PlikKEDU& f) { DokumentZIUA(f, db(), 2); }, 63},
        {"ZWUA", [&](PlikKEDU& f) { DokumentZWUA(f, db(), 2); }, 76},
        {"ZPA", [&](PlikKEDU& f) { DokumentZPA(f, ctx.stale, 1); }, 89},
        {"ZFA", [&](PlikKEDU& f) { DokumentZFA(f, ctx.stale, 3); }, 107},
        {"ZCNA 1", [&](PlikKEDU& f) { DokumentZCNA(f, db(), 1, {2}); }, 50 + 26},
        {"ZCNA 2",
         [&](PlikKEDU& f) {
             DokumentZCNA(f, db(), 1, {1, 2});
         },
         50 + 2 * 26},
        {"ZCZA 2",
         [&](PlikKEDU& f) {
             DokumentZCZA(f, db(), 1, {1, 2});
         },
         50 + 2 * 18},
        {"ZBA 1", [&](PlikKEDU& f) { DokumentZBA(f, db(), {2}); }, 38 + 4},
        {"ZBA 3",
         [&](PlikKEDU& f) {
             DokumentZBA(f, db(), {1, 2, 3});
         },
         38 + 3 * 4},
        {"ZAA 2",
         [&](PlikKEDU& f) {
             DokumentZAA(f, db(), {1, 2});
         },
         38 + 2 * 11},
    };
    for (const auto& p : przypadki) {
        // A fresh file per case, so the count covers only that document.
        PlikKEDU f = nowyPlik();
        p.pisz(f);
        const QStringList l = Linie(f.Bajty());
        EXPECT_EQ(p.linie, l.size()) << p.nazwa;
        EXPECT_EQ(1, f.LiczbaDokumentowKEDU) << p.nazwa;
    }
    // Texts longer than their fields are cut to them.
    PlikKEDU f = nowyPlik();
    DokumentZUA(f, db(), 2);
    const QStringList l = Linie(f.Bajty());
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", Blok(l, "DAU")[5]);
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ", Blok(l, "AZMO")[2]);
    EXPECT_EQ(15, Tagi(l, "ZUA").size());
}

TEST_F(ZgloszeniaTest, TheDocumentDataFollowTheEmployeesOptions)
{
    struct Przypadek {
        const char* pole;
        int wartosc;
        const char* typ;
        QStringList linie; // empty: no document
    };
    // The option picks the document's data lines: an X in one place, or a code. A value outside
    // the option's range writes no document.
    const Przypadek przypadki[] = {
        {"oi_zua", 1, "ZUA", {"X", " ", " "}},
        {"oi_zua", 2, "ZUA", {" ", "X", " "}},
        {"oi_zua", 3, "ZUA", {" ", " ", "1"}},
        {"oi_zua", 4, "ZUA", {" ", " ", "2"}},
        {"oi_zua", 0, "ZUA", {}},
        {"oi_zua", 5, "ZUA", {}},
        {"oi_zua", -1, "ZUA", {}},
        {"oi_zza", 1, "ZZA", {"X", " "}},
        {"oi_zza", 2, "ZZA", {" ", "1"}},
        {"oi_zza", 3, "ZZA", {" ", "2"}},
        {"oi_zza", 4, "ZZA", {}},
        {"oi_ziua", 1, "ZIUA", {"1"}},
        {"oi_ziua", 2, "ZIUA", {"2"}},
        {"oi_ziua", 3, "ZIUA", {}},
        {"zus_zwua", 3, "ZWUA", {" ", " ", "X", " "}},
        {"zus_zwua", 1, "ZWUA", {"X", " ", " ", " "}},
        {"zus_zwua", 5, "ZWUA", {}},
    };
    int nr = 0;
    for (const auto& p : przypadki) {
        // A new employee per case, so earlier cases' options do not mix in.
        osoba(++nr, {{"PRACZUS", p.pole, p.wartosc}});
        // ZZA is decided by its own option whatever oi_zua holds.
        pole(nr, "PRACZUS", "oi_zua", QString::fromLatin1(p.pole) == "oi_zza" ? 3 : int(p.wartosc));
        PlikKEDU f = nowyPlik();
        const QString typ = QString::fromLatin1(p.typ);
        if (typ == "ZUA")
            DokumentZUA(f, db(), nr);
        else if (typ == "ZZA")
            DokumentZZA(f, db(), nr);
        else if (typ == "ZIUA")
            DokumentZIUA(f, db(), nr);
        else
            DokumentZWUA(f, db(), nr);
        const std::string nazwa = std::string(p.pole) + " " + std::to_string(p.wartosc);
        if (p.linie.isEmpty()) {
            // No document means no bytes at all, not even the file's header.
            EXPECT_EQ(0, f.LiczbaDokumentowKEDU) << nazwa;
            EXPECT_TRUE(f.Bajty().isEmpty()) << nazwa;
            continue;
        }
        EXPECT_EQ(1, f.LiczbaDokumentowKEDU) << nazwa;
        const QStringList b = Blok(Linie(f.Bajty()), "DO" + typ);
        // After the chosen lines come a blank line of 8 and one of 6.
        EXPECT_EQ((p.linie + QStringList{sp(8), sp(6)}), b.mid(1, b.size() - 2)) << nazwa;
    }
    // An employee who is not in the records writes nothing.
    PlikKEDU f = nowyPlik();
    DokumentZUA(f, db(), 99);
    DokumentZZA(f, db(), 99);
    EXPECT_EQ(0, f.LiczbaDokumentowKEDU);
    EXPECT_TRUE(f.Bajty().isEmpty());

    // The payer's kind.
    for (auto [kod, linie] : {std::pair{1, QStringList{"X", " "}},
                              {2, QStringList{" ", "1"}},
                              {3, QStringList{" ", "2"}},
                              {0, QStringList{}},
                              {4, QStringList{}}}) {
        PlikKEDU z = nowyPlik();
        DokumentZPA(z, ctx.stale, kod);
        DokumentZFA(z, ctx.stale, kod);
        EXPECT_EQ(linie.isEmpty() ? 0 : 2, z.LiczbaDokumentowKEDU) << kod;
        const auto b = Bloki(Linie(z.Bajty()), "DOZPF");
        ASSERT_EQ(linie.isEmpty() ? 0u : 2u, b.size()) << kod;
        for (const QStringList& blok : b)
            EXPECT_EQ((linie + QStringList{sp(8), sp(6)}), blok.mid(1, blok.size() - 2)) << kod;
    }
}

TEST_F(ZgloszeniaTest, TheInsuredPersonsIdentificationAndPersonalData)
{
    osoba(12, {{"PRACZUS", "oi_zua", 1},
               {"PRACDP", "pesel", "72010112345"},
               {"PRACDP", "Nip", "123-456-78-90"},
               {"PRACDP", "dowod_ser", "AB "},
               {"PRACDP", "dowod_nr", " 123"},
               {"PRACDP", "Naz", "NOWAK"},
               {"PRACDP", "Imie_1", "JAN"},
               {"PRACDP", "data_ur", QDate(1972, 1, 1)},
               {"PRACDP", "imie_2", "PIOTR"},
               {"PRACDP", "plec", "k"},
               {"PRACZUS", "kod_tyt_ub", "0110"},
               {"PRACZUS", "emer_rent", "0"},
               {"PRACZUS", "st_niespr", "1"},
               {"PRACZUS", "niespr_od", QDate(2001, 2, 1)},
               {"PRACZUS", "niespr_do", QDate(2003, 1, 31)},
               {"PRACZUS", "podlega_fe", "T"},
               {"PRACZUS", "podlega_fc", "tak"},
               {"PRACZUS", "pocz_ub_sp", QDate(2002, 3, 1)},
               {"PRACPR", "etat", 1},
               {"PRACPR", "etat2", 2}});
    PlikKEDU f = nowyPlik();
    DokumentZUA(f, db(), 12);
    const QStringList l = Linie(f.Bajty());
    // The NIP is written as its digits only. Identity card series "AB " and number " 123" are
    // trimmed, joined as AB123, and padded to nine.
    EXPECT_EQ((QStringList{"<DAU>", "72010112345", "1234567890", "1", "AB123" + sp(4), "NOWAK" + sp(26), "JAN" + sp(19),
                           "01011972", zera(16), zera(16), "00", "</DAU>"}),
              Blok(l, "DAU"));
    // Sex "k" is written upper-cased as K.
    EXPECT_EQ((QStringList{"<DEOZ>", "PIOTR" + sp(17), sp(31), sp(22), "K", " ", " ", "</DEOZ>"}), Blok(l, "DEOZ"));
    // Insurance title 0110, pension code 0 and disability degree 1 make 011001. The period
    // follows, from 01022001 to 31012003.
    EXPECT_EQ((QStringList{"<TYUB>", "011001", "0102200131012003", "</TYUB>"}), Blok(l, "TYUB"));
    // The two working-time parts 1 and 2 are written in three digits each, as 001002. The start of
    // social insurance follows.
    EXPECT_EQ((QStringList{"<DOWP>", "001002", "01032002", "X", " ", "X", " ", "</DOWP>"}), Blok(l, "DOWP"));
    // The file's date.
    EXPECT_EQ((QStringList{"<OPL1>", "15052002", "</OPL1>"}), Blok(l, "OPL1"));
    EXPECT_EQ((QStringList{"DOZUA", "DIPL", "DAU", "DEOZ", "TYUB", "DOWP", "DOOU", "DOBU", "DODU", "IODZ", "DOKC",
                           "AZMO", "ADZA", "ADKB", "OPL1"}),
              Tagi(l, "ZUA"));

    // ZZA: the title without its period line, no DOWP, DOBU or IODZ.
    pole(12, "PRACZUS", "oi_zza", 1);
    PlikKEDU z = nowyPlik();
    DokumentZZA(z, db(), 12);
    const QStringList lz = Linie(z.Bajty());
    EXPECT_EQ((QStringList{"<TYUBZ>", "011001", "</TYUBZ>"}), Blok(lz, "TYUBZ"));
    EXPECT_EQ(
        (QStringList{"DOZZA", "DIPL", "DAU", "DEOZ", "TYUBZ", "DOOU", "DODU", "DOKC", "AZMO", "ADZA", "ADKB", "OPL1"}),
        Tagi(lz, "ZZA"));
}

TEST_F(ZgloszeniaTest, TheHealthFundIsNamedFromItsCodeUpperCasedButNotTrimmed)
{
    struct Przypadek {
        const char* kod;
        QByteArray linia2, linia3;
    };
    const Przypadek przypadki[] = {
        {"12R", "12R", QByteArray::fromHex("A64CA1534B4120524B4348") + QByteArray(12, ' ')},
        {"07r", "07r", "MAZOWIECKA RKCH" + QByteArray(8, ' ')},
        {"07R ", "07R", QByteArray(23, ' ')},
        {"99X", "99X", QByteArray(23, ' ')},
        {"", "   ", QByteArray(23, ' ')},
    };
    for (const auto& p : przypadki) {
        // Each case starts from an empty employee table, so only employee 1 exists.
        db().exec("DELETE FROM PRACDP");
        db().exec("DELETE FROM PRACPR");
        db().exec("DELETE FROM PRACZUS");
        osoba(1,
              {{"PRACZUS", "oi_zua", 1}, {"PRACZUS", "kod_k_ch", p.kod}, {"PRACZUS", "dat_k_ch", QDate(1999, 1, 1)}});
        PlikKEDU f = nowyPlik();
        DokumentZUA(f, db(), 1);
        const QByteArray b = f.Bajty();
        const qsizetype od = b.indexOf("<DOKC>\r\n") + 8;
        EXPECT_EQ(p.linia2 + "\r\n" + p.linia3 + "\r\n" + "01011999\r\n</DOKC>",
                  b.mid(od, b.indexOf("</DOKC>") + 7 - od))
            << p.kod;
    }
    EXPECT_EQ("BKCH SŁUŻB MUNDUROWYCH", NazwaKasyChorych("17b"));
}

TEST_F(ZgloszeniaTest, AddressesTelephonesAsDigitsAndTheEducationCode)
{
    osoba(1, {{"PRACZUS", "oi_zua", 1},
              {"PRACDP", "Kod", "00-950"},
              {"PRACDP", "miasto", "Warszawa"},
              {"PRACDP", "telefon", "+48 (22) 123-45-67"},
              {"PRACDP", "faks", "22/555 66 77"},
              {"PRACDP", "kod_m", "01-001"},
              {"PRACDP", "telefon_m", "0 22 111"},
              {"PRACDP", "kod_k", "02-002"},
              {"PRACDP", "skr_pocz", "123"},
              {"PRACDP", "e_mail", "jan@example.pl"},
              {"PRACZUS", "kod_pokr", "11"},
              {"PRACZUS", "wsp_gosp", "t"},
              {"PRACPR", "kod_zawodu", "241103"}});
    PlikKEDU f = nowyPlik();
    DokumentZUA(f, db(), 1);
    const QStringList l = Linie(f.Bajty());
    // The postal code loses its dash. The telephone's eleven digits are cut to ten and padded to
    // twelve: 4822123456. The fax keeps its nine digits, padded to twelve.
    EXPECT_EQ((QStringList{"<AZMO>", "00950", "Warszawa" + sp(18), sp(26), sp(30), sp(7), sp(7), "4822123456" + sp(2),
                           "225556677" + sp(3), "</AZMO>"}),
              Blok(l, "AZMO"));
    EXPECT_EQ("01001", Blok(l, "ADZA")[1]);
    // The telephone "0 22 111" keeps only its digits, 022111.
    EXPECT_EQ("022111" + sp(6), Blok(l, "ADZA")[7]);
    const QStringList adkb = Blok(l, "ADKB");
    EXPECT_EQ(11, adkb.size());
    EXPECT_EQ("02002", adkb[1]);
    // The post office box is padded to five.
    EXPECT_EQ("123  ", adkb[6]);
    EXPECT_EQ("jan@example.pl" + sp(16), adkb[9]);
    const QStringList iodz = Blok(l, "IODZ");
    // Code 11 of kod_pokr, an X for wsp_gosp "t", and the occupation code padded to seven.
    EXPECT_EQ(
        (QStringList{"<IODZ>", "11", "X", "  ", sp(16), "241103 ", sp(6), sp(16), "  ", sp(9), sp(16), "</IODZ>"}),
        iodz);

    // The stored level counts from 1, the code table from 0.
    for (auto [wyksz, kod] : {std::pair{1, "11"}, {4, "31"}, {6, "50"}, {7, "  "}, {0, "  "}}) {
        pole(1, "PRACPR", "wyksz", wyksz);
        PlikKEDU w = nowyPlik();
        DokumentZUA(w, db(), 1);
        EXPECT_EQ(QString::fromLatin1(kod), Blok(Linie(w.Bajty()), "IODZ")[8]) << wyksz;
    }
}

TEST_F(ZgloszeniaTest, AWorkingTimeThatDoesNotFitThreeDigitsStopsTheRun)
{
    osoba(1, {{"PRACZUS", "oi_zua", 1}, {"PRACPR", "etat", 1000}});
    {
        // A file already at the path, to show that a failed run leaves it as it was.
        QFile stary(sciezka);
        ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
        stary.write("stary\r\n");
    }
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    dialogs
        .expectMessage("Wartość 1000 nie mieści się w polu: dokument ZUS ZUA, blok DOWP, wiersz 2 (pracownik nr 1). "
                       "Plik nie został zapisany.")
        .withIcon(ui::Icon::Exclamation);
    // The error stops the run before anything reaches the disk.
    EXPECT_EQ(WynikKEDU::Blad, StworzPlik(ctx, wybor({ZUA}), sciezka, PisarzeProgramu(ctx)));
    EXPECT_EQ("stary\r\n", plikNaDysku());
}

TEST_F(ZgloszeniaTest, IdentificationChangeAndDeregistration)
{
    osoba(1, {{"PRACZUS", "oi_ziua", 1},
              {"PRACZUS", "zus_zwua", 2},
              {"PRACDP", "pesel", "72010112345"},
              {"PRACDP", "Naz", "NOWAK"},
              {"PRACDP", "snip", db::null},
              {"PRACZUS", "kod_tyt_ub", "0110"},
              {"PRACZUS", "zwua_r", "N"},
              {"PRACZUS", "zwua_c", ""},
              {"PRACZUS", "zwua_w", "T"},
              {"PRACZUS", "zwua_z", "Tak"},
              {"PRACZUS", "zwua_d_r", QDate(2002, 4, 30)},
              {"PRACZUS", "zwua_k_r", "100"},
              {"PRACZUS", "k_k_tyt_ub", "0110"},
              {"PRACZUS", "k_em_rent", "1"},
              {"PRACZUS", "kst_niespr", "2"},
              {"PRACZUS", "dkont_ubsp", QDate(2002, 5, 1)}});
    PlikKEDU f = nowyPlik();
    DokumentZIUA(f, db(), 1);
    QStringList l = Linie(f.Bajty());
    // ZIUA carries the previous and the current identification between the payer's data and the
    // closing part.
    EXPECT_EQ((QStringList{"DOZIUA", "DIPL", "DIOP", "ADIU", "OPL1"}), Tagi(l, "ZIUA"));
    // The previous identification, all of it empty.
    EXPECT_EQ(
        (QStringList{"<DIOP>", sp(11), sp(10), "1", sp(9), sp(31), sp(22), sp(8), zera(16), zera(16), "00", "</DIOP>"}),
        Blok(l, "DIOP"));
    EXPECT_EQ("72010112345", Blok(l, "ADIU")[1]);
    EXPECT_EQ("NOWAK" + sp(26), Blok(l, "ADIU")[5]);

    // Only "t" sets the mark here; "Tak" leaves it blank, unlike ZnakX.
    for (auto [flaga, znak] : {std::pair{"t", "X"}, {"Tak", " "}, {"", " "}, {"N", " "}}) {
        pole(1, "PRACZUS", "zwua_e", flaga);
        PlikKEDU w = nowyPlik();
        DokumentZWUA(w, db(), 1);
        l = Linie(w.Bajty());
        const QStringList wubd = Blok(l, "WUBD");
        ASSERT_EQ(18, wubd.size());
        EXPECT_EQ(QString::fromLatin1(znak), wubd[2]) << flaga;
        EXPECT_EQ(sp(8), wubd[3]) << flaga; // an empty date
    }
    // After the last case the flag is "N": blank mark. zwua_w "T" is the only other mark set. The
    // deregistration date and code are 30042002 and 100.
    EXPECT_EQ((QStringList{"<WUBD>", "0110  ", " ", sp(8), sp(3), " ", "30042002", "100", " ", sp(8), sp(3), "X", sp(8),
                           sp(3), " ", sp(8), sp(3), "</WUBD>"}),
              Blok(l, "WUBD"));
    // The changed title 0110, pension code 1 and disability degree 2 make 011012. The end of
    // insurance follows.
    EXPECT_EQ((QStringList{"<WNOU>", "011012", "01052002", "</WNOU>"}), Blok(l, "WNOU"));
    EXPECT_EQ((QStringList{"DOZWUA", "DIPL", "DAU", "WUBD", "WNOU", "OPL1"}), Tagi(l, "ZWUA"));
}

TEST_F(ZgloszeniaTest, FamilyMembersByActionInOrderOfTheirNumbers)
{
    osoba(1, {{"PRACDP", "Naz", "NOWAK"}});
    // Member 2 is inserted before member 1. The file still lists member 1 first.
    czlonek(1, 2, {{"zcna", 1}, {"Imie", "EWA"}, {"wyl_utrz", "t"}, {"wsp_gosp", "Tak"}, {"telefon", "22 1234567"}});
    czlonek(1, 1, {{"zcna", 1}, {"Imie", "ADAM"}, {"wyl_utrz", "Tak"}, {"wsp_gosp", "T"}, {"Kod", "00-950"}});
    czlonek(1, 3,
            {{"zcna", 2},
             {"zcza", 1},
             {"Imie", "OLA"},
             {"pesel", "99010112345"},
             {"Nip", "1-2-3"},
             {"dowod_ser", " XY"},
             {"dowod_nr", "9 "},
             {"kod_pokr", "11"},
             {"st_niespr", "0"},
             {"d_ub_zdr", QDate(2002, 4, 1)},
             {"data_ur", QDate(1999, 1, 1)},
             {"miasto", "Radom"}});
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    dialogs.expectMessage("Plik został wygenerowany.");
    EXPECT_EQ(WynikKEDU::Zapisany, StworzPlik(ctx, wybor({ZCNA, ZCZA}), sciezka, PisarzeProgramu(ctx)));
    const QStringList l = Linie(plikNaDysku());
    // The 14 lines of the empty file and three documents of 50 lines: two ZCNA, one per action,
    // and one ZCZA. Then three DOCRA blocks of 26 and one ZCZA member block of 18.
    EXPECT_EQ(14 + 3 * 50 + 3 * 26 + 18, l.size());
    const auto docra = Bloki(l, "DOCRA");
    ASSERT_EQ(3u, docra.size());
    // The first document registers members 1 and 2, the second deregisters member 3.
    EXPECT_EQ("ADAM" + sp(18), docra[0][8]);
    EXPECT_EQ("EWA" + sp(19), docra[1][8]);
    EXPECT_EQ("OLA" + sp(19), docra[2][8]);
    EXPECT_EQ((QStringList{"1", "1", "2"}), (QStringList{docra[0][1], docra[1][1], docra[2][1]}));
    // indexOf finds the first ZCNA's closing tag. Member 2 stands before it and member 3 after it,
    // in the second ZCNA.
    EXPECT_LT(l.indexOf(docra[1][8]), l.indexOf("</ZUSZCNA>"));
    EXPECT_GT(l.indexOf(docra[2][8]), l.indexOf("</ZUSZCNA>"));
    // Member 1 has "Tak" and "T" and gets blank then X. Member 2 has "t" and "Tak" and gets X then
    // blank. In these marks "Tak" does not count.
    EXPECT_EQ((QStringList{" ", "X"}), docra[0].mid(11, 2));
    EXPECT_EQ((QStringList{"X", " "}), docra[1].mid(11, 2));
    EXPECT_EQ("00950", docra[0][14]);
    EXPECT_EQ("22 1234567" + sp(2), docra[1][20]); // as typed
    EXPECT_EQ((QStringList{"DOZCBA", "DIPL", "DAU", "DOCRA", "DOCRA", "OPL1"}), Tagi(l, "ZCNA"));

    const auto docrba = Bloki(l, "DOCRBA");
    ASSERT_EQ(1u, docrba.size());
    // NIP "1-2-3" is written as 123. Identity card " XY" and "9 " are trimmed and joined as XY9.
    EXPECT_EQ((QStringList{"<DOCRBA>", "1", "01042002", "99010112345", "123" + sp(7), "1", "XY9" + sp(6), sp(31),
                           "OLA" + sp(19), "01011999", "11", " ", " ", "0", sp(16), sp(16), sp(2), "</DOCRBA>"}),
              docrba[0]);
    // ZCZA carries the employee's own DAU too, with the surname padded to 31.
    EXPECT_EQ("NOWAK" + sp(26), Blok(l.mid(l.indexOf("<ZUSZCZA>")), "DAU")[5]);
}

TEST_F(ZgloszeniaTest, ACharacterThatCannotBeSeenInASurnameIsNamedByItsCode)
{
    // Two characters that show as nothing. Each is named by its code point, with the document, the
    // block and the employee.
    for (const auto& [znak, kod] : {std::pair{u'\uFEFF', "U+FEFF"}, std::pair{u'\u200B', "U+200B"}}) {
        const int nr = znak == u'\uFEFF' ? 12 : 13;
        osoba(nr, {{"PRACZUS", "oi_zua", 1}, {"PRACDP", "Naz", QStringLiteral("NOWAK") + QChar(znak) + "OWA"}});
        PlikKEDU f = nowyPlik();
        try {
            DokumentZUA(f, db(), nr);
            ADD_FAILURE() << kod << " written";
        } catch (const BladKEDU& e) {
            const QString blad = e.detail();
            EXPECT_TRUE(blad.startsWith(QStringLiteral("Znaku %1 nie można zapisać w kodzie ISO 8859-2 (dokument ZUS "
                                                       "ZUA, blok DAU")
                                            .arg(QLatin1String(kod))))
                << blad.toStdString();
            EXPECT_TRUE(blad.contains(QStringLiteral("pracownik nr %1). ").arg(nr))) << blad.toStdString();
        }
    }
}

TEST_F(ZgloszeniaTest, PayerAccountsAndAddressesAreCountedAndTheAddressesResetOnlyOnceTheFileIsInPlace)
{
    // Codes 2 and 1 are reported, while code 0 is not: two IORB blocks.
    db().exec("INSERT INTO KONTA (Nr, zba, konto) VALUES (1, 2, '11 1111'), (2, 1, '22 2222'), (3, 0, '33 3333')");
    // Only address 1, code 1, is reported; code 0 is not.
    db().exec("INSERT INTO M_PRACY (MP_ID, zza, Kod, miasto, telefon) VALUES (1, '1', '00-950', 'Radom', '(48) 12-34'),"
              " (2, '0', '', 'Kielce', '')");
    // Refused after ZAA (a character ISO-8859-2 lacks in the payer's name, which only ZPA
    // reads): the address keeps its code.
    ctx.stale.DaneFirmy[0] = "WELMAR €";
    dialogs.expectMessage("Znaku \"€\" nie można zapisać w kodzie ISO 8859-2 (dokument ZUS ZPA, blok DAPL, wiersz 2). "
                          "Plik nie został zapisany.");
    EXPECT_EQ(WynikKEDU::Blad, StworzPlik(ctx, wybor({ZBA, ZAA}, 1), sciezka, PisarzeProgramu(ctx)));
    // The failed run leaves the address code as it was.
    EXPECT_EQ("1", zza(1));

    ctx.stale.DaneFirmy[0] = "WELMAR";
    dialogs.expectMessage("Plik został wygenerowany.");
    // ZBA, ZAA and a kind-1 ZPA, which counts them in its OPL2.
    EXPECT_EQ(WynikKEDU::Zapisany, StworzPlik(ctx, wybor({ZBA, ZAA}, 1), sciezka, PisarzeProgramu(ctx)));
    const QStringList l = Linie(plikNaDysku());
    const auto iorb = Bloki(l, "IORB");
    ASSERT_EQ(2u, iorb.size());
    // The ZBA code, then the account padded to 36.
    EXPECT_EQ((QStringList{"<IORB>", "2", "11 1111" + sp(29), "</IORB>"}), iorb[0]);
    EXPECT_EQ("1", iorb[1][1]);
    const auto apdg = Bloki(l, "APDG");
    ASSERT_EQ(1u, apdg.size());
    EXPECT_EQ((QStringList{"<APDG>", "1", "00950", "Radom" + sp(21), sp(26), sp(30), sp(7), sp(7), "(48) 12-34  ",
                           sp(12), "</APDG>"}),
              apdg[0]);
    // Two accounts, one address, then the file's date.
    EXPECT_EQ((QStringList{"<OPL2>", "002", "001", "15052002", "</OPL2>"}), Blok(l, "OPL2"));
    // ZBA, then ZAA, then the payer's document.
    EXPECT_LT(l.indexOf("<ZUSZBA>"), l.indexOf("<ZUSZAA>"));
    EXPECT_LT(l.indexOf("<ZUSZAA>"), l.indexOf("<ZUSZPA>"));
    // The address is marked reported only after the file is written. The account codes stay as
    // they were.
    EXPECT_EQ("0", zza(1));
    EXPECT_EQ(2, db().scalar("SELECT zba FROM KONTA WHERE Nr = 1").toInt());
    EXPECT_EQ(1, db().scalar("SELECT zba FROM KONTA WHERE Nr = 2").toInt());

    // The next file reports the accounts again but no address; without ZBA and ZAA in the
    // file, ZFA says "000" for both.
    dialogs.expectMessage("Plik został wygenerowany.");
    // ZFA of kind 2 this time, with ZBA and ZAA ticked again.
    EXPECT_EQ(WynikKEDU::Zapisany, StworzPlik(ctx, wybor({ZBA, ZAA}, 0, 2), sciezka, PisarzeProgramu(ctx)));
    const QStringList n = Linie(plikNaDysku());
    EXPECT_EQ(2u, Bloki(n, "IORB").size());
    EXPECT_TRUE(Bloki(n, "APDG").empty());
    EXPECT_EQ("002", Blok(n, "OPL2")[1]);
    EXPECT_EQ("000", Blok(n, "OPL2")[2]);
}

TEST_F(ZgloszeniaTest, AFailedResetOfTheAddressesCodesIsReportedAndTheFileStays)
{
    db().exec("INSERT INTO M_PRACY (MP_ID, zza) VALUES (1, '1'), (2, '2')");
    // Any change to address 2 is aborted, so the reset fails after the file is written.
    db().exec(
        "CREATE TRIGGER blokada BEFORE UPDATE ON M_PRACY WHEN NEW.MP_ID = 2 BEGIN SELECT RAISE(ABORT, 'nie'); END");
    dialogs.expectMessage("Plik został zapisany, ale kody ZAA adresów nie zostały wyzerowane.")
        .withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(WynikKEDU::Zapisany, StworzPlik(ctx, wybor({ZAA}), sciezka, PisarzeProgramu(ctx)));
    EXPECT_EQ(2u, Bloki(Linie(plikNaDysku()), "APDG").size());
    EXPECT_EQ("1", zza(1)); // all of them in one transaction
    EXPECT_EQ("2", zza(2));
}

// Two desks on one file: an address changed at the other desk while this desk wrote the
// file is not what the file reports, so it is not marked reported; the others are.
TEST_F(ZgloszeniaTest, AnAddressChangedAtTheOtherDeskMeanwhileStaysToBeReported)
{
    const QString plik = katalog.filePath("Welmar.mdb");
    // A second connection to the same file stands for the other desk.
    auto a = testdb::fullFile(plik);
    a->exec("INSERT INTO M_PRACY (MP_ID, zza, miasto, ulica) VALUES (1, '1', 'Radom', 'Długa'), "
            "(2, '2', 'Kielce', 'Krótka'), (3, '1', 'Opole', 'Wąska')");
    auto b = db::Database::openExisting(plik);
    PlikKEDU f = nowyPlik();
    // The document counts three addresses and keeps the resets as changes, applied later by the
    // caller.
    DokumentZAA(f, *a, {1, 2, 3});
    EXPECT_EQ(3, f.LiczbaAdresowZAA);
    b->exec("UPDATE M_PRACY SET ulica = 'Szeroka' WHERE MP_ID = 2");
    b->exec("DELETE FROM M_PRACY WHERE MP_ID = 3");
    db::Transaction t(*a); // as the run applies the writers' changes once the file is in place
    for (const auto& z : f.Zmiany())
        z.zmiana(*a);
    t.commit();
    const auto kody = b->query("SELECT MP_ID, zza, ulica FROM M_PRACY ORDER BY MP_ID");
    // Address 3, deleted meanwhile, stays deleted.
    ASSERT_EQ(2u, kody.size());
    EXPECT_EQ("0", kody[0][1].toText());
    // Address 2 keeps code 2 and the other desk's street.
    EXPECT_EQ("2", kody[1][1].toText());
    EXPECT_EQ("Szeroka", kody[1][2].toText());
}

TEST_F(ZgloszeniaTest, ThePayersDocumentsWriteTheSettings)
{
    ctx.stale.DaneFirmy[0] = " WELMAR ";
    ctx.stale.DaneFirmy[1] = "SP. Z O.O.";
    ctx.stale.DaneFirmy[6] = "526-000-12-46";
    ctx.stale.DaneFirmy[10] = "12 1020 0000";
    ctx.stale.CzyJedBud = true;
    ctx.stale.CzyStatusZPCHR = true;
    ctx.stale.DataOtrzymZPCHR = QDate(2000, 1, 2);
    ctx.stale.DataPowstObowOplSkl = QDate(1999, 3, 1);
    ctx.stale.BiuroRach = {"123-456-78-90", "REGON", "BIURO"};
    ctx.stale.AdresSiedziby[0] = "00-950";
    ctx.stale.AdresSiedziby[8] = "(22) 111-22-33";
    ctx.stale.AdresSiedziby[9] = "22 444";
    ctx.stale.AdresKorespondencji[5] = "skr. 12";
    ctx.stale.AdresKorespondencji[6] = "t-1";
    ctx.stale.DanePlatnikaPIT[6] = config::Wartosc(QStringLiteral("SĄD REJONOWY"));
    ctx.stale.DanePlatnikaPIT[8] = config::Wartosc(std::optional<QDate>(QDate(1998, 6, 30)));
    ctx.stale.DanePlatnikaPIT[9] = config::Wartosc(QStringLiteral("RHB 123"));
    PlikKEDU f = nowyPlik();
    DokumentZPA(f, ctx.stale, 1);
    QStringList l = Linie(f.Bajty());
    EXPECT_EQ((QStringList{"DOZPF", "DAIP", "DAPL", "DORB", "IDO1", "ASZP", "ADKP", "DOBR", "OPL2"}), Tagi(l, "ZPA"));
    const QStringList dapl = Blok(l, "DAPL");
    // The two name lines are trimmed, joined by one space and padded to 62.
    EXPECT_EQ("WELMAR SP. Z O.O." + sp(45), dapl[1]);
    EXPECT_EQ((QStringList{"X", " "}), dapl.mid(2, 2));
    EXPECT_EQ("30061998", dapl[6]);
    EXPECT_EQ("RHB 123" + sp(8), dapl[7]);
    // The registry line is always 72 wide.
    EXPECT_EQ(72, dapl[8].size());
    EXPECT_EQ("01031999", dapl[9]);
    EXPECT_EQ(sp(8), dapl[10]);
    // NIP as its ten digits.
    EXPECT_EQ((QStringList{"<DAIP>", "5260001246", sp(14), sp(31), sp(16), sp(16), sp(2), "</DAIP>"}), Blok(l, "DAIP"));
    EXPECT_EQ((QStringList{"<DORB>", "12 1020 0000" + sp(24), " ", "</DORB>"}), Blok(l, "DORB"));
    EXPECT_EQ((QStringList{"<IDO1>", "X", "02012000", sp(8), " ", "</IDO1>"}), Blok(l, "IDO1"));
    EXPECT_EQ(
        (QStringList{"<DOBR>", "1234567890", "REGON" + sp(9), "BIURO" + sp(26), sp(16), sp(16), sp(2), "</DOBR>"}),
        Blok(l, "DOBR"));
    const QStringList aszp = Blok(l, "ASZP");
    // The seat's telephones are written as digits, padded to twelve.
    EXPECT_EQ((QStringList{"00950", "221112233" + sp(3), "22444" + sp(7)}), (QStringList{aszp[1], aszp[7], aszp[8]}));
    const QStringList adkp = Blok(l, "ADKP");
    EXPECT_EQ(12, adkp.size());
    // "t-1" gives its digit 1, padded to twelve. "skr. 12" gives 12, padded to five.
    EXPECT_EQ("1" + sp(11), adkp[6]);
    EXPECT_EQ("12   ", adkp[7]);

    // Not a budget unit, no status, both name lines empty.
    ctx.stale.DaneFirmy[0].clear();
    ctx.stale.DaneFirmy[1].clear();
    ctx.stale.CzyJedBud = false;
    ctx.stale.CzyStatusZPCHR = false;
    PlikKEDU g = nowyPlik();
    DokumentZPA(g, ctx.stale, 2);
    l = Linie(g.Bajty());
    // Two empty name lines give 62 blanks, not a joining space.
    EXPECT_EQ(sp(62), Blok(l, "DAPL")[1]);
    EXPECT_EQ((QStringList{" ", "X"}), Blok(l, "DAPL").mid(2, 2));
    EXPECT_EQ(" ", Blok(l, "IDO1")[1]);

    // ZFA: the status "X" when it is off, the seat's telephones as typed in ASPL.
    ctx.stale.DanePlatnikaOsoby[2] = config::Wartosc(QStringLiteral("MARIA"));
    ctx.stale.DanePlatnikaOsoby[3] = config::Wartosc(QStringLiteral("POLSKIE"));
    ctx.stale.DanePlatnikaOsoby[5] = config::Wartosc(QStringLiteral("RADOM"));
    ctx.stale.PozarolDzialKod = "01";
    PlikKEDU z = nowyPlik();
    DokumentZFA(z, ctx.stale, 1);
    l = Linie(z.Bajty());
    EXPECT_EQ((QStringList{"DOZPF", "DIPL", "DEPL", "PPDB", "DORB", "IDOP", "ASPL", "ASZP", "ADKP", "DOBR", "OPL2"}),
              Tagi(l, "ZFA"));
    // The status mark is X here, with the date it was received and the date the obligation began.
    EXPECT_EQ((QStringList{"<IDOP>", "X", "02012000", sp(8), "01031999", " ", "</IDOP>"}), Blok(l, "IDOP"));
    EXPECT_EQ((QStringList{"<DEPL>", "MARIA" + sp(17), "RADOM" + sp(21), "POLSKIE" + sp(15), "</DEPL>"}),
              Blok(l, "DEPL"));
    EXPECT_EQ((QStringList{"01", "RHB 123" + sp(8), "30061998", sp(8)}),
              (QStringList{Blok(l, "PPDB")[1], Blok(l, "PPDB")[2], Blok(l, "PPDB")[4], Blok(l, "PPDB")[5]}));
    // In ASPL the telephone is kept as typed and cut to twelve characters.
    EXPECT_EQ("(22) 111-22-", Blok(l, "ASPL")[7]);
    EXPECT_EQ("221112233" + sp(3), Blok(l, "ASZP")[7]);
}

TEST_F(ZgloszeniaTest, TheRunWithTheProgramsWritersWritesOnlyTheDocumentsAskedFor)
{
    osoba(1, {{"PRACZUS", "oi_zua", 1}});
    // Option 0 asks for no document, so employee 2 adds nothing.
    osoba(2, {{"PRACZUS", "oi_zua", 0}});
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    dialogs.expectMessage("Plik został wygenerowany.").withIcon(ui::Icon::Information);
    EXPECT_EQ(WynikKEDU::Zapisany, StworzPlik(ctx, wybor({ZUA, ZZA, ZIUA, ZWUA}), sciezka, PisarzeProgramu(ctx)));
    const QStringList l = Linie(plikNaDysku());
    // The empty file's 14 lines plus one ZUA of 136.
    EXPECT_EQ(14 + 136, l.size());
    EXPECT_EQ(1, l.count("<ZUSZUA>"));

    // Nothing asked for by anybody: the empty file.
    pole(1, "PRACZUS", "oi_zua", 0);
    dialogs.expectQuestion("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    dialogs.expectMessage(
        "Nie znaleziono danych do wygenerowania wybranych deklaracji. Wygenerowany został pusty plik.");
    // With nothing to write the run still writes the file, holding only its 14 lines.
    EXPECT_EQ(WynikKEDU::Pusty, StworzPlik(ctx, wybor({ZUA}), sciezka, PisarzeProgramu(ctx)));
    EXPECT_EQ(14, Linie(plikNaDysku()).size());
}

} // namespace
