// Set-up tool: creates the database file, or completes an existing one to what a new file
// has: every table of the schema that it lacks (with its starting rows), the keys of the
// schema's tables (SZ_PL's NR, the month of PLACE, PLACEN and PLACEK, KALENDARZ's employee and
// month, UZYTKOWNICY's name ignoring case: each a unique index, which the program's checked
// saves take as the table's key), the schema's other indexes (the unique ones the tables'
// own keys, the employee list's read indexes) and every payroll month table's index on
// (PRC_ID, LISTA). A key or index is there when an index of its table is it by its definition,
// whatever its name. Each key and unique index is added alone: a table holding one value in
// two rows is named with those values and left as it is; so is one whose key's or index's name
// another index (or a table or a view) holds, with what holds it, one without a column the
// index needs, and a table whose name the file gives to what is no ordinary table (a view, a
// virtual table or one of its own tables), of which nothing is read. Never changes or drops
// what exists; whatever it added is told, a failure after it too, and the last line printed
// names what a new file has that stays missing: the run then ends with status 3. A file that
// holds tables, none of them the program's, is another program's and is left as it is. A desk
// reads a table's key when it opens it, so the tool is run with the program closed at every
// desk. With --shared or --single it only switches an existing file's journal, as the clerk
// tells it. Before it completes or switches an existing file it checks the file's structure
// (PRAGMA quick_check, and the schema's rows against what SQLite reads of them): a damaged
// file is told as one SQLite finds damaged, and nothing is changed. A registered payroll
// month's table or an overtime list's table that the file lacks or holds as no ordinary table
// is named as the program names it, and the file is never called complete.
#include "app/DbSetup.h"
#include "app/DbSetupLiczby.h"

#include "app/FullSchema.h"
#include "db/ColumnsRead.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "db/NetworkJournal.h"
#include "db/Schema.h"
#include "db/Storage.h"
#include "db/TempTable.h"
#include "db/Transaction.h"
#include "common/FailureWords.h"
#include "common/PolishText.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The run's exit status: the file complete (or switched, or the usage asked for), a failure
// told, the usage for wrong arguments, and the file left without something a new file has
// (named by the last line).
constexpr int Powodzenie = 0;
constexpr int Niepowodzenie = 1;
constexpr int BledneWywolanie = 2;
constexpr int Niekompletna = 3;

// Every line the tool prints about a file begins with the file's name.
QString wiersz(const QString& file, const QString& text)
{
    return file + QStringLiteral(": ") + text + QLatin1Char('\n');
}

// What a run on an existing file added, told when the run ends or fails (so whatever it
// committed is told), and what a new file has that stays missing, each with why.
struct Uzupelnienie {
    QStringList tabele, klucze, indeksyOdczytu, indeksy;
    int indeksyMiesiecy = 0;
    QStringList braki;

    bool nicNieDodano() const
    {
        return tabele.isEmpty() && klucze.isEmpty() && indeksyOdczytu.isEmpty() && indeksy.isEmpty()
               && indeksyMiesiecy == 0;
    }
    void wypisz(QTextStream& out, const QString& file) const
    {
        const auto lista = [&](const QString& co, const QStringList& nazwy) {
            if (!nazwy.isEmpty())
                out << wiersz(file, co + nazwy.join(QStringLiteral(", ")));
        };
        lista(QStringLiteral("dodano tabele "), tabele);
        lista(QStringLiteral("dodano klucze tabel "), klucze);
        lista(QStringLiteral("dodano indeksy przyspieszające odczyt "), indeksyOdczytu);
        lista(QStringLiteral("dodano indeksy "), indeksy);
        if (indeksyMiesiecy > 0)
            out << wiersz(file, QStringLiteral("dodano %1 (PRC_ID, LISTA) w %2")
                                    .arg(indeksyMiesiecy == 1 ? QStringLiteral("indeks") : QStringLiteral("indeksy"),
                                         conv::plCount(indeksyMiesiecy, u"tabeli miesiąca", u"tabelach miesięcy",
                                                       u"tabelach miesięcy")));
        out.flush();
    }
};

// How a key or an index is named in a line: "klucza" for a table's key (no index name given),
// "indeksu NAZWA" otherwise.
QString czego(const QString& indeks)
{
    return indeks.isEmpty() ? QStringLiteral("klucza") : QStringLiteral("indeksu ") + indeks;
}

// Fields named in the form their number calls for: `jedno` before one name, `kilka` before
// several ("pola PRC_ID", "pól PRC_ID, LISTA").
QString pola(const QStringList& nazwy, const QString& jedno, const QString& kilka)
{
    return (nazwy.size() == 1 ? jedno : kilka) + QLatin1Char(' ') + nazwy.join(QStringLiteral(", "));
}

