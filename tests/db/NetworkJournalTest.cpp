// The journal of a database file shared by two computers: a file on a local disk keeps the
// mode it has; over a network filesystem a file kept for one computer (in the write-ahead
// log, with log files beside it, or with a journal that would put it back in the log) is
// refused before SQLite reads it, nothing of it touched. The set-up tool's switch between
// the two is SQLite's own transaction: the file is whole, in one mode, wherever it stops.
#include "db/DataError.h"
#include "db/Database.h"
#include "db/NetworkJournal.h"
#include "db/Recordset.h"
#include "support/CrashedProgram.h"
#include "support/NetworkView.h"
#include "ui/ErrorBoundary.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <span>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using db::FilesBeside;
using db::HeaderJournal;
using db::JournalOnOpening;
using db::SharedMode;
using db::Value;

namespace {

constexpr std::uint32_t Ext4 = 0xEF53, Tmpfs = 0x01021994, Btrfs = 0x9123683E, Xfs = 0x58465342;
constexpr std::uint32_t Nfs = 0x6969, Cifs = 0xFF534D42, Smb2 = 0xFE534D42, Fuse = 0x65735546, P9 = 0x01021997,
                        Ceph = 0x00C36400, Afs = 0x5346414F;

TEST(NetworkJournal, TheDecisionOfAnOpeningFromTheFileSystemTheHeaderAndWhatIsBesideTheFile)
{
    struct Przypadek {
        std::uint32_t system;
        HeaderJournal naglowek;
        FilesBeside obok;
        JournalOnOpening wynik;
    };
    using enum HeaderJournal;
    using enum JournalOnOpening;
    const FilesBeside nic{}, wal{true, false, None}, shm{false, true, None}, oba{true, true, None},
        dziennikLogu{false, false, Wal}, dziennikWycofania{false, false, Rollback};
    const Przypadek przypadki[] = {
        // a local disk: a new file starts in the log, any other keeps its mode, whatever is
        // beside it (SQLite on the same computer reads it)
        {Ext4, None, nic, StartInWal},
        {Tmpfs, None, wal, StartInWal},
        {Ext4, Wal, nic, Keep},
        {Btrfs, Wal, oba, Keep},
        {Xfs, Rollback, nic, Keep},
        {Ext4, Rollback, dziennikLogu, Keep},
        {Ext4, Unknown, nic, Keep},
        // a network: the rollback journal as it is, a new file too, beside a journal of a
        // desk saving now (its page 1 in the rollback journal) or one zeroed or not whole
        {Nfs, Rollback, nic, Keep},
        {Cifs, Rollback, dziennikWycofania, Keep},
        {Smb2, None, nic, Keep},
        {Fuse, Unknown, nic, Keep}, // SQLite tells what the file is
        {P9, Rollback, nic, Keep},
        // the log's header: refused, whatever is beside the file
        {Nfs, Wal, nic, Refuse},
        {Cifs, Wal, nic, Refuse},
        {Smb2, Wal, dziennikWycofania, Refuse},
        {Fuse, Wal, oba, Refuse},
        {Ceph, Wal, shm, Refuse},
        {Afs, Wal, nic, Refuse},
        // a log file beside any other file: SQLite would enter the log (or remove it beside
        // an empty file)
        {Nfs, Rollback, wal, Refuse},
        {Cifs, Rollback, shm, Refuse},
        {Fuse, None, wal, Refuse},
        {Smb2, Unknown, oba, Refuse},
        // a journal whose page 1 is in the log: SQLite would roll the file back into the log
        {Nfs, Rollback, dziennikLogu, Refuse},
        {Fuse, Rollback, dziennikLogu, Refuse},
        {Cifs, Unknown, dziennikLogu, Refuse},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << std::hex << p.system << std::dec << " header " << int(p.naglowek) << " wal "
                                        << p.obok.wal << " shm " << p.obok.shm << " journal page 1 "
                                        << int(p.obok.journalPageOne));
        EXPECT_EQ(p.wynik, db::journalOnOpening(p.system, p.naglowek, p.obok));
    }
    // the log files are found whatever their letters' case where the filesystem ignores it
    struct Nazwa {
        const char* wpis;
        bool dowolnaWielkosc;
        std::string_view wynik;
    };
    const Nazwa nazwy[] = {
        {"Welmar.mdb-wal", false, "-wal"}, {"Welmar.mdb-shm", false, "-shm"}, {"Welmar.mdb-journal", false, "-journal"},
        {"WELMAR.MDB-WAL", false, ""},     {"WELMAR.MDB-WAL", true, "-wal"},  {"welmar.mdb-Journal", true, "-journal"},
        {"Welmar.mdb", true, ""},          {"Welmar.mdb-walx", true, ""},     {"Welmar.md-wal", true, ""},
        {"XWelmar.mdb-shm", true, ""},
    };
    for (const Nazwa& n : nazwy) {
        SCOPED_TRACE(n.wpis);
        EXPECT_EQ(n.wynik, db::logFileOf(n.wpis, "Welmar.mdb", n.dowolnaWielkosc));
    }
    EXPECT_TRUE(db::ignoresCase(Cifs));
    EXPECT_TRUE(db::ignoresCase(Smb2));
    EXPECT_FALSE(db::ignoresCase(Nfs));
    EXPECT_FALSE(db::ignoresCase(Ext4));
}

