#include "core/structure/StrukturaBazy.h"

#include "common/CompleteFile.h"

#include "common/NumberReading.h"
#include "core/TabeleRobocze.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/FileNames.h"
#include "db/Kind.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <climits>
#include <optional>

namespace core {

namespace {

const QString CRLF = QStringLiteral("\r\n");
constexpr int DlugoscNazwy = 50;

// The columns of the two lists, as the files keep them.
std::vector<db::FieldInfo> polaListyTabel()
{
    return {{QStringLiteral("ID"), db::Kind::Integer, 0}, {QStringLiteral("NAZWA"), db::Kind::Char, DlugoscNazwy}};
}

std::vector<db::FieldInfo> polaListyPol()
{
    return {{QStringLiteral("ID"), db::Kind::Integer, 0},
            {QStringLiteral("POLE"), db::Kind::Char, DlugoscNazwy},
            {QStringLiteral("TYP"), db::Kind::Char, DlugoscNazwy},
            {QStringLiteral("ROZMIAR"), db::Kind::Single, 0}};
}

std::optional<db::Kind> rodzaj(const QString& typ)
{
    const QString s = typ.trimmed().toUpper();
    if (s.isEmpty() || s.contains(QLatin1Char('(')))
        return std::nullopt;
    const auto k = db::parseDeclaration(s);
    return k ? std::optional<db::Kind>(k->kind) : std::nullopt;
}

// The widest text a text column holds; MEMO and a text without size have no bound.
int pojemnosc(db::Kind k, int rozmiar) { return k == db::Kind::Memo || rozmiar <= 0 ? INT_MAX : rozmiar; }

// ROZMIAR as the statements use it: a 32-bit whole number (half to even), 0 when unreadable.
int rozmiar(const db::Value& v) { return conv::cInt32(v.toDouble()).value_or(0); }

// A checked name between brackets: the names are letters, digits and underscores only.
QString nazwa(const QString& n) { return QLatin1Char('[') + n + QLatin1Char(']'); }

// The report of one update; every line ends with CR LF.
class Raport {
public:
    explicit Raport(const QDateTime& teraz)
    {
        linia(QStringLiteral("RAPORT Z AKTUALIZACJI BAZY DANYCH"));
        linia(QStringLiteral("Data aktualizacji:    ") + teraz.date().toString(u"dd-MM-yyyy"));
        linia(QStringLiteral("Godzina aktualizacji: ") + teraz.time().toString(u"HH-mm-ss"));
        linia({});
    }
    void linia(const QString& s) { tekst_ += s + CRLF; }
    void blad(const QString& s) { linia(QStringLiteral("ERROR> ") + s); }
    const QString& tekst() const { return tekst_; }

private:
    QString tekst_;
};

// Opens one structure file as a list with the given columns; false when it is no such list.
bool otworzPlik(db::Recordset& rs, const QString& sciezka, const std::vector<db::FieldInfo>& kolumny)
{
    try {
        rs.openFile(sciezka);
    } catch (const db::DataError&) {
        return false;
    }
    for (const auto& k : kolumny)
        if (!rs.hasField(k.name)) {
            rs.close();
            return false;
        }
    return true;
}

// The first name of column `pole` that is not allowed, if any; the cursor ends on the first row.
std::optional<QString> niedozwolonaNazwa(db::Recordset& rs, const QString& pole)
{
    std::optional<QString> zla;
    for (rs.moveFirst(); !rs.eof() && !zla; rs.moveNext()) {
        const QString n = rs.text(pole).trimmed();
        if (!NazwaDozwolona(n) || (pole == QLatin1String("POLE") && NazwaWierszaSQLite(n)))
            zla = n;
    }
    rs.moveFirst();
    return zla;
}

// One pass of the update over the two file lists and the database's lists.
class Aktualizacja {
public:
    Aktualizacja(db::Database& db, ui::Dialogs& dialogs, Raport& raport) : db_(db), dialogs_(dialogs), raport_(raport)
    {
    }