// What an index's terms are: "na polu X", "na polach X, Y", "na wyrażeniu abs(Y)", "na polu X
// i wyrażeniu abs(Y)": an expression has no column's name (empty in `kolumny`) and is told by
// its text in `teksty`, the terms as the file's statement writes them (none where unknown).
QString naCzym(const QStringList& kolumny, const QStringList& teksty)
{
    QStringList nazwy;
    QStringList wyrazenia;
    for (qsizetype i = 0; i < kolumny.size(); ++i) {
        if (!kolumny[i].isEmpty())
            nazwy << kolumny[i];
        else if (i < teksty.size())
            wyrazenia << teksty[i];
        else
            wyrazenia << QString();
    }
    wyrazenia.removeAll(QString());
    const qsizetype ile = std::count(kolumny.begin(), kolumny.end(), QString());
    QString wyrazenie = ile > 1 ? QStringLiteral("wyrażeniach") : QStringLiteral("wyrażeniu");
    if (!wyrazenia.isEmpty())
        wyrazenie += QLatin1Char(' ') + wyrazenia.join(QStringLiteral(", "));
    if (nazwy.isEmpty())
        return QStringLiteral("na ") + wyrazenie;
    QString text = QStringLiteral("na ") + pola(nazwy, QStringLiteral("polu"), QStringLiteral("polach"));
    if (ile > 0)
        text += QStringLiteral(" i ") + wyrazenie;
    return text;
}

// How the index that holds a key's or an index's name differs from it, as the administrator
// compares them: its table where it is another's, its terms, else the way it compares text,
// its uniqueness, and that it covers only some rows.
QString czymSieRozni(const db::KeyNameTaken& t)
{
    QStringList roznice;
    if (!db::detail::sameName(t.indexTable, t.table))
        roznice << QStringLiteral("indeks tabeli ") + t.indexTable;
    bool tePola = t.columns.size() == t.wanted.columns.size();
    bool toSamoPorownanie = true;
    for (qsizetype i = 0; tePola && i < t.columns.size(); ++i) {
        tePola = !t.columns[i].isEmpty() && db::detail::sameName(t.columns[i], t.wanted.columns[i]);
        toSamoPorownanie = toSamoPorownanie && db::detail::sameName(t.collations[i], t.wanted.collations[i]);
    }
    if (!tePola)
        roznice << naCzym(t.columns, t.terms);
    else if (!toSamoPorownanie)
        roznice << QStringLiteral("na tych samych polach, ale z innym sposobem porównywania tekstu");
    if (t.unique != t.wanted.unique)
        roznice << (t.unique ? QStringLiteral("unikalny") : QStringLiteral("nieunikalny"));
    if (t.partial)
        roznice << QStringLiteral("tylko dla części wierszy");
    return roznice.join(QStringLiteral("; "));
}