QByteArray naglowek(char zapis, char odczyt, int rozmiar = 100)
{
    QByteArray h(rozmiar, '\0');
    h.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    h[18] = zapis;
    h[19] = odczyt;
    return h;
}

TEST(NetworkJournal, TheHeaderNamesTheJournal)
{
    EXPECT_EQ(HeaderJournal::None, db::headerJournal({}, 0));
    EXPECT_EQ(HeaderJournal::Rollback, db::headerJournal(naglowek(1, 1), 4096));
    EXPECT_EQ(HeaderJournal::Wal, db::headerJournal(naglowek(2, 2), 4096));
    EXPECT_EQ(HeaderJournal::Unknown, db::headerJournal(QByteArray(100, 'x'), 4096));
    EXPECT_EQ(HeaderJournal::Unknown, db::headerJournal(naglowek(2, 2).left(16), 16));
    // the page size SQLite's pager takes from the header (bytes 16 and 17), else its own
    const auto rozmiar = [](char wyzszy, char nizszy) {
        QByteArray h = naglowek(1, 1);
        h[16] = wyzszy;
        h[17] = nizszy;
        return db::pagerPageSize(h);
    };
    EXPECT_EQ(1024u, rozmiar(4, 0));
    EXPECT_EQ(65536u, rozmiar(0, 1));
    EXPECT_EQ(4096u, rozmiar(0, 0));
    EXPECT_EQ(4096u, rozmiar(3, 0xE8)); // 1000
    EXPECT_EQ(4096u, db::pagerPageSize({}));
}

void dopisz32(QByteArray& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.append(char((v >> s) & 0xFF));
}

// A rollback journal as SQLite writes it: one segment per entry of `segmenty`, each a
// header of one 512-byte sector and its records (page number, page, checksum).
struct Strona {
    std::uint32_t numer;
    QByteArray dane;
    bool zlaSuma = false;
};
QByteArray dziennik(const std::vector<std::vector<Strona>>& segmenty, std::uint32_t liczba = 0xFFFFFFFE,
                    int stronaRozmiar = 1024, std::optional<std::uint32_t> poleRozmiaru = {})
{
    const std::uint32_t ziarno = 0x12345678;
    QByteArray j;
    for (const auto& rekordy : segmenty) {
        j = j.leftJustified((j.size() + 511) / 512 * 512, '\0'); // a header begins a sector
        QByteArray h("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        dopisz32(h, liczba == 0xFFFFFFFE ? std::uint32_t(rekordy.size()) : liczba);
        dopisz32(h, ziarno);
        dopisz32(h, 7);   // pages of the file before the transaction
        dopisz32(h, 512); // sector
        dopisz32(h, poleRozmiaru.value_or(std::uint32_t(stronaRozmiar)));
        j += h.leftJustified(512, '\0');
        for (const Strona& s : rekordy) {
            dopisz32(j, s.numer);
            const QByteArray d = s.dane.leftJustified(stronaRozmiar, '\0');
            j += d;
            std::uint32_t suma = ziarno;
            for (int i = stronaRozmiar - 200; i > 0; i -= 200)
                suma += static_cast<unsigned char>(d[i]);
            dopisz32(j, s.zlaSuma ? suma + 1 : suma);
        }
    }
    return j;
}

// `rozmiarPliku`: the page size of the database file, as SQLite's pager has it
HeaderJournal stronaPierwsza(const QByteArray& j, std::uint32_t rozmiarPliku = 1024)
{
    return db::journalPageOne(j.size(), rozmiarPliku,
                              [&j](long long offset, int length) { return j.mid(offset, length); });
}

// The page 1 that SQLite itself writes back from the journal `j` at its first read of a file
// of 7 pages of `rozmiar` bytes beside it on a local disk, told by the journal's copies.
HeaderJournal wycofanaPrzezSQLite(const QByteArray& j, std::uint32_t rozmiar, const QByteArray& wal,
                                  const QByteArray& wycofanie)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("Welmar.mdb"));
    QByteArray baza(int(rozmiar) * 7, '\0');
    baza.replace(0, 100, naglowek(1, 1));
    baza[16] = char((rozmiar >> 8) & 0xFF);
    baza[17] = char((rozmiar >> 16) & 0xFF);
    QFile f(plik), d(plik + QStringLiteral("-journal"));
    if (!f.open(QIODevice::WriteOnly) || f.write(baza) != baza.size() || !d.open(QIODevice::WriteOnly)
        || d.write(j) != j.size())
        return HeaderJournal::Unknown;
    f.close();
    d.close();
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(plik).constData(), &c, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(c, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); // fails on these pages
    sqlite3_close(c);
    if (!f.open(QIODevice::ReadOnly))
        return HeaderJournal::Unknown;
    const QByteArray strona = f.read(int(rozmiar));
    return strona == wal.leftJustified(int(rozmiar), '\0')         ? HeaderJournal::Wal
           : strona == wycofanie.leftJustified(int(rozmiar), '\0') ? HeaderJournal::Rollback
           : strona == baza.left(int(rozmiar))                     ? HeaderJournal::None
                                                                   : HeaderJournal::Unknown;
}

