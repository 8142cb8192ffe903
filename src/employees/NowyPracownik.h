#pragma once
// Registration of a new employee ("&Nowy" of the employee file window): the lowest free
// number is proposed, the dialog asks for the number, surname and first name, a number in
// use is refused with the offer to try again, the five rows are written with the values a
// new employee takes, and the answers to the two insurance questions choose his ZUA
// registration document. The window shows the dialog (through ZapytajONowego) and
// reloads its list afterwards; everything else is here.
#include "config/Stale.h"
#include "db/SharedRecordsets.h"
#include "payroll/Skladniki.h"
#include "ui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace employees {

// What the registration dialog hands back: the accepted number (0 when cancelled or when
// the number 0 was confirmed), the surname and the first name as typed (empty when
// cancelled).
struct DaneNowego {
    int nr = 0;
    QString nazwisko;
    QString imie;
};
// Shows the registration dialog with a proposed number.
using ZapytajONowego = std::function<DaneNowego(int propozycja)>;

// What the registration works with.
struct Rejestracja {
    db::Database& db;
    db::SharedRecordsets& rs;
    ui::Dialogs& dialogs;
    const config::Stale& stale;          // settings 20-25: the six contribution rates
    const payroll::Skladniki& skladniki; // active components: the masks dod and pot
};

// The lowest number from 1 up that no entry of the list carries (entries read as in
// NumerPozycji: "005" is 5) and, given `wolnyWPliku`, that it finds free (asked as
// core::NajnizszyWolny asks: only of numbers free in the list, in ascending order). An empty
// list gives 1.
int WolnyNrPracownika(const QStringList& numeryNaLiscie, const std::function<bool(int)>& wolnyWPliku = {});

// The masks of the components active now: bit n-1 of `dod` for plus component n (1-30),
// bit m-1 of `pot` for minus component m (1-15).
struct MaskiSkladnikow {
    std::int32_t dod = 0;
    std::int16_t pot = 0;
};
MaskiSkladnikow MaskiAktywnych(const payroll::Skladniki& skladniki);

// Adds one row to each of PRACDP, PRACSK, PRACINF, PRACPR, PRACZUS (in that order) with the
// new-employee values of every column, all in one transaction opened before the first
// row is added: on a failure nothing of the employee is left in the tables or in the
// recordsets, and db::DataError is thrown. False, nothing added, when the file's PRACDP
// holds the number (another desk registered it since the recordsets were read:
// core::DodajJesliWolny).
bool ZapiszNowegoPracownika(const Rejestracja& r, const DaneNowego& dane);

// The whole registration. Returns the number registered, or nullopt when nothing was
// registered (cancel, the number 0, No to "try again", an empty surname, a failed write,
// which is reported). The five recordsets are not moved except by the write itself. Each
// proposal is the lowest number free in the list and in the file, and the number typed is
// checked by the same reading of the file, whatever the recordsets hold (a PRC_ID holding
// the number or its digits as a text takes it); a number refused is not proposed again in
// the same registration. A number another desk
// registered since the list was read is told as one listed ("try again"), after
// `poZajetym` (the window's list read again, that employee listed).
std::optional<int> NowyPracownik(const Rejestracja& r, const QStringList& numeryNaLiscie, const ZapytajONowego& zapytaj,
                                 const std::function<void()>& poZajetym = {});

// The dialog's number box, on leaving it: a whole number from 0 to 9999 is written back as
// plain digits ("007" -> "7"); any other text gives the proposal back.
QString NumerNowegoPoWyjsciu(const QString& tekst, int propozycja);

inline const QString TekstTylkoWszyscy =
    QStringLiteral("Nowych pracowników można rejestrować tylko w menu \"Wszyscy pracownicy\"");
inline const QString TekstNumerIstnieje =
    QStringLiteral("Pracownik o takim numerze już istnieje ! Czy chcesz spróbować jeszcze raz ?");
inline const QString TekstPodajNazwisko = QStringLiteral("Musisz podać nazwisko pracownika!");
inline const QString TekstZgloszenieSpoleczne = QStringLiteral(
    "Został zarejestrowany nowy pracownik. Czy nastąpi zgłoszenie pracownika do ubezpieczeń społecznych ?");
inline const QString TekstZgloszenieZdrowotne =
    QStringLiteral("Czy nastąpi zgłoszenie pracownika do ubezpieczenia zdrowotnego ?");

} // namespace employees