// Tells, as soon as found, each key or index the file's tables could not be given, and
// notes it among what stays missing. `indeks` gives an index's name (empty for the keys,
// named by their tables), `odczyt` marks the indexes that only make a read cheaper.
void zostawione(const std::vector<db::KeyNotMade>& notMade, const std::vector<db::KeyNameTaken>& taken,
                const std::vector<db::ReadIndexLeft>& left, bool klucze, bool odczyt, const QString& file,
                Uzupelnienie& u, QTextStream& err)
{
    const auto co = [&](const QString& indeks) { return czego(klucze ? QString() : indeks); };
    const auto brak = [&](const QString& tabela, const QString& indeks, const QString& dlaczego) {
        u.braki << (klucze ? QStringLiteral("klucz tabeli %1").arg(tabela)
                           : QStringLiteral("indeks %1 tabeli %2").arg(indeks, tabela))
                       + QStringLiteral(" (%1)").arg(dlaczego);
    };
    for (const db::KeyNameTaken& t : taken) {
        // a key is named by its index's name here: that name is what another object holds
        const QString nazwany =
            klucze ? QStringLiteral("klucza (indeksu %1)").arg(db::keyIndexName(t.table)) : co(t.index);
        const bool indeks = t.kind == QLatin1String("index");
        err << wiersz(file,
                      indeks ? QStringLiteral("tabela %1: nie dodano %2: w pliku jest już inny indeks o tej nazwie "
                                              "(%3); tabela i indeks zostały bez zmian. Jeśli ten indeks założył inny "
                                              "program, zmień mu nazwę (albo usuń go, gdy nie jest potrzebny) i "
                                              "uruchom morwik-db-setup jeszcze raz")
                                   .arg(t.table, nazwany, czymSieRozni(t))
                             : QStringLiteral("tabela %1: nie dodano %2: w pliku jest już %3 o tej nazwie; tabela %1 "
                                              "i ten obiekt zostały bez zmian. Jeśli ten obiekt założył inny program, "
                                              "zmień mu nazwę (albo usuń go, gdy nie jest potrzebny) i uruchom "
                                              "morwik-db-setup jeszcze raz")
                                   .arg(t.table, nazwany, t.kindWords));
        brak(t.table, t.index,
             QStringLiteral("jego nazwę nosi ") + (indeks ? QStringLiteral("inny indeks") : t.kindWords));
    }
    for (const db::ReadIndexLeft& l : left) {
        err << wiersz(file,
                      QStringLiteral("tabela %1: nie dodano %2, bo tabela nie ma %3%4. Dodaj tabeli %5 "
                                     "(w programie: „Aktualizuj bazę danych”) i uruchom morwik-db-setup jeszcze "
                                     "raz; do tego czasu tabela zostaje bez zmian")
                          .arg(l.table, co(l.index), pola(l.missing, QStringLiteral("pola"), QStringLiteral("pól")),
                               odczyt ? QStringLiteral("; bez niego program czyta z niej te same dane, tylko "
                                                       "wolniej")
                                      : QString(),
                               l.missing.size() > 1 ? QStringLiteral("te pola") : QStringLiteral("to pole")));
        brak(l.table, l.index,
             QStringLiteral("brak ") + pola(l.missing, QStringLiteral("pola"), QStringLiteral("pól")));
    }
    for (const db::KeyNotMade& no : notMade) {
        QStringList held;
        for (const auto& row : no.duplicates) {
            QStringList values;
            for (const db::Value& v : row)
                values << v.toText();
            held << QStringLiteral("(%1)").arg(values.join(QStringLiteral(", ")));
        }
        if (no.more > 0)
            held << QStringLiteral("i %1 więcej").arg(no.more);
        err << wiersz(file,
                      QStringLiteral("tabela %1: nie dodano %2 (%3), bo tę samą wartość %4 ma więcej niż jeden "
                                     "wiersz: %5. Zostaw w tabeli %1 po jednym wierszu o każdej z tych wartości "
                                     "(%3), pozostałe usuń albo zmień im te pola, i uruchom morwik-db-setup "
                                     "jeszcze raz; do tego czasu tabela zostaje bez %6 i bez zmian")
                          .arg(no.table, co(no.index), no.key.join(QStringLiteral(", ")),
                               klucze ? QStringLiteral("klucza") : QStringLiteral("tych pól"),
                               held.join(QStringLiteral(", ")), klucze ? QStringLiteral("klucza") : co(no.index)));
        brak(no.table, no.index, QStringLiteral("ta sama wartość w kilku wierszach"));
    }
    err.flush();
}

// Tells a table of the program whose name the file gives to what is no ordinary table, and
// notes it among what stays missing: `czego` is what was not added for it ("tabeli KONTA",
// "indeksu PLA200203_KLUCZ tabeli PLA200203"), `brakuje` how the last line names it. Nothing
// of such an object is read; the way on is to rename or drop it (a virtual table's own table
// goes with its virtual table).
void nieZwyklaTabela(const db::TableNameHeld& h, const QString& czego, const QString& brakuje, const QString& file,
                     Uzupelnienie& u, QTextStream& err)
{
    const QString co = h.owner.isEmpty() ? h.kindWords + QLatin1Char(' ') + h.heldBy : h.kindWords;
    const QString zrob =
        h.owner.isEmpty()
            ? QStringLiteral("Zmień nazwę tego obiektu (albo usuń go, gdy nie jest potrzebny)")
            : QStringLiteral("Zmień nazwę tabeli wirtualnej %1 (albo usuń ją, gdy nie jest potrzebna; jej tabele "
                             "pomocnicze zmieniają nazwę i znikają razem z nią)")
                  .arg(h.owner);
    err << wiersz(file, QStringLiteral("nie dodano %1, bo nazwę tabeli %2 nosi w pliku %3, a nie zwykła tabela. %4 i "
                                       "uruchom morwik-db-setup jeszcze raz; do tego czasu baza zostaje bez %1")
                            .arg(czego, h.table, co, zrob));
    err.flush();
    u.braki << QStringLiteral("%1 (nazwę tabeli nosi %2)").arg(brakuje, h.kindWords);
}

// Gives the schema's tables the keys and the indexes they lack, one after another, each in a
// transaction of its own: what was added goes into `u` as soon as committed, what is left is
// told on `err` as soon as found, so a failure at a later table leaves them told. A schema
// table that is no ordinary table was told with the tables; a month's is told here, and
// given back, so that the check of the registered months does not tell it twice.
QStringList dodajKluczeIIndeksy(db::Database& db, const std::vector<db::TableDef>& schema, const QString& file,
                                Uzupelnienie& u, QTextStream& err)
{
    for (const db::TableDef& t : schema) {
        const db::KeysMade keys = db::ensureKeys(db, {t});
        u.klucze.append(keys.added);
        zostawione(keys.notMade, keys.nameTaken, keys.left, true, false, file, u, err);
    }
    for (const db::TableDef& t : schema) {
        const db::IndexesMade made = db::ensureIndexes(db, db::indexesOf(t));
        u.indeksy.append(made.added);
        zostawione(made.notMade, made.nameTaken, made.left, false, false, file, u, err);
    }
    const db::IndexesMade months = db::ensureIndexes(db, db::monthKeyIndexes(db));
    u.indeksyMiesiecy = int(months.added.size());
    zostawione(months.notMade, months.nameTaken, months.left, false, false, file, u, err);
    QStringList told;
    for (const db::TableNameHeld& h : months.tablesHeld) {
        const QString indeks = h.table + QStringLiteral("_KLUCZ");
        nieZwyklaTabela(h, QStringLiteral("indeksu %1 tabeli %2").arg(indeks, h.table),
                        QStringLiteral("indeks %1 tabeli %2").arg(indeks, h.table), file, u, err);
        told << h.table;
    }
    return told;
}