// Each journal is read as SQLite rolls it back, and SQLite itself is asked too.
TEST(NetworkJournal, TheJournalTellsThePageOneItWouldWriteBack)
{
    const QByteArray wal = naglowek(2, 2, 1024), wycofanie = naglowek(1, 1, 1024), inna(1024, 'x');
    struct Przypadek {
        const char* opis;
        QByteArray dziennik;
        HeaderJournal wynik;
        std::uint32_t rozmiarPliku = 1024; // the file's page size
    };
    QByteArray wyzerowany = dziennik({{{1, wal}}});
    wyzerowany.replace(0, 28, QByteArray(28, '\0'));
    QByteArray obciety = dziennik({{{1, wal}}});
    obciety.chop(10);
    const Przypadek przypadki[] = {
        {"an interrupted switch out of the log", dziennik({{{1, wal}}}), HeaderJournal::Wal},
        {"page 1 after other pages", dziennik({{{5, inna}, {3, inna}, {1, wal}}}), HeaderJournal::Wal},
        {"page 1 in a later segment", dziennik({{{4, inna}}, {{2, inna}, {1, wal}}}), HeaderJournal::Wal},
        {"a record count read from the length", dziennik({{{2, inna}, {1, wal}}}, 0xFFFFFFFF), HeaderJournal::Wal},
        {"a desk saving now in the rollback journal", dziennik({{{1, wycofanie}, {2, inna}}}), HeaderJournal::Rollback},
        {"a journal being written, its count not yet synced", dziennik({{{1, wal}}}, 0), HeaderJournal::None},
        {"a zeroed header", wyzerowany, HeaderJournal::None},
        {"a record cut short", obciety, HeaderJournal::None},
        {"a checksum that fails", dziennik({{{1, wal, true}}}), HeaderJournal::None},
        {"a record that fails before page 1 ends the rollback", dziennik({{{3, inna, true}, {1, wal}}}),
         HeaderJournal::None},
        {"a record past the file's old end is skipped unchecked", dziennik({{{9, inna, true}, {1, wal}}}),
         HeaderJournal::Wal},
        // page 1 journalled twice: the last copy written back stays
        {"page 1 twice, the log's last", dziennik({{{1, wycofanie}, {2, inna}, {1, wal}}}), HeaderJournal::Wal},
        {"page 1 twice, the rollback journal's last in a later segment", dziennik({{{1, wal}}, {{1, wycofanie}}}),
         HeaderJournal::Rollback},
        {"page 1 twice, the last failing its checksum", dziennik({{{1, wal}, {1, wycofanie, true}}}),
         HeaderJournal::Wal},
        // a page-size field of 0: the file's own page size
        {"a page-size field of 0", dziennik({{{1, wal}}}, 0xFFFFFFFE, 1024, 0), HeaderJournal::Wal},
        {"a page-size field of 0 beside a file of larger pages", dziennik({{{1, wal}}}, 0xFFFFFFFE, 1024, 0),
         HeaderJournal::None, 4096},
        {"page number zero ends the rollback", dziennik({{{0, inna}, {1, wal}}}), HeaderJournal::None},
        {"no page 1", dziennik({{{2, inna}}}), HeaderJournal::None},
        {"an empty file", QByteArray(), HeaderJournal::None},
        {"a page size that is no page size", dziennik({{{1, wal}}}, 0xFFFFFFFE, 1000), HeaderJournal::None},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        EXPECT_EQ(p.wynik, stronaPierwsza(p.dziennik, p.rozmiarPliku));
        EXPECT_EQ(p.wynik, wycofanaPrzezSQLite(p.dziennik, p.rozmiarPliku, wal, wycofanie));
    }
}

// The journal the file's own header names, read while no connection has it open.
HeaderJournal dziennikPliku(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return HeaderJournal::Unknown;
    return db::headerJournal(f.read(100), f.size());
}

Value tryb(db::Database& d) { return d.scalar(QStringLiteral("PRAGMA journal_mode")); }

bool jestLog(const QString& path)
{
    return QFile::exists(path + QStringLiteral("-wal")) || QFile::exists(path + QStringLiteral("-shm"));
}

std::unique_ptr<db::Database> nowaBaza(const QString& path)
{
    auto d = db::Database::openOrCreate(path);
    d->exec(QStringLiteral("CREATE TABLE KON (Num INTEGER)"));
    d->exec(QStringLiteral("INSERT INTO KON VALUES (1)"));
    return d;
}

Value liczba(db::Database& d) { return d.scalar(QStringLiteral("SELECT count(*) FROM KON")); }

TEST(NetworkJournal, ALocalOpeningKeepsTheModeTheFileHas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Welmar.mdb"));
    EXPECT_EQ(Value("wal"), tryb(*nowaBaza(path))); // a new file starts in the log
    EXPECT_EQ(Value("wal"), tryb(*db::Database::openExisting(path)));
    EXPECT_EQ(HeaderJournal::Wal, dziennikPliku(path));

    db::switchJournal(path, SharedMode::Shared);
    {
        auto d = db::Database::openExisting(path);
        EXPECT_EQ(Value("delete"), tryb(*d));
        EXPECT_EQ(Value(2), d->scalar(QStringLiteral("PRAGMA synchronous"))); // FULL
        d->exec(QStringLiteral("INSERT INTO KON VALUES (2)"));
        EXPECT_FALSE(jestLog(path));
    }
    EXPECT_EQ(HeaderJournal::Rollback, dziennikPliku(path));
}

// --- the switch stopped at every step --------------------------------------------------

