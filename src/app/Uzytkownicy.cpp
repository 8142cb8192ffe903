/*
 * Keeps the program's accounts in UZYTKOWNICY through rsUZYTKOWNICY. Each routine first gets the
 * recordset from konta, then finds a row by name and reads or writes it, sending each change at
 * once with updateBatch. Passwords are stored only as SkrotHasla hashes at the cost in
 * LimityHasla. Results go back as enums or optionals for the windows to word, and OdmowaKonta
 * rewords a write conflict before it is shown.
 */
#include "app/Uzytkownicy.h"

#include "app/Hasla.h"
#include "common/PolishText.h"
#include "core/DataEnvironment.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/WriteAsShown.h"

namespace core {

namespace {

const QString Nazwa = QStringLiteral("Nazwa");
const QString Haslo = QStringLiteral("haslo");
const QString Typ = QStringLiteral("Typ");

// rsUZYTKOWNICY, opened when closed; nullptr when the table is missing.
db::Recordset* konta(DataEnvironment& de)
{
    // openIfClosed is false when the table is missing, and every caller turns that into its own
    // not-found result.
    if (!de.command(QStringLiteral("UZYTKOWNICY")).openIfClosed())
        return nullptr;
    return &de.rsUZYTKOWNICY;
}

// Reads the current row, so it is meaningful only right after a successful findFirst.
Konto biezace(const db::Recordset& rs) { return Konto{rs.text(Nazwa), int(rs.integer(Typ))}; }

// Another account than the one being saved has the name `nazwa`; `swoja` when `nazwa` is
// the saved account's own name (without regard to case), which then counts once.
bool nazwaZajeta(const db::Recordset& rs, const QString& nazwa, bool swoja)
{
    // The count includes the saved row when the new name is its own. Renaming "jan" to "JAN"
    // counts 1, which is not more than 1, so the name is free. Renaming to "ewa" while an "Ewa"
    // exists counts 1, which is more than 0, so it is taken.
    return rs.count({db::eq(Nazwa, nazwa)}) > (swoja ? 1 : 0);
}

} // namespace

bool UtworzAdministratora(DataEnvironment& de, const LimityHasla& limity, const QString& hasloPoczatkowe)
{
    db::Recordset* rs = konta(de);
    if (!rs)
        return false;
    // Only an empty table gets the first administrator; any existing row leaves the table
    // unchanged.
    if (rs->recordCount() == 0) {
        rs->addNew();
        rs->setValue(Typ, TypAdministratora);
        rs->setValue(Nazwa, NazwaPierwszegoAdministratora);
        rs->setValue(Haslo, SkrotHasla(Przytnij(hasloPoczatkowe), limity));
        rs->updateBatch();
    }
    return true;
}

std::optional<Konto> SprawdzUzytkownika(DataEnvironment& de, const QString& uzytkownik, const QString& haslo,
                                        const ObliczeniaHasel& obliczenia)
{
    db::Recordset* rs = konta(de);
    // The typed name is trimmed before the lookup. The password check stands before !jest in the
    // condition so that short-circuiting never skips it.
    const bool jest = rs && rs->findFirst(db::eq(Nazwa, Przytnij(uzytkownik)));
    // An unknown name costs the same verification as a known one (against no hash).
    if (!HasloPasuje(Przytnij(haslo), jest ? rs->text(Haslo) : QString(), obliczenia) || !jest)
        return std::nullopt;
    return biezace(*rs);
}

WynikZmianyHasla ZmienHaslo(DataEnvironment& de, const LimityHasla& limity, const QString& konto, const QString& stare,
                            const QString& nowe, const QString& potwierdzone)
{
    db::Recordset* rs = konta(de);
    if (!rs || !rs->findFirst(db::eq(Nazwa, konto)))
        return WynikZmianyHasla::BrakUzytkownika;
    if (!HasloPasuje(Przytnij(stare), rs->text(Haslo)))
        return WynikZmianyHasla::StareNieprawidlowe;
    // Both new entries are compared after trimming, so "abc " and "abc" agree, and two empty
    // entries store the hash of an empty password.
    if (Przytnij(nowe) != Przytnij(potwierdzone))
        return WynikZmianyHasla::RozneNowe;
    rs->setValue(Haslo, SkrotHasla(Przytnij(nowe), limity));
    rs->updateBatch();
    return WynikZmianyHasla::Zmienione;
}

QStringList NazwyKont(DataEnvironment& de)
{
    QStringList nazwy;
    db::Recordset* rs = konta(de);
    if (!rs)
        return nazwy;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nazwy << rs->text(Nazwa);
    return nazwy;
}

std::optional<Konto> ZnajdzKonto(DataEnvironment& de, const QString& nazwa)
{
    db::Recordset* rs = konta(de);
    if (!rs || !rs->findFirst(db::eq(Nazwa, nazwa)))
        return std::nullopt;
    return biezace(*rs);
}

WynikZapisuKonta ZapiszKonto(DataEnvironment& de, const LimityHasla& limity, const QString& nazwa,
                             const QString& nowaNazwa, const QString& noweHaslo, bool kadry, bool place,
                             const std::function<bool(const QString&)>& jakPokazane)
{
    db::Recordset* rs = konta(de);
    if (!rs || !rs->findFirst(db::eq(Nazwa, nazwa)))
        return WynikZapisuKonta::BrakKonta;
    // Administrator rows are refused before any field is checked.
    if (rs->integer(Typ) == TypAdministratora)
        return WynikZapisuKonta::Administrator;
    const QString nowa = Przytnij(nowaNazwa);
    if (nowa.isEmpty())
        return WynikZapisuKonta::PustaNazwa;
    if (nazwaZajeta(*rs, nowa, conv::plEqualsNoCase(nowa, rs->text(Nazwa))))
        return WynikZapisuKonta::NazwaZajeta;
    // Example: both boxes give 1 + 2 = 3, while neither gives 0, the administrator's Typ, which is
    // refused below.
    const int typ = (kadry ? PrawoKadry : 0) + (place ? PrawoPlace : 0);
    if (typ == TypAdministratora)
        return WynikZapisuKonta::BrakUprawnien;
    // Without jakPokazane both calls pass false, so every field is written with the conflict
    // check.
    rs->setValue(Nazwa, nowa, db::writeAsShown(jakPokazane && jakPokazane(Nazwa)));
    rs->setValue(Typ, typ, db::writeAsShown(jakPokazane && jakPokazane(Typ)));
    const QString haslo = Przytnij(noweHaslo);
    if (!haslo.isEmpty())
        rs->setValue(Haslo, SkrotHasla(haslo, limity));
    rs->updateBatch();
    return WynikZapisuKonta::Zapisane;
}

WynikZapisuKonta DodajKonto(DataEnvironment& de, const LimityHasla& limity, const QString& nazwa, const QString& haslo)
{
    db::Recordset* rs = konta(de);
    if (!rs)
        return WynikZapisuKonta::BrakKonta;
    const QString nowa = Przytnij(nazwa);
    if (nowa.isEmpty())
        return WynikZapisuKonta::PustaNazwa;
    db::Database& db = *rs->database();
    static const QString tabela = QStringLiteral("UZYTKOWNICY");
    // The name test reads the file itself rather than rs, so a name another desk added after rs
    // was read still counts. The result of DodajJesliWolny picks Zapisane or NazwaZajeta.
    const bool dodano = DodajJesliWolny(
        db, tabela,
        [&] {
            // the file's names, another desk's new one too, compared as the list compares them
            for (const auto& wiersz : db.query(QStringLiteral("SELECT Nazwa FROM ") + tabela))
                if (conv::plEqualsNoCase(wiersz.front().toText(), nowa))
                    return true;
            return false;
        },
        [&] {
            rs->addNew();
            rs->setValue(Typ, TypNowegoKonta);
            rs->setValue(Nazwa, nowa);
            rs->setValue(Haslo, SkrotHasla(Przytnij(haslo), limity));
            rs->updateBatch();
        });
    return dodano ? WynikZapisuKonta::Zapisane : WynikZapisuKonta::NazwaZajeta;
}

WynikZapisuKonta UsunKonto(DataEnvironment& de, const QString& nazwa)
{
    db::Recordset* rs = konta(de);
    if (!rs || !rs->findFirst(db::eq(Nazwa, nazwa)))
        return WynikZapisuKonta::BrakKonta;
    if (rs->integer(Typ) == TypAdministratora)
        return WynikZapisuKonta::Administrator;
    rs->deleteRow();
    rs->updateBatch();
    return WynikZapisuKonta::Zapisane;
}

QString OpisUprawnien(int typ)
{
    // Checked before the bits, since 0 has none. For example, 3 gives "Kadry, Płace", 2 gives
    // "Płace", and 4, which has neither bit, gives "".
    if (typ == TypAdministratora)
        return QStringLiteral("ADMINISTRATOR");
    QStringList prawa;
    if (typ & PrawoKadry)
        prawa << QStringLiteral("Kadry");
    if (typ & PrawoPlace)
        prawa << QStringLiteral("Płace");
    return prawa.join(QStringLiteral(", "));
}

void CzytajKontaGdyPlikZmieniony(DataEnvironment& de) { de.command(QStringLiteral("UZYTKOWNICY")).openOrReadAgain(); }

void CzytajKontaPonownie(DataEnvironment& de)
{
    if (db::Recordset* rs = konta(de)) {
        // Pending edits are dropped first so that the requery does not send them.
        if (rs->hasPending())
            rs->cancelBatch();
        rs->requery();
    }
}

db::DataError OdmowaKonta(const db::DataError& e)
{
    if (e.cause() != common::FailureCause::Conflict || e.conflicts().empty())
        return e;
    std::vector<db::ConflictRow> wiersze = e.conflicts();
    for (db::ConflictRow& w : wiersze)
        for (db::ConflictField& f : w.fields) {
            // Field names match ignoring case. The password's file value is replaced whatever it
            // holds, a null Typ stays null, and a number becomes its rights' names.
            if (f.name.compare(Haslo, Qt::CaseInsensitive) == 0)
                f.inFile = QStringLiteral("(zmienione)");
            else if (f.name.compare(Typ, Qt::CaseInsensitive) == 0 && !f.inFile.isNull())
                f.inFile = OpisUprawnien(int(f.inFile.toInt()));
        }
    return db::DataError::conflict(e.file(), std::move(wiersze));
}

} // namespace core