// The months the register `tabela` (PLACE for the payroll months, NADG for the overtime
// lists) holds, each once, as its Rok and Mies read: none where the file holds the register as
// no ordinary table or without those fields (told with the keys), and no row that names no
// month (such a row makes no table's name).
std::vector<std::pair<int, int>> miesiaceRejestru(db::Database& db, const QString& tabela)
{
    std::vector<std::pair<int, int>> miesiace;
    const std::optional<db::HeldName> held = db::heldInFile(db, tabela);
    if (!held || held->kind != QLatin1String("table"))
        return miesiace;
    std::vector<std::vector<db::Value>> wiersze;
    try {
        wiersze = db::queryColumns(db, tabela, {QStringLiteral("Rok"), QStringLiteral("Mies")});
    } catch (const db::DataError& e) {
        if (e.cause() != common::FailureCause::MissingColumn)
            throw;
        return miesiace;
    }
    for (const auto& w : wiersze) {
        if (w[0].isNull() || w[1].isNull())
            continue;
        const std::int64_t rok = w[0].toInt();
        const std::int64_t mies = w[1].toInt();
        if (rok < 1900 || rok > 9999 || mies < 1 || mies > 12)
            continue;
        const std::pair<int, int> m{int(rok), int(mies)};
        if (std::find(miesiace.begin(), miesiace.end(), m) == miesiace.end())
            miesiace.push_back(m);
    }
    std::sort(miesiace.begin(), miesiace.end());
    return miesiace;
}

// Tells each table of a month the register holds (a payroll month's PLA, PLB, PLS and PLD, an
// overtime list's NADGN and NADG) that the file lacks or holds as no ordinary table, in the
// words the program refuses the month with, and notes it among what stays missing: the
// program reads no such month, so the file is not complete. What holds each name is asked of
// the file's names as the program asks it (db::heldInFile). `told` names the tables already told (with their index).
void sprawdzTabeleMiesiecy(db::Database& db, const QString& file, const QStringList& told, Uzupelnienie& u,
                           QTextStream& err)
{
    struct Rejestr {
        QString tabela;
        const char* czego; // the month's name in the line
        const char* tego;  // "tego miesiąca", "tej listy"
        std::vector<db::MonthTable> tabele;
    };
    const Rejestr rejestry[] = {
        {QStringLiteral("PLACE"),
         "miesiąc listy płac",
         "tego miesiąca",
         {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS, db::MonthTable::PLD}},
        {QStringLiteral("NADG"), "lista nadgodzin", "tej listy", {db::MonthTable::NADGN, db::MonthTable::NADG}},
    };
    for (const Rejestr& r : rejestry)
        for (const auto& [rok, mies] : miesiaceRejestru(db, r.tabela))
            for (const db::MonthTable t : r.tabele) {
                const QString tabela = db::monthTableName(t, rok, mies);
                if (told.contains(tabela, Qt::CaseInsensitive))
                    continue;
                const std::optional<db::HeldName> held = db::heldInFile(db, tabela);
                if (held && held->kind == QLatin1String("table"))
                    continue;
                const QString miesiac = QStringLiteral("%1 %2.%3")
                                            .arg(QString::fromUtf8(r.czego))
                                            .arg(mies, 2, 10, QLatin1Char('0'))
                                            .arg(rok);
                const QString zrob =
                    held ? QStringLiteral("Zmień nazwę tego obiektu (albo usuń go, gdy nie jest potrzebny) i uruchom "
                                          "morwik-db-setup jeszcze raz")
                         : QStringLiteral("Odtwórz bazę danych z archiwum albo usuń %1 w programie i utwórz %2 jeszcze "
                                          "raz, a potem uruchom morwik-db-setup jeszcze raz")
                               .arg(t == db::MonthTable::NADG || t == db::MonthTable::NADGN
                                        ? QStringLiteral("tę listę")
                                        : QStringLiteral("ten miesiąc"),
                                    t == db::MonthTable::NADG || t == db::MonthTable::NADGN ? QStringLiteral("ją")
                                                                                            : QStringLiteral("go"));
                err << wiersz(file, QStringLiteral("%1: %2; program odmawia odczytu %3. %4; do tego czasu baza "
                                                   "zostaje bez tabeli %5")
                                        .arg(miesiac,
                                             held ? db::DataError::notATable(tabela, held->kindWords()).message()
                                                  : db::DataError::tableMissing(tabela).message(),
                                             QString::fromUtf8(r.tego), zrob, tabela));
                u.braki << (held ? QStringLiteral("tabela %1 (nazwę tabeli nosi %2)").arg(tabela, held->kindWords())
                                 : QStringLiteral("tabela %1 (brak tabeli)").arg(tabela));
            }
    err.flush();
}

} // namespace