// SQLite's own calls that change files, counted in a child process that ends itself at the
// chosen one, as a kill or a crash would end the set-up tool there.
namespace zabicie {
int limit = 0;
int licznik = 0;
constexpr int Zabity = 42;
sqlite3_syscall_ptr write_, pwrite_, pwrite64_, unlink_, ftruncate_;
void krok()
{
    if (++licznik == limit)
        ::_exit(Zabity);
}
ssize_t write(int fd, const void* b, size_t n)
{
    krok();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(write_)(fd, b, n);
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t o)
{
    krok();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(pwrite_)(fd, b, n, o);
}
ssize_t pwrite64(int fd, const void* b, size_t n, off_t o)
{
    krok();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(pwrite64_)(fd, b, n, o);
}
int unlink(const char* p)
{
    krok();
    return reinterpret_cast<int (*)(const char*)>(unlink_)(p);
}
int ftruncate(int fd, off_t n)
{
    krok();
    return reinterpret_cast<int (*)(int, off_t)>(ftruncate_)(fd, n);
}
void zalozPulapki(int krokKonca)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const auto podmien = [vfs](const char* nazwa, sqlite3_syscall_ptr& dawna, sqlite3_syscall_ptr nowa) {
        dawna = vfs->xGetSystemCall(vfs, nazwa);
        if (dawna)
            vfs->xSetSystemCall(vfs, nazwa, nowa);
    };
    podmien("write", write_, reinterpret_cast<sqlite3_syscall_ptr>(&zabicie::write));
    podmien("pwrite", pwrite_, reinterpret_cast<sqlite3_syscall_ptr>(&zabicie::pwrite));
    podmien("pwrite64", pwrite64_, reinterpret_cast<sqlite3_syscall_ptr>(&zabicie::pwrite64));
    podmien("unlink", unlink_, reinterpret_cast<sqlite3_syscall_ptr>(&zabicie::unlink));
    podmien("ftruncate", ftruncate_, reinterpret_cast<sqlite3_syscall_ptr>(&zabicie::ftruncate));
    limit = krokKonca;
    licznik = 0;
}
} // namespace zabicie

enum class Koniec { Zabity, Skonczyl, Blad };

// The switch run in a child process ended at SQLite's `krok`-th call that changes a file.
Koniec przelaczZabity(const QString& path, SharedMode mode, int krok)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        zabicie::zalozPulapki(krok);
        try {
            db::switchJournal(path, mode);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == zabicie::Zabity)
        return Koniec::Zabity;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Koniec::Skonczyl : Koniec::Blad;
}

struct Stan {
    QString integralnosc, tryb;
    HeaderJournal naglowek = HeaderJournal::Unknown;
    qint64 wiersze = -1;
};

// The file as SQLite opens it on its own computer (rolling back a journal, folding in a log).
Stan stanPliku(const QString& path)
{
    Stan s;
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &c, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const auto tekst = [c](const char* sql) {
            sqlite3_stmt* st = nullptr;
            QString v;
            if (sqlite3_prepare_v2(c, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            return v;
        };
        s.integralnosc = tekst("PRAGMA integrity_check");
        s.tryb = tekst("PRAGMA journal_mode");
        s.wiersze = tekst("SELECT count(*) FROM KON").toLongLong();
    }
    sqlite3_close(c);
    s.naglowek = dziennikPliku(path);
    return s;
}

void kopiujPliki(const QString& z, const QString& doPliku)
{
    for (const QString& k : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        QFile::remove(doPliku + k);
        if (QFile::exists(z + k))
            ASSERT_TRUE(QFile::copy(z + k, doPliku + k));
    }
}

// Stopped at every step, the file is whole and in one mode, every committed row in it (the
// row of a log left by a crashed program too); run again, the switch ends in the mode asked.
TEST(NetworkJournal, ASwitchStoppedAtAnyStepLeavesTheFileWholeInOneMode)
{
    QTemporaryDir dir;
    const QString wzor = dir.filePath(QStringLiteral("wzor.mdb"));
    {
        auto d = nowaBaza(wzor);
        for (int i = 2; i <= 40; ++i)
            d->exec(QStringLiteral("INSERT INTO KON VALUES (?)"), {Value(i)});
    }
    const QString wzorWycofania = dir.filePath(QStringLiteral("wycofanie.mdb"));
    kopiujPliki(wzor, wzorWycofania);
    db::switchJournal(wzorWycofania, SharedMode::Shared);
    // a log left beside the file in the log holds a row of its own
    ASSERT_TRUE(testsupport::leaveLogOfACrashedProgram(wzor, 41));

    struct Przypadek {
        const char* opis;
        QString wzor;
        SharedMode tryb;
        qint64 wiersze;
        QString koncowy;
    };
    const Przypadek przypadki[] = {
        {"to the rollback journal", wzor, SharedMode::Shared, 41, QStringLiteral("delete")},
        {"to the log", wzorWycofania, SharedMode::Single, 40, QStringLiteral("wal")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString plik = dir.filePath(QStringLiteral("Welmar.mdb"));
        int krok = 1;
        for (; krok < 500; ++krok) {
            SCOPED_TRACE(testing::Message() << "stopped at step " << krok);
            kopiujPliki(p.wzor, plik);
            const Koniec k = przelaczZabity(plik, p.tryb, krok);
            ASSERT_NE(Koniec::Blad, k);
            const Stan s = stanPliku(plik);
            EXPECT_EQ(QStringLiteral("ok"), s.integralnosc);
            EXPECT_EQ(p.wiersze, s.wiersze);
            EXPECT_TRUE(s.tryb == QStringLiteral("wal") || s.tryb == QStringLiteral("delete")) << s.tryb.toStdString();
            EXPECT_EQ(s.tryb == QStringLiteral("wal") ? HeaderJournal::Wal : HeaderJournal::Rollback, s.naglowek);
            if (k == Koniec::Skonczyl) {
                EXPECT_EQ(p.koncowy, s.tryb);
                break;
            }
            // whatever was left, the switch run again ends in the mode asked
            kopiujPliki(p.wzor, plik);
            ASSERT_EQ(Koniec::Zabity, przelaczZabity(plik, p.tryb, krok));
            db::switchJournal(plik, p.tryb);
            const Stan potem = stanPliku(plik);
            EXPECT_EQ(p.koncowy, potem.tryb);
            EXPECT_EQ(p.wiersze, potem.wiersze);
            EXPECT_FALSE(jestLog(plik));
        }
        EXPECT_GT(krok, 3); // the switch was stopped at its steps before it ended
    }
}

// A switch out of the log stopped after page 1 was written: a hot journal that would put the
// file back in the log, as it lies beside the file (its page 1 in the log).
bool zostawGoracyDziennik(const QString& plik)
{
    QTemporaryDir dir;
    const QString wzor = dir.filePath(QStringLiteral("wzor.mdb"));
    nowaBaza(wzor);
    for (int krok = 1; krok < 200; ++krok) {
        kopiujPliki(wzor, plik);
        if (przelaczZabity(plik, SharedMode::Shared, krok) != Koniec::Zabity)
            return false;
        if (dziennikPliku(plik) == HeaderJournal::Rollback && QFile::exists(plik + QStringLiteral("-journal"))
            && !jestLog(plik))
            return true;
    }
    return false;
}

TEST(NetworkJournal, AJournalLeftByASwitchStoppedOutOfTheLogIsReadAsSuch)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("Welmar.mdb"));
    ASSERT_TRUE(zostawGoracyDziennik(plik));
    QFile j(plik + QStringLiteral("-journal"));
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    EXPECT_EQ(HeaderJournal::Wal, stronaPierwsza(j.readAll()));
}