    void porownaj(db::Recordset& tabele, db::Recordset& pola, db::Recordset& bazaTabele, db::Recordset& bazaPola)
    {
        for (tabele.moveFirst(); !tabele.eof(); tabele.moveNext()) {
            const QString t = tabele.text(QStringLiteral("NAZWA")).trimmed();
            pola.setFilter(db::eq(QStringLiteral("ID"), tabele.value(QStringLiteral("ID"))));
            if (pola.recordCount() == 0) {
                blad(QStringLiteral("Nie znaleziono danych dla tabeli ") + t);
                continue;
            }
            if (!bazaTabele.findFirst(db::eq(QStringLiteral("NAZWA"), t))) {
                nowaTabela(t, pola);
                continue;
            }
            bazaPola.setFilter(db::eq(QStringLiteral("ID"), bazaTabele.value(QStringLiteral("ID"))));
            if (bazaPola.recordCount() > 0)
                istniejacaTabela(t, pola, bazaPola);
        }
    }

private:
    // A table none of whose columns has a type the database can hold is not created: its
    // columns are reported as unsupported and nothing is executed.
    void nowaTabela(const QString& t, db::Recordset& pola)
    {
        bool jestObslugiwane = false;
        for (pola.moveFirst(); !pola.eof() && !jestObslugiwane; pola.moveNext())
            jestObslugiwane = !klauzula(pola).isEmpty();
        if (!jestObslugiwane) {
            for (pola.moveFirst(); !pola.eof(); pola.moveNext())
                nieobslugiwanyTyp(t, pola.text(QStringLiteral("POLE")).trimmed());
            return;
        }
        wykonaj(QStringLiteral("CREATE TABLE %1;").arg(nazwa(t)),
                QStringLiteral("Nastąpił błąd podczas tworzenia nowej tabeli ") + t);
        for (pola.moveFirst(); !pola.eof(); pola.moveNext()) {
            const QString p = pola.text(QStringLiteral("POLE")).trimmed();
            dodajPole(t, p, klauzula(pola),
                      QStringLiteral("Nastąpił błąd podczas dodawania pola %1 do nowej tabeli %2"));
        }
    }

    void istniejacaTabela(const QString& t, db::Recordset& pola, db::Recordset& bazaPola)
    {
        for (pola.moveFirst(); !pola.eof(); pola.moveNext()) {
            const QString p = pola.text(QStringLiteral("POLE")).trimmed();
            if (!bazaPola.findFirst(db::eq(QStringLiteral("POLE"), p))) {
                dodajPole(t, p, klauzula(pola), QStringLiteral("Nastąpił błąd podczas dodawania pola %1 do tabeli %2"));
                continue;
            }
            const QString typPliku = pola.text(QStringLiteral("TYP")).trimmed().toUpper();
            const QString typBazy = bazaPola.text(QStringLiteral("TYP")).trimmed().toUpper();
            const int rozmiarPliku = rozmiar(pola.value(QStringLiteral("ROZMIAR")));
            const int rozmiarBazy = rozmiar(bazaPola.value(QStringLiteral("ROZMIAR")));
            if (typPliku == typBazy && rozmiarPliku == rozmiarBazy)
                continue;
            const QString typ = TypPolaSQL(typPliku, rozmiarPliku);
            if (typ.isEmpty())
                nieobslugiwanyTyp(t, p);
            else if (ZmianaGroziUtrataDanych(typBazy, rozmiarBazy, typPliku, rozmiarPliku))
                raport_.blad(QStringLiteral("Zmiana pola %1.%2 grozi utratą danych i nie została wykonana.").arg(t, p));
            else
                wykonaj(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3;").arg(nazwa(t), nazwa(p), typ),
                        QStringLiteral("Nastąpił błąd podczas zmiany parametrów pola %1 w tabeli %2").arg(p, t));
        }
    }

    static QString klauzula(const db::Recordset& pola)
    {
        return TypPolaSQL(pola.text(QStringLiteral("TYP")), rozmiar(pola.value(QStringLiteral("ROZMIAR"))));
    }

    void dodajPole(const QString& t, const QString& p, const QString& typ, const QString& bladWzor)
    {
        if (typ.isEmpty())
            nieobslugiwanyTyp(t, p);
        else
            wykonaj(QStringLiteral("ALTER TABLE %1 ADD %2 %3;").arg(nazwa(t), nazwa(p), typ), bladWzor.arg(p, t));
    }

    void nieobslugiwanyTyp(const QString& t, const QString& p)
    {
        raport_.blad(QStringLiteral("Nieobsługiwany typ pola %1.%2").arg(t, p));
    }

    void blad(const QString& s)
    {
        dialogs_.warn(s);
        raport_.blad(s);
    }