// Read before anything of the file is changed; a damaged file is refused whole. A schema whose
// list is not the file's (two objects on one root page, a name its definition does not give)
// is refused by the reading of the file's names as the file is opened.
bool core::setupStructureDamaged(db::Database& db)
{
    // The check reads every page and checks each cell itself: the connection's check of a
    // page as it is read (cell_size_check) is off for it and on again after it.
    db.exec(QStringLiteral("PRAGMA cell_size_check = OFF"));
    std::vector<std::vector<db::Value>> sprawdzenie;
    try {
        sprawdzenie = db.query(QStringLiteral("PRAGMA main.quick_check"));
    } catch (...) {
        db.exec(QStringLiteral("PRAGMA cell_size_check = ON"));
        throw;
    }
    db.exec(QStringLiteral("PRAGMA cell_size_check = ON"));
    return sprawdzenie.size() != 1 || sprawdzenie[0][0].toText() != QLatin1String("ok");
}

namespace {

// Whether the file is another program's: it holds tables (or views), and none of the
// program's tables, nor a month's, is an ordinary table of it.
bool bazaInnegoProgramu(db::Database& db, const std::vector<db::TableDef>& schema)
{
    // each name of the file's list taken as SQLite loaded it (a table or a view), whatever the
    // list's type column says
    bool obiekty = false;
    for (const auto& o : db.query(QStringLiteral("SELECT DISTINCT name FROM main.sqlite_master WHERE name NOT LIKE "
                                                 "'sqlite\\_%' ESCAPE '\\'"))) {
        const QString nazwa = o[0].toText();
        const std::optional<db::HeldName> held = db::heldInFile(db, nazwa);
        if (!held || (held->kind != QLatin1String("table") && held->kind != QLatin1String("view")))
            continue;
        obiekty = true;
        const bool programu = db::monthColumnsOf(nazwa) != nullptr
                              || std::any_of(schema.begin(), schema.end(), [&](const db::TableDef& t) {
                                     return db::detail::sameName(t.name, nazwa);
                                 });
        if (programu && held->kind == QLatin1String("table"))
            return false;
    }
    return obiekty;
}

// Another program's file, told as such: nothing of it is changed.
QString nieTegoProgramu(const QString& file)
{
    return wiersz(file, QStringLiteral("plik %1 nie jest bazą danych tego programu: nie ma w nim żadnej z jego "
                                       "tabel; niczego nie zmieniono. Sprawdź, czy to właściwy plik: podaj "
                                       "ścieżkę pliku bazy danych tego programu albo, aby utworzyć nową bazę, "
                                       "nazwę pliku, którego jeszcze nie ma.")
                            .arg(file));
}

// Before a switch, the file as the plain run finds it: another program's is told as such and
// a damaged one as SQLite's damaged file, each with status 1 and nothing changed. Read on the
// program's own connection, closed before the switch opens its own; a file this computer may
// not open over a network (kept for one computer) is left to the switch, which refuses it
// there or is the way to share it, and so is any other failure of the opening, which the
// switch meets and words itself.
int sprawdzPrzedPrzelaczeniem(const QString& file, db::SharedMode mode, QTextStream& err, bool checkStructure)
{
    bool uszkodzony = false;
    try {
        auto db = core::openProgramFile(QFileInfo(file).absoluteFilePath(), db::DoorMode::List);
        uszkodzony = checkStructure && core::setupStructureDamaged(*db);
        if (!uszkodzony && bazaInnegoProgramu(*db, core::fullSchema())) {
            err << nieTegoProgramu(file);
            return Niepowodzenie;
        }
    } catch (const db::DataError& e) {
        uszkodzony = e.cause() == common::FailureCause::Corrupt;
    }
    if (!uszkodzony)
        return Powodzenie;
    err << QStringLiteral("Nie można przełączyć bazy danych %1 na %2: ").arg(file, db::modeName(mode))
        << common::causeWords(common::FailureCause::Corrupt) << QStringLiteral(". ")
        << db::setupToolAdvice(common::FailureCause::Corrupt)
        << QStringLiteral(" Baza danych nie została zmieniona.\n");
    return Niepowodzenie;
}

// Whether a folder cannot be written here: a read-only file system or share, or no right.
bool folderReadOnly(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct statvfs vfs {};
    if (::statvfs(name.constData(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY))
        return true;
    return ::access(name.constData(), W_OK) != 0;
}

// A failure of the tool at the file, in Polish: what failed, the cause in the clerk's words
// (SQLite's result code worded where no words exist for it), what to do; the statement only beside a
// cause that has no words. A file kept for one computer, opened over a network, is told by
// its own whole message. What SQLite only calls a file it cannot open is told as the folder
// and the journal show it: a new file in a folder that cannot be written, a journal left
// beside the file that this user cannot open.
QString niepowodzenie(const db::DataError& e, const QString& file, bool existed)
{
    if (e.cause() == common::FailureCause::OneComputer)
        return e.message(); // the whole message: why, and the switch to run
    const QString what = QStringLiteral("Nie można %1 bazy danych %2: ")
                             .arg(existed ? QStringLiteral("uzupełnić") : QStringLiteral("utworzyć"), file);
    const QString folder = QFileInfo(QFileInfo(file).absoluteFilePath()).absolutePath();
    if (!existed && folderReadOnly(folder))
        return what
               + QStringLiteral("folder %1 (albo udział sieciowy, na którym leży) jest tylko do odczytu albo ten "
                                "użytkownik nie ma w nim prawa zapisu. Utwórz bazę w folderze, w którym można "
                                "zapisywać, albo nadaj prawo zapisu do folderu %1 (na udziale sieciowym: podłącz "
                                "udział z prawem zapisu) i uruchom morwik-db-setup jeszcze raz.")
                     .arg(folder);
    if (const QString journal = existed ? db::unopenableJournalWords(file) : QString(); !journal.isEmpty())
        return what + journal;
    const QString words = common::causeWords(e.cause());
    // SQLite's own English text is never shown: its code is worded instead
    const QString detail = e.sqliteCode() >= 0 ? db::sqliteCodeWords(e.sqliteCode()) : e.message();
    // a file SQLite cannot open that none of the above explains: its path, its name's length
    // or a right the file system keeps to itself, which running again does not change
    constexpr int CannotOpen = 14; // SQLITE_CANTOPEN
    const QString advice =
        words.isEmpty() && (e.sqliteCode() & 0xff) == CannotOpen
            ? QStringLiteral("Sprawdź ścieżkę pliku bazy (czy nazwa nie jest za długa dla tego dysku) i prawa do pliku "
                             "i jego folderu, i uruchom morwik-db-setup jeszcze raz; jeśli błąd się powtórzy, przekaż "
                             "ten komunikat serwisowi programu.")
        // an object of the file the next run would meet again: named, with what to do about it
        : !e.inTheWay().isEmpty()
            ? QStringLiteral("Zmień nazwę obiektu %1 w pliku bazy (albo usuń go, gdy nie jest potrzebny) i uruchom "
                             "morwik-db-setup jeszcze raz.")
                  .arg(e.inTheWay())
            : db::setupToolAdvice(e.cause());
    QString text = what + (words.isEmpty() ? QStringLiteral("błąd bazy danych: ") + detail : words)
                   + QStringLiteral(". ") + advice;
    if (words.isEmpty() && !e.statement().isEmpty())
        text += QStringLiteral("\nPolecenie: ") + e.statement();
    return text;
}

// A switch asked for a file that is not there: the folder or the file missing, and a way on.
QString brakPlikuDoPrzelaczenia(const QString& file)
{
    const QFileInfo fi(file);
    const QString folder = QFileInfo(fi.absoluteFilePath()).absolutePath();
    const QString what = QStringLiteral("Nie można przełączyć bazy danych %1: ").arg(file);
    if (!QFileInfo(folder).isDir())
        return what
               + QStringLiteral("nie ma folderu %1. Sprawdź ścieżkę (na udziale sieciowym: czy udział jest "
                                "podłączony) i podaj plik bazy w istniejącym folderze.")
                     .arg(folder);
    if (fi.exists() && !fi.isFile())
        return what + QStringLiteral("to nie jest plik. Podaj ścieżkę pliku bazy danych.");
    return what
           + QStringLiteral("nie ma tego pliku. Sprawdź ścieżkę; jeśli bazy jeszcze nie ma, utwórz ją poleceniem "
                            "morwik-db-setup \"%1\" (plik utworzony przez sieć od razu jest wspólny dla kilku "
                            "stanowisk).")
                 .arg(file);
}

const char* const Uzycie =
    "użycie: morwik-db-setup <plik bazy danych>\n"
    "        morwik-db-setup --shared <plik bazy danych>\n"
    "        morwik-db-setup --single <plik bazy danych>\n"
    "        morwik-db-setup --help\n"
    "Tworzy plik bazy danych albo dodaje do istniejącego tabele, klucze tabel i indeksy, których mu\n"
    "brakuje, a które ma nowy plik. Niczego, co istnieje, nie zmienia ani nie usuwa; tabela, w której\n"
    "tę samą wartość klucza ma kilka wierszy, jest wymieniona z tymi wartościami i zostaje bez klucza,\n"
    "a ostatni wypisany wiersz mówi, czego wciąż brakuje. Pliku innego programu (są w nim tabele, ale\n"
    "żadna z tabel tego programu) nie zmienia. Zanim uzupełni albo przełączy plik, sprawdza jego\n"
    "strukturę; pliku uszkodzonego nie zmienia. Numery, które inny program zapisał jako tekst (\"07\",\n"
    "\"7.0\") albo jako dane binarne, i daty zapisane inaczej niż program je zapisuje zamienia w jednej\n"
    "transakcji na liczby i daty programu we wszystkich tabelach, które program czyta; polom numerów\n"
    "bez rodzaju liczbowego nadaje rodzaj programu; widoki, wyzwalacze, indeksy, numery wierszy i\n"
    "AUTOINCREMENT pliku zostają. Mówi, ile wartości zmienił i dlaczego przeliczył każdą tabelę. Gdy\n"
    "czegoś nie da się tak zamienić (numer, który nie jest liczbą całkowitą, dwa numery, które stałyby\n"
    "się równe, data z godziną), wypisuje to i niczego nie zmienia. Uruchamiaj je przy programie zamkniętym na każdym "
    "stanowisku: stanowisko odczytuje klucz\n"
    "tabeli, gdy ją otwiera.\n"
    "--shared przełącza istniejący plik na dziennik wycofania, aby stanowiska na innych komputerach\n"
    "mogły go otwierać przez sieć; uruchom je raz, zanim pierwsze stanowisko otworzy plik.\n"
    "--single przełącza go z powrotem na dziennik zapisu z wyprzedzeniem, szybszy przy zapisie, dla\n"
    "pliku używanego tylko na komputerze, na którym leży: uruchom je tam (przez sieć jest odrzucane).\n"
    "Przełączenie jest bezpieczne tylko przy programie zamkniętym na każdym stanowisku, czego narzędzie\n"
    "nie może sprawdzić przez sieć. Jest odrzucane, gdy widać, że plik trzyma inny program.\n"
    "Plik, którego nazwa zaczyna się od \"-\", podaj jako ./-nazwa.\n"
    "Kod wyjścia: 0 - baza danych jest kompletna (albo przełączona), 3 - baza danych pozostała\n"
    "niekompletna (ostatni wiersz mówi, czego brakuje, a wiersze przed nim, co zrobić), 1 - błąd\n"
    "(opisany w komunikacie), 2 - błędne wywołanie.\n";

} // namespace

int core::runDbSetup(const QStringList& args, QTextStream& out, QTextStream& err, bool checkStructure, bool readValues)
{
    // An option is never taken for a file's name: --help asks for the usage, any other is
    // unknown. A file whose name begins with "-" is given as ./-name.
    std::optional<db::SharedMode> switchTo;
    QStringList files;
    for (const QString& a : args.mid(1)) {
        if (!a.startsWith(QLatin1Char('-'))) {
            files.append(a);
            continue;
        }
        if (a == QLatin1String("--help")) {
            out << QString::fromUtf8(Uzycie);
            return Powodzenie;
        }
        const bool shared = a == QLatin1String("--shared");
        if ((shared || a == QLatin1String("--single")) && !switchTo) {
            switchTo = shared ? db::SharedMode::Shared : db::SharedMode::Single;
            continue;
        }
        err << "morwik-db-setup: "
            << (shared || a == QLatin1String("--single") ? QStringLiteral("tylko jedno przełączenie naraz: ")
                                                         : QStringLiteral("nieznana opcja "))
            << a << "\n"
            << QString::fromUtf8(Uzycie);
        return BledneWywolanie;
    }
    if (files.size() > 1) {
        err << QStringLiteral("morwik-db-setup: podano %1 bazy danych (%2), a narzędzie przyjmuje jeden. "
                              "Uruchom je osobno dla każdego pliku; nazwę ze spacjami ujmij w cudzysłów.\n")
                   .arg(conv::plCount(files.size(), u"plik", u"pliki", u"plików"), files.join(QStringLiteral(", ")))
            << QString::fromUtf8(Uzycie);
        return BledneWywolanie;
    }
    // A name that makes no file is no database file's name: the empty one and SQLite's
    // ":memory:" would give a database that is gone when the tool ends.
    if (files.isEmpty() || files.at(0).isEmpty() || files.at(0) == QLatin1String(":memory:")) {
        err << QString::fromUtf8(Uzycie);
        return BledneWywolanie;
    }
    const QString file = files.at(0);
    if (switchTo) {
        if (!QFileInfo(file).isFile()) {
            err << brakPlikuDoPrzelaczenia(file) << "\n";
            return Niepowodzenie;
        }
        try {
            if (const int status = sprawdzPrzedPrzelaczeniem(file, *switchTo, err, checkStructure);
                status != Powodzenie)
                return status;
            if (db::switchJournal(QFileInfo(file).absoluteFilePath(), *switchTo))
                out << wiersz(file, QStringLiteral("przełączono na ") + db::modeName(*switchTo));
            else
                out << wiersz(file, QStringLiteral("baza danych już jest w trybie: %1; niczego nie zmieniono")
                                        .arg(db::modeName(*switchTo)));
        } catch (const db::DataError& e) {
            err << e.message() << "\n";
            return Niepowodzenie;
        }
        return Powodzenie;
    }
    const bool existed = QFileInfo::exists(file);
    if (const QFileInfo folder(QFileInfo(file).absolutePath()); !existed && !folder.isDir()) {
        err << QStringLiteral(
                   "Nie można utworzyć bazy danych %1: nie ma folderu %2. Podaj plik w istniejącym folderze.")
                   .arg(file, folder.filePath())
            << "\n";
        return Niepowodzenie;
    }
    if (existed && !QFileInfo(file).isFile()) {
        err << QStringLiteral("Nie można uzupełnić bazy danych %1: to nie jest plik. Podaj ścieżkę pliku bazy danych.")
                   .arg(file)
            << "\n";
        return Niepowodzenie;
    }
    Uzupelnienie u;
    try {
        // opened by its full path, so that no name is read as SQLite's "file:" address
        auto db = core::openOrCreateProgramFile(QFileInfo(file).absoluteFilePath(), db::DoorMode::List);
        const std::vector<db::TableDef> schema = core::fullSchema();
        if (existed && checkStructure && core::setupStructureDamaged(*db))
            throw db::DataError(QStringLiteral("struktura pliku bazy danych jest uszkodzona"), {},
                                common::FailureCause::Corrupt, file);
        if (existed && bazaInnegoProgramu(*db, schema)) {
            err << nieTegoProgramu(file);
            return Niepowodzenie;
        }
        if (existed) {
            // the numbers another program stored as texts, converted in one transaction or listed
            const LiczbyKluczy liczby = przeliczLiczbyKluczy(*db, schema, readValues);
            for (const QString& w : liczby.wykaz)
                err << wiersz(file, w);
            if (!liczby.wykaz.isEmpty()) {
                err << wiersz(file, QStringLiteral("niczego nie zmieniono: popraw albo usuń te wartości (wiersz to "
                                                   "rowid tabeli) i uruchom morwik-db-setup jeszcze raz"));
                return Niekompletna;
            }
            if (!liczby.nieprzeliczona.isEmpty()) {
                err << wiersz(file, liczby.nieprzeliczona);
                return Niepowodzenie;
            }
            if (!liczby.zdanie.isEmpty())
                out << wiersz(file, liczby.zdanie);
        }
        const db::SchemaMade made = db::makeSchema(*db, schema);
        if (existed) {
            u.tabele = made.tables;
            u.indeksyOdczytu = made.readIndexes;
        }
        zostawione({}, made.readIndexesTaken, made.readIndexesLeft, false, true, file, u, err);
        for (const db::TableNameHeld& h : made.tablesHeld)
            nieZwyklaTabela(h, QStringLiteral("tabeli ") + h.table, QStringLiteral("tabela ") + h.table, file, u, err);
        const QStringList powiedziane = dodajKluczeIIndeksy(*db, schema, file, u, err);
        sprawdzTabeleMiesiecy(*db, file, powiedziane, u, err);
        const db::SharedMode mode = db->scalar(QStringLiteral("PRAGMA journal_mode"))
                                                .toText()
                                                .compare(QLatin1String("wal"), Qt::CaseInsensitive)
                                            == 0
                                        ? db::SharedMode::Single
                                        : db::SharedMode::Shared;
        if (!existed) {
            out << wiersz(file, QStringLiteral("utworzono bazę danych: %1 z wierszami początkowymi, kluczami i "
                                               "indeksami")
                                    .arg(conv::plCount(qint64(made.tables.size()), u"tabela", u"tabele", u"tabel")));
        } else {
            u.wypisz(out, file);
            if (u.nicNieDodano() && u.braki.isEmpty())
                out << wiersz(file, QStringLiteral("baza danych jest kompletna, niczego nie dodano"));
        }
        out << wiersz(file, QStringLiteral("tryb pracy: ") + db::modeName(mode));
    } catch (const db::DataError& e) {
        u.wypisz(out, file);
        err << niepowodzenie(e, file, existed) << "\n";
        return Niepowodzenie;
    }
    if (u.braki.isEmpty())
        return Powodzenie;
    // the last line printed: what a new file has that this one still lacks, each named above
    // with its way on; what went to the standard output comes first
    out.flush();
    err << wiersz(file, QStringLiteral("baza danych nie jest kompletna, brakuje: %1. Co zrobić, podano wyżej "
                                       "przy każdej tabeli")
                            .arg(u.braki.join(QStringLiteral("; "))));
    err.flush();
    return Niekompletna;
}