// --- over a network view ---------------------------------------------------------------

// Runs `test` on the file Welmar.mdb of a fresh folder, reached locally and over a view that
// passes locks on and over one that does not; skipped where no view can be mounted.
void naObuWidokach(const std::function<void(const QString& lokalnie, const QString& przezSiec)>& test,
                   testsupport::NetworkView::Listing lista = testsupport::NetworkView::Listing::Live)
{
    using Locks = testsupport::NetworkView::Locks;
    for (const Locks blokady : {Locks::Forwarded, Locks::NotForwarded}) {
        SCOPED_TRACE(blokady == Locks::Forwarded ? "locks passed on" : "locks not passed on");
        testsupport::NetworkView siec(blokady, lista);
        if (!siec.mounted())
            GTEST_SKIP() << siec.reason().toStdString();
        test(siec.local(QStringLiteral("Welmar.mdb")), siec.overNetwork(QStringLiteral("Welmar.mdb")));
    }
}

struct StanPliku {
    qint64 rozmiar;
    QDateTime zmiana;
    bool operator==(const StanPliku&) const = default;
};
// Told without opening the file (closing a descriptor of it would drop the locks that this
// process's connections hold on it).
StanPliku stan(const QString& path)
{
    const QFileInfo fi(path);
    return {fi.exists() ? fi.size() : -1, fi.lastModified()};
}

QStringList plikiFolderu(const QString& plik)
{
    return QDir(QFileInfo(plik).path()).entryList(QDir::Files | QDir::Hidden);
}

// The refusal of a desk over the network: why, what to do, the file named; nothing of the
// folder changed (unless SQLite was let read the file first).
void odmowaPrzezSiec(const QString& lokalnie, const QString& przezSiec, bool nicNieZmienione = true)
{
    const QStringList pliki = plikiFolderu(lokalnie);
    const StanPliku baza = stan(lokalnie), wal = stan(lokalnie + QStringLiteral("-wal")),
                    shm = stan(lokalnie + QStringLiteral("-shm"));
    try {
        db::Database::openExisting(przezSiec);
        ADD_FAILURE() << "opened over the network";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::OneComputer, e.cause());
        const QString tekst = ui::failureText(std::make_exception_ptr(e));
        EXPECT_EQ(QStringLiteral("Nie można otworzyć bazy danych przez sieć: plik bazy jest przygotowany do pracy na "
                                 "jednym komputerze (w trybie dziennika zapisu z wyprzedzeniem), a w tym trybie kilka "
                                 "komputerów nie może bezpiecznie korzystać z niego przez sieć. Aby baza była wspólna "
                                 "dla kilku stanowisk, zamknij program na każdym stanowisku i uruchom jeden raz: "
                                 "morwik-db-setup --shared \"")
                      + przezSiec + QStringLiteral("\". Baza danych nie została zmieniona.\n\n") + przezSiec,
                  tekst);
    }
    if (!nicNieZmienione)
        return;
    EXPECT_EQ(pliki, plikiFolderu(lokalnie));
    EXPECT_EQ(baza, stan(lokalnie));
    EXPECT_EQ(wal, stan(lokalnie + QStringLiteral("-wal")));
    EXPECT_EQ(shm, stan(lokalnie + QStringLiteral("-shm")));
}

