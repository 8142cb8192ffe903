#pragma once
// The employee list of the employee file window: which employees a list mode shows, how
// an entry reads ("005", the surname in upper case) and how the list orders its entries.
// The window keeps the entries in its list control; these functions decide them.
#include "db/SharedRecordsets.h"

#include <QString>
#include <optional>
#include <vector>

namespace employees {

// List modes (the main window's "Pracownicy" items): 0 all, 1 working, 2 dismissed,
// 3 contract of mandate, 4 contract for specific work, 5 fees; any other value lists nobody.
enum TrybListy : int {
    Wszyscy = 0,
    Pracujacy = 1,
    Zwolnieni = 2,
    UmowaZlecenie = 3,
    UmowaODzielo = 4,
    Honoraria = 5,
};

// One entry: the number in the picture "000" (7 -> "007", 1234 -> "1234", -5 -> "-005")
// and the surname `Naz` in upper case.
struct PozycjaListy {
    QString nr;
    QString nazwisko;
    friend bool operator==(const PozycjaListy&, const PozycjaListy&) = default;
};

// The two columns of the list; also its two sort orders.
enum class KolumnaListy : int { Numer = 0, Nazwisko = 1 };

// The entries of list mode `tryb`, in number order (the first is the lowest number). An
// employee without a PRACPR row is never listed; a tested flag of PRACPR counts as set
// when its upper-cased text is "T", and an empty (Null) flag passes neither the test for
// "T" nor the one for not "T". Leaves rsPRACDP on its first row and rsPRACPR on the row
// of the last employee looked up (or at its end); the other three are not touched.
std::vector<PozycjaListy> WczytajListePracownikow(db::SharedRecordsets& rs, int tryb);
// The same entries read from the file itself: PRACDP's numbers and surnames and PRACPR's
// flags, without the shared recordsets (which may hold the file as it was when they were read).
std::vector<PozycjaListy> WczytajListePracownikow(db::Database& db, int tryb);
// The entry of employee `nr` when list mode `tryb` shows him (the same rules), found by key.
std::optional<PozycjaListy> PozycjaPracownika(db::SharedRecordsets& rs, int tryb, int nr);

// The employee number of an entry's text: its leading number, rounded half to even
// ("005" -> 5, "-005" -> -5); nullopt outside the 16-bit range.
std::optional<int> NumerPozycji(const QString& tekst);

// The list's order, ascending: the number column as text ("-005" < "005" < "1234" < "125"),
// the surname column in Polish alphabetical order ignoring letter case. Negative, zero or
// positive.
int PorownajNaLiscie(const QString& a, const QString& b, KolumnaListy kolumna);

} // namespace employees