    // One definition statement in a transaction of its own (a column change rebuilds its
    // table: all of it or nothing); a failure is reported and the pass goes on.
    void wykonaj(const QString& polecenie, const QString& tekstBledu)
    {
        raport_.linia(QStringLiteral("EXECUTE> ") + polecenie);
        try {
            db::Transaction tx(db_);
            db_.Polecenie(polecenie);
            tx.commit();
        } catch (const db::DataError& e) {
            // a cause the clerk can act on (another program holds the database, writes are
            // refused, the disk is full) follows the statement's own text
            if (e.cause() == common::FailureCause::Other) {
                blad(tekstBledu);
                return;
            }
            const QString tekst = tekstBledu + QStringLiteral("\n\n") + ui::failureText(std::current_exception());
            dialogs_.warn(tekst);
            raport_.blad(QString(tekst).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
        }
    }

    db::Database& db_;
    ui::Dialogs& dialogs_;
    Raport& raport_;
};

} // namespace

QString NazwaTypuPola(const QString& deklaracja)
{
    const auto k = db::parseDeclaration(deklaracja);
    return k ? db::kindWord(k->kind) : QString();
}

int RozmiarPola(const QString& deklaracja)
{
    const auto k = db::parseDeclaration(deklaracja);
    return k ? k->size : 0;
}

QString TypPolaSQL(const QString& typ, int rozmiar)
{
    const auto k = rodzaj(typ);
    if (!k)
        return {};
    if (*k == db::Kind::Text || *k == db::Kind::Char)
        return QStringLiteral("%1(%2)").arg(db::kindWord(*k)).arg(rozmiar);
    return db::kindWord(*k);
}

bool NazwaDozwolona(const QString& nazwa)
{
    if (nazwa.isEmpty() || nazwa.size() > DlugoscNazwy)
        return false;
    for (const QChar c : nazwa)
        if (!(c.isLetter() || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')))
            return false;
    return true;
}

bool NazwaWierszaSQLite(const QString& nazwa)
{
    for (const char* n : {"rowid", "oid", "_rowid_"})
        if (nazwa.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TabelaMiesieczna(const QString& nazwa)
{
    static const QRegularExpression nadgodziny(QStringLiteral("^NADGN?[0-9]{6}$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return (nazwa.size() == 9 && conv::isNumeric(QStringView(nazwa).right(6))) || nadgodziny.match(nazwa).hasMatch();
}

bool ZmianaGroziUtrataDanych(const QString& typBazy, int rozmiarBazy, const QString& typPliku, int rozmiarPliku)
{
    using db::Kind;
    const auto z = rodzaj(typBazy);
    const auto na = rodzaj(typPliku);
    if (!z || !na)
        return true;
    if (db::isTextKind(*z) || db::isTextKind(*na))
        return !(db::isTextKind(*z) && db::isTextKind(*na)
                 && pojemnosc(*na, rozmiarPliku) >= pojemnosc(*z, rozmiarBazy));
    if (*z == *na)
        return false;
    switch (*na) {
    case Kind::Short:
        return *z != Kind::Byte;
    case Kind::Integer:
        return *z != Kind::Byte && *z != Kind::Short;
    case Kind::Single:
        return *z != Kind::Byte && *z != Kind::Short;
    case Kind::Double:
        return *z != Kind::Byte && *z != Kind::Short && *z != Kind::Integer && *z != Kind::Single;
    default:
        return true;
    }
}

bool CzytajStruktureBazy(db::Database& db, ui::Dialogs& dialogs, db::Recordset& tabele, db::Recordset& pola)
{
    ui::WaitCursor klepsydra(dialogs);
    tabele.close();
    pola.close();
    tabele.openInMemory(polaListyTabel());
    pola.openInMemory(polaListyPol());
    try {
        // the file's own tables, read and (by the update) altered, never this desk's work
        // tables shadowing them
        UsunTabeleRobocze(db);
        int id = 0;
        for (const QString& t : db.tables()) {
            if (TabelaMiesieczna(t))
                continue;
            tabele.addNew();
            tabele.setValue(QStringLiteral("ID"), ++id);
            tabele.setValue(QStringLiteral("NAZWA"), t);
            const db::PragmaRows kolumny(db, "table_info", t);
            for (std::size_t k = 0; k < kolumny.size(); ++k) {
                const QString deklaracja = kolumny.at(k, "type").toText();
                pola.addNew();
                pola.setValue(QStringLiteral("ID"), id);
                pola.setValue(QStringLiteral("POLE"), kolumny.at(k, "name").toText());
                pola.setValue(QStringLiteral("TYP"), NazwaTypuPola(deklaracja));
                pola.setValue(QStringLiteral("ROZMIAR"), double(RozmiarPola(deklaracja)));
            }
        }
        tabele.updateBatch();
        pola.updateBatch();
        tabele.moveFirst();
        pola.moveFirst();
    } catch (const db::DataError&) {
        return false;
    }
    return true;
}

void PobierzStruktureBazy(db::Database& db, ui::Dialogs& dialogs, const QString& appDir)
{
    db::Recordset tabele(QStringLiteral("Tabele"));
    db::Recordset pola(QStringLiteral("Pola"));
    if (!CzytajStruktureBazy(db, dialogs, tabele, pola)) {
        dialogs.critical(QStringLiteral("Nastąpił błąd podczas pobierania struktury bazy danych!"));
        return;
    }
    // Both files or neither: a full disk leaves the previous pair as it was.
    const QDir dir(appDir);
    common::writeCompleteFiles(
        {{dir.filePath(PlikTabel), tabele.fileContent()}, {dir.filePath(PlikPol), pola.fileContent()}});
    dialogs.message(QStringLiteral("Pliki: ") + PlikTabel + QStringLiteral(" i ") + PlikPol
                        + QStringLiteral(" zostały zapisane."),
                    ui::Icon::Information);
}

void AktualizujBaze(db::Database& db, ui::Dialogs& dialogs, const QString& appDir, const QDateTime& teraz,
                    const PokazRaport& pokaz)
{
    const QDir dir(appDir);
    Raport raport(teraz);
    const auto przerwij = [&](const QString& tekst) {
        dialogs.warn(tekst);
        raport.blad(tekst);
        ZapiszRaport(appDir, raport.tekst());
    };
    const QString niemozna = QStringLiteral(" Nie można przeprowadzić aktualizacji!");

    for (const QString& plik : {PlikTabel, PlikPol})
        if (!QFile::exists(dir.filePath(plik)))
            return przerwij(QStringLiteral("Brak pliku ") + plik + QStringLiteral(" ze strukturą bazy danych!")
                            + niemozna);

    db::Recordset tabele(QStringLiteral("Tabele"));
    db::Recordset pola(QStringLiteral("Pola"));
    const std::pair<db::Recordset*, std::vector<db::FieldInfo>> pliki[] = {{&tabele, polaListyTabel()},
                                                                           {&pola, polaListyPol()}};
    const QString nazwyPlikow[] = {PlikTabel, PlikPol};
    for (int i = 0; i < 2; ++i)
        if (!otworzPlik(*pliki[i].first, dir.filePath(nazwyPlikow[i]), pliki[i].second))
            return przerwij(QStringLiteral("Nastąpił błąd podczas otwierania pliku ") + nazwyPlikow[i] + niemozna);
    for (int i = 0; i < 2; ++i)
        if (pliki[i].first->recordCount() == 0)
            return przerwij(QStringLiteral("Brak danych w pliku ") + nazwyPlikow[i] + niemozna);
    const QString poleNazwy[] = {QStringLiteral("NAZWA"), QStringLiteral("POLE")};
    for (int i = 0; i < 2; ++i)
        if (const auto zla = niedozwolonaNazwa(*pliki[i].first, poleNazwy[i]))
            return przerwij(QStringLiteral("Niedozwolona nazwa \"%1\" w pliku %2").arg(*zla, nazwyPlikow[i])
                            + niemozna);

    db::Recordset bazaTabele(QStringLiteral("Tabele bazy"));
    db::Recordset bazaPola(QStringLiteral("Pola bazy"));
    if (!CzytajStruktureBazy(db, dialogs, bazaTabele, bazaPola))
        return przerwij(QStringLiteral("Nastąpił błąd podczas pobierania aktualnej struktury bazy danych!") + niemozna);

    Aktualizacja(db, dialogs, raport).porownaj(tabele, pola, bazaTabele, bazaPola);

    raport.linia({});
    raport.linia(QStringLiteral("KONIEC PLIKU"));
    ZapiszRaport(appDir, raport.tekst());
    if (!dialogs.ask(QStringLiteral("Czy pokazać plik z raportem aktualizacji bazy danych ?")))
        return;
    const QString sciezka = QDir::toNativeSeparators(dir.filePath(PlikRaportu));
    if (!pokaz || !pokaz(sciezka))
        dialogs.warn(QStringLiteral("Nie udało się otworzyć pliku ") + sciezka);
}

void ZapiszRaport(const QString& appDir, const QString& tekst)
{
    common::writeCompleteFile(QDir(appDir).filePath(PlikRaportu), (tekst + CRLF).toUtf8());
}

} // namespace core