// A file in the log that nothing holds is refused over the network and stays as it is; made
// shared by the set-up tool, it opens there in the rollback journal and saves.
TEST(NetworkJournal, AFileInTheLogIsRefusedOverTheNetworkUntilItIsMadeShared)
{
    naObuWidokach([](const QString& lokalnie, const QString& przezSiec) {
        nowaBaza(lokalnie);
        ASSERT_EQ(HeaderJournal::Wal, dziennikPliku(lokalnie));
        odmowaPrzezSiec(lokalnie, przezSiec);
        EXPECT_EQ(HeaderJournal::Wal, dziennikPliku(lokalnie));

        db::switchJournal(lokalnie, SharedMode::Shared);
        {
            auto d = db::Database::openExisting(przezSiec);
            EXPECT_EQ(Value("delete"), tryb(*d));
            EXPECT_EQ(Value(2), d->scalar(QStringLiteral("PRAGMA synchronous")));
            EXPECT_EQ(Value(5000), d->scalar(QStringLiteral("PRAGMA busy_timeout")));
            d->exec(QStringLiteral("INSERT INTO KON VALUES (2)"));
            EXPECT_FALSE(jestLog(lokalnie));
        }
        auto u = db::Database::openExisting(lokalnie);
        EXPECT_EQ(Value("delete"), tryb(*u));
        EXPECT_EQ(Value(2), liczba(*u));
    });
}

// A file its own computer holds open in the log is refused at the desk over the network;
// nothing of the file or its log is changed, and every save of the program that holds it is
// kept. With the listing served from before the log was made (and the log's names looked up
// then), the header alone refuses it.
TEST(NetworkJournal, AFileInTheLogHeldOnItsOwnComputerIsRefusedWhateverTheListingSays)
{
    for (const auto lista : {testsupport::NetworkView::Listing::Live, testsupport::NetworkView::Listing::Snapshot}) {
        SCOPED_TRACE(lista == testsupport::NetworkView::Listing::Live ? "live listing" : "listing from a snapshot");
        naObuWidokach(
            [](const QString& lokalnie, const QString& przezSiec) {
                {
                    nowaBaza(lokalnie);
                }
                ASSERT_FALSE(jestLog(lokalnie));
                // the desk lists the folder and looks for the log before the program opens it
                EXPECT_FALSE(plikiFolderu(przezSiec).isEmpty());
                EXPECT_FALSE(jestLog(przezSiec));
                auto u = db::Database::openExisting(lokalnie);
                u->exec(QStringLiteral("INSERT INTO KON VALUES (2)"));
                ASSERT_TRUE(jestLog(lokalnie));
                odmowaPrzezSiec(lokalnie, przezSiec);
                u->exec(QStringLiteral("INSERT INTO KON VALUES (3)"));
                EXPECT_EQ(Value("wal"), tryb(*u));
                EXPECT_EQ(Value(3), liczba(*u));
            },
            lista);
    }
}

// A file in the rollback journal with a journal beside it that SQLite would roll back into
// the log is refused before SQLite reads it: the file is not put back in the log over the
// network, and no -wal or -shm is made on the share.
TEST(NetworkJournal, AJournalThatWouldPutTheFileBackInTheLogIsRefusedOverTheNetwork)
{
    naObuWidokach([](const QString& lokalnie, const QString& przezSiec) {
        ASSERT_TRUE(zostawGoracyDziennik(lokalnie));
        ASSERT_EQ(HeaderJournal::Rollback, dziennikPliku(lokalnie));
        odmowaPrzezSiec(lokalnie, przezSiec);
        EXPECT_FALSE(jestLog(lokalnie));
        EXPECT_TRUE(QFile::exists(lokalnie + QStringLiteral("-journal")));
        // the set-up tool rolls the journal back and ends the switch
        db::switchJournal(lokalnie, SharedMode::Shared);
        auto d = db::Database::openExisting(przezSiec);
        EXPECT_EQ(Value("delete"), tryb(*d));
        EXPECT_EQ(Value(1), liczba(*d));
    });
}

// SQLite's own look for the journal sent to another name, which the look before the first
// read does not see: a journal that only SQLite finds, as one that appears between the two.
namespace ukryty {
sqlite3_syscall_ptr open_, access_, stat_, unlink_;
QByteArray nazwa(const char* p)
{
    QByteArray n(p);
    if (n.endsWith("-journal"))
        n.replace(n.size() - 8, 8, "-ukryty");
    return n;
}
int open(const char* p, int flags, int mode)
{
    return reinterpret_cast<int (*)(const char*, int, int)>(open_)(nazwa(p).constData(), flags, mode);
}
int access(const char* p, int mode)
{
    return reinterpret_cast<int (*)(const char*, int)>(access_)(nazwa(p).constData(), mode);
}
int stat(const char* p, struct stat* st)
{
    return reinterpret_cast<int (*)(const char*, struct stat*)>(stat_)(nazwa(p).constData(), st);
}
int unlink(const char* p) { return reinterpret_cast<int (*)(const char*)>(unlink_)(nazwa(p).constData()); }
struct Podmiana {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    Podmiana()
    {
        open_ = vfs->xGetSystemCall(vfs, "open");
        access_ = vfs->xGetSystemCall(vfs, "access");
        stat_ = vfs->xGetSystemCall(vfs, "stat");
        unlink_ = vfs->xGetSystemCall(vfs, "unlink");
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&ukryty::open));
        vfs->xSetSystemCall(vfs, "access", reinterpret_cast<sqlite3_syscall_ptr>(&ukryty::access));
        vfs->xSetSystemCall(vfs, "stat", reinterpret_cast<sqlite3_syscall_ptr>(&ukryty::stat));
        vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&ukryty::unlink));
    }
    ~Podmiana()
    {
        for (const char* n : {"open", "access", "stat", "unlink"})
            vfs->xSetSystemCall(vfs, n, nullptr);
    }
};
} // namespace ukryty

// A journal the look before the first read did not see, which SQLite rolls back into the log
// at that read: the connection cannot enter the log over the network and is refused as the
// look would have refused it; no -wal or -shm is made on the share, and the file is whole,
// in the log.
TEST(NetworkJournal, AConnectionSQLitePutInTheLogAtTheFirstReadIsClosedAndRefused)
{
    testsupport::NetworkView siec(testsupport::NetworkView::Locks::Forwarded);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    ASSERT_TRUE(zostawGoracyDziennik(lokalnie));
    ASSERT_TRUE(QFile::rename(lokalnie + QStringLiteral("-journal"), lokalnie + QStringLiteral("-ukryty")));
    {
        const ukryty::Podmiana podmiana;
        odmowaPrzezSiec(lokalnie, siec.overNetwork(QStringLiteral("Welmar.mdb")), false);
    }
    EXPECT_FALSE(jestLog(lokalnie)) << plikiFolderu(lokalnie).join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(lokalnie + QStringLiteral("-ukryty"))); // rolled back by SQLite
    const Stan s = stanPliku(lokalnie);
    EXPECT_EQ(QStringLiteral("ok"), s.integralnosc);
    EXPECT_EQ(QStringLiteral("wal"), s.tryb);
    EXPECT_EQ(1, s.wiersze);
}

// A desk that has the file open over the network when the file is switched to the log on
// its own computer (an idle desk holds no lock there) cannot enter the log: its next save is
// refused as a file kept for one computer, not as a file SQLite cannot open, no -wal or -shm
// is made on the share, and the recordset keeps what the clerk typed; made shared again, the
// file takes the same save.
TEST(NetworkJournal, ADeskWhoseFileIsSwitchedToTheLogUnderItIsRefusedAndKeepsWhatWasTyped)
{
    naObuWidokach([](const QString& lokalnie, const QString& przezSiec) {
        {
            nowaBaza(lokalnie);
        }
        db::switchJournal(lokalnie, SharedMode::Shared);
        auto d = db::Database::openExisting(przezSiec);
        db::Recordset rs;
        rs.openTable(*d, QStringLiteral("KON"));
        rs.setValue(QStringLiteral("Num"), Value(7));
        db::switchJournal(lokalnie, SharedMode::Single);
        ASSERT_EQ(HeaderJournal::Wal, dziennikPliku(lokalnie));
        for (int raz = 0; raz < 2; ++raz) {
            try {
                rs.updateBatch();
                ADD_FAILURE() << "saved over the network in the log";
            } catch (const db::DataError& e) {
                EXPECT_EQ(common::FailureCause::OneComputer, e.cause());
                EXPECT_EQ(
                    QStringLiteral("Nie można otworzyć bazy danych przez sieć: plik bazy jest przygotowany do pracy "
                                   "na jednym komputerze (w trybie dziennika zapisu z wyprzedzeniem), a w tym trybie "
                                   "kilka komputerów nie może bezpiecznie korzystać z niego przez sieć. Aby baza "
                                   "była wspólna dla kilku stanowisk, zamknij program na każdym stanowisku i "
                                   "uruchom jeden raz: morwik-db-setup --shared \"")
                        + przezSiec + QStringLiteral("\". Baza danych nie została zmieniona.\n\n") + przezSiec,
                    ui::failureText(std::make_exception_ptr(e)));
            }
            EXPECT_FALSE(jestLog(lokalnie)) << plikiFolderu(lokalnie).join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_EQ(HeaderJournal::Wal, dziennikPliku(lokalnie));
        EXPECT_EQ(Value(7), rs.value(QStringLiteral("Num")));

        db::switchJournal(lokalnie, SharedMode::Shared);
        rs.updateBatch();
        EXPECT_EQ(Value(7), d->scalar(QStringLiteral("SELECT Num FROM KON")));
        EXPECT_EQ(Value("delete"), tryb(*d));
        EXPECT_FALSE(jestLog(lokalnie));
    });
}

// On a share that cannot be written a file in the log is refused with that cause named (not
// as a failing disk) and a way on that works from elsewhere (never the command with this
// path, which fails from here), and a shared file is read.
TEST(NetworkJournal, OnAReadOnlyShareAFileInTheLogIsRefusedWithTheCauseNamed)
{
    using testsupport::NetworkView;
    NetworkView siec(NetworkView::Locks::Forwarded, NetworkView::Listing::Live, NetworkView::Access::ReadOnly);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    const QString przezSiec = siec.overNetwork(QStringLiteral("Welmar.mdb"));
    {
        nowaBaza(lokalnie);
    }
    try {
        db::Database::openExisting(przezSiec);
        ADD_FAILURE() << "opened over the network";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::OneComputer, e.cause());
        EXPECT_EQ(QStringLiteral("Nie można otworzyć bazy danych przez sieć: plik bazy jest przygotowany do pracy na "
                                 "jednym komputerze (w trybie dziennika zapisu z wyprzedzeniem), a w tym trybie kilka "
                                 "komputerów nie może bezpiecznie korzystać z niego przez sieć. Udział sieciowy, na "
                                 "którym leży plik, albo sam plik jest tylko do odczytu, więc stąd nie można go też "
                                 "przełączyć. Aby baza była wspólna dla kilku stanowisk, zamknij program na każdym "
                                 "stanowisku i uruchom jeden raz morwik-db-setup --shared na komputerze, na którym "
                                 "leży plik (albo tam, gdzie udział jest podłączony z prawem zapisu), podając ścieżkę "
                                 "pliku, jaką ma on na tamtym komputerze. Baza danych nie została zmieniona."),
                  e.message());
    }
    EXPECT_FALSE(jestLog(lokalnie));
    db::switchJournal(lokalnie, SharedMode::Shared);
    auto d = db::Database::openExisting(przezSiec);
    EXPECT_EQ(Value(1), liczba(*d));
    EXPECT_TRUE(d->isReadOnly());
}

// A program on the file's computer and a desk over the network, both saving in the rollback
// journal for a while (MORWIK_RACE_SECONDS, 3 by default): every save either side was told
// was stored is in the file at the end, and the file is whole.
TEST(NetworkJournal, AProgramAndADeskSavingAtOnceKeepEverySaveEitherWasToldOf)
{
    testsupport::NetworkView siec(testsupport::NetworkView::Locks::Forwarded,
                                  testsupport::NetworkView::Listing::Snapshot);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    {
        nowaBaza(lokalnie);
    }
    db::switchJournal(lokalnie, SharedMode::Shared);
    const int sekundy =
        qEnvironmentVariableIsSet("MORWIK_RACE_SECONDS") ? qEnvironmentVariableIntValue("MORWIK_RACE_SECONDS") : 3;
    QTemporaryDir dzienniki;
    const QString sciezki[2] = {lokalnie, siec.overNetwork(QStringLiteral("Welmar.mdb"))};
    pid_t dzieci[2] = {};
    for (int strona = 0; strona < 2; ++strona) {
        const QByteArray raport = QFile::encodeName(dzienniki.filePath(QString::number(strona)));
        dzieci[strona] = ::fork();
        if (dzieci[strona] == 0) {
            const int fd = ::open(raport.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            try {
                auto d = db::Database::openExisting(sciezki[strona]);
                if (d->scalar(QStringLiteral("PRAGMA journal_mode")) != Value("delete"))
                    ::_exit(4);
                QElapsedTimer t;
                t.start();
                for (int n = 1; t.elapsed() < sekundy * 1000; ++n) {
                    const int wartosc = (strona + 1) * 1000000 + n;
                    try {
                        d->exec(QStringLiteral("INSERT INTO KON VALUES (?)"), {Value(wartosc)});
                    } catch (const db::DataError& e) {
                        const QByteArray linia = "E " + e.message().toUtf8() + '\n';
                        if (::write(fd, linia.constData(), std::size_t(linia.size())) != linia.size())
                            ::_exit(5);
                        ::usleep(1000);
                        continue; // not stored, and not reported as stored
                    }
                    const QByteArray linia = QByteArray::number(wartosc) + '\n';
                    if (::write(fd, linia.constData(), std::size_t(linia.size())) != linia.size())
                        ::_exit(5);
                    // a moment between saves, as between a clerk's, or the faster side would
                    // take the lock again each time the other looks
                    ::usleep(useconds_t(1000 + (n * 7919 + strona * 104729) % 9000));
                }
            } catch (...) {
                ::_exit(3);
            }
            ::close(fd);
            ::_exit(0);
        }
    }
    for (pid_t p : dzieci) {
        int status = 0;
        ::waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    auto d = db::Database::openExisting(lokalnie);
    EXPECT_EQ(Value("ok"), d->scalar(QStringLiteral("PRAGMA integrity_check")));
    std::set<qint64> wBazie;
    d->eachRow(QStringLiteral("SELECT Num FROM KON"), {},
               [&wBazie](std::span<Value> r) { wBazie.insert(r[0].toInt()); });
    for (int strona = 0; strona < 2; ++strona) {
        QFile f(dzienniki.filePath(QString::number(strona)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int zgloszone = 0;
        std::string pierwszaOdmowa; // a save refused (another's lock held too long) is no fault
        for (const QByteArray& linia : f.readAll().split('\n')) {
            if (linia.startsWith("E ") && pierwszaOdmowa.empty())
                pierwszaOdmowa = linia.toStdString();
            if (linia.isEmpty() || linia.startsWith("E "))
                continue;
            ++zgloszone;
            EXPECT_TRUE(wBazie.count(linia.toLongLong())) << "save " << linia.toStdString() << " lost";
        }
        EXPECT_GT(zgloszone, 0) << "side " << strona << " stored nothing; " << pierwszaOdmowa;
    }
}

} // namespace
