#pragma once
// The box of a save refused because another desk changed or deleted the record after this
// one read it (db::DataError of the cause Conflict). The window that saves names its record
// (`OpisRekordu`: the employee's number and name, the month, the register's row) and runs its
// save through `NazwijOdmowe`; a refusal then leaves it as a DataError of the same cause whose
// message says which record, which of the fields the clerk changed the other desk changed
// too, with the value the file holds now, and what the clerk may do. The error boundary
// (ui::guarded) shows it, as it shows every failure: the one place such a box is shown.
//
//     Rekord pracownika nr 7 (Kowalski Jan) został zmieniony przez innego użytkownika po
//     odczytaniu. Zmiany nie zostały zapisane.
//     Inny użytkownik zmienił też pole zmienione tutaj. W bazie jest teraz:
//     Ulica: Długa
//     Zapisz ponownie, aby wpisać swoją zmianę w miejsce zmiany innego użytkownika w tym
//     samym polu (jego zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby
//     zachować jego zmiany.
//
// With more fields than one the words agree: "pola zmienione tutaj", "swoje zmiany w miejsce
// zmian innego użytkownika w tych samych polach". A refused deletion (OpisRekordu::usuniecie)
// says the record was not deleted, shows every field the other desk changed with the value
// the file holds now, and what the clerk may do for a deletion:
//
//     Rekord urlopu od 04-03-2002 do 08-03-2002 pracownika nr 7 (Kowal Jan) został zmieniony
//     przez innego użytkownika po odczytaniu. Rekord nie został usunięty.
//     Inny użytkownik zmienił pole rekordu. W bazie jest teraz:
//     Kod ZUS: 121
//     Okno pokazuje teraz rekord taki, jak jest w bazie: usuń go ponownie, jeśli nadal ma
//     zostać usunięty.
#include "common/Failure.h"
#include "db/DataError.h"
#include "db/Value.h"
#include "ui/EtykietyPol.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace core {

// One refused row as the box tells it.
struct RekordOdmowy {
    enum class Stan {
        Zmieniony, // changed at the other desk
        Usuniety,  // deleted at the other desk
        Nieznany,  // changed or deleted: the refusal does not say which
    };
    QString opis; // the record in the genitive, after "Rekord": "pracownika nr 7 (Kowalski Jan)"
    Stan stan = Stan::Nieznany;
    // The fields the clerk changed and the other desk changed too: the field's label and the
    // value the file holds now, as the box shows it (ValueText).
    std::vector<std::pair<QString, QString>> pola;
};

// The box's text for the refused rows (of a deletion when `usuniecie`); with none, the data
// layer's own sentence. `ponownie`: how the clerk stores again in his window, where that is
// not "Zapisz ponownie" (OpisRekordu::ponownie).
QString TekstOdmowy(const std::vector<RekordOdmowy>& rekordy, bool usuniecie = false, const QString& ponownie = {});

// A stored value as the box shows it: a date dd-mm-yyyy, an amount with two decimals and a
// decimal comma, a text as it is; no value "(brak)", an empty text "(puste)".
QString TekstWartosci(const db::Value& v);

// How a window names what it saves.
struct OpisRekordu {
    // The refused row in the genitive ("pracownika nr 7 (Kowalski Jan)"), from its table and
    // key as read (db::ConflictRow); used for every row when the refusal names none.
    std::function<QString(const db::ConflictRow&)> rekord;
    // The label of a field of `table` as the window shows it (the field with the clerk's
    // value and the file's); the file's name where it gives none (an empty text).
    std::function<QString(const QString& table, const db::ConflictField& pole)> pole;
    // What was refused is a deletion of the record.
    bool usuniecie = false;
    // How the clerk stores again in the window, by what its buttons are: the advice's first
    // words ("Naciśnij ponownie „Przelicz”, „Drukuj” lub „Powrót”"); empty: "Zapisz ponownie".
    QString ponownie = {};

    // One record whatever row is named.
    static OpisRekordu staly(const QString& opis);
    // One record whatever row is named, its fields by the labels of `etykiety`: a field's name
    // in the file (any letter case) and the text the window shows before its box ("Miasto:",
    // "&Kod"), told without its accelerator and closing colon (EtykietaPola).
    static OpisRekordu staly(const QString& opis, const std::vector<std::pair<QString, QString>>& etykiety);
    // One record whatever row is named, its fields by the labels the window shows them under
    // (its declaration of boxes, ui::PolaOkna::etykiety, or labels gathered otherwise).
    static OpisRekordu zEtykiet(const QString& opis, const ui::EtykietyPol& etykiety);
    // The same description of a deletion.
    OpisRekordu usuwanie() const
    {
        OpisRekordu o = *this;
        o.usuniecie = true;
        return o;
    }
};

// The program's settings, one row each under its number: a refused row is named "stałych
// programu", each field by the label `etykieta` gives the setting's number (the box the window
// shows it in), or "stała nr N" where it gives none. Every window that stores settings names
// their refusal so: the settings window, PIT-40's own settings.
OpisRekordu OpisStalych(std::function<QString(int numer)> etykieta);

// The text of the refusal `e` for a window that describes its record with `opis`.
QString TekstOdmowy(const db::DataError& e, const OpisRekordu& opis);

// The text of a refusal by a rule of the file (db::DataError of the cause Taken or
// Constraint) for a window that describes its record with `opis`: the record as the window
// names it and the fields SQLite named by the window's labels ("Rekord urlopu ... nie został
// zapisany: inny rekord ma już tę samą wartość pola „Kod ZUS” ..."); a field without a label
// is left out, and with none left the rule is told without a field's name. Never the file's
// names of the table or its columns.
QString TekstOdmowyReguly(const db::DataError& e, const OpisRekordu& opis);

// A refusal already worded for the clerk, of the cause of the refusal `e` (Conflict, Taken or
// Constraint): a save nested in another keeps the inner naming.
class OdmowaNazwana : public db::DataError {
public:
    OdmowaNazwana(const db::DataError& e, const QString& tekst)
        : db::DataError(tekst, e.statement(), nazwanaPrzyczyna(e), e.file())
    {
    }

private:
    static common::FailureCause nazwanaPrzyczyna(const db::DataError& e)
    {
        const common::FailureCause c = e.cause();
        return c == common::FailureCause::Taken || c == common::FailureCause::Constraint
                   ? c
                   : common::FailureCause::Conflict;
    }
};

// Runs `zapis`; a refusal of the cause Conflict leaves it as a db::DataError of that cause
// (OdmowaNazwana) whose message is TekstOdmowy(e, opis); a refusal by a rule of the file (Taken,
// Constraint) leaves it as one of its cause worded by TekstOdmowyReguly(e, opis); any other
// failure leaves it as it was.
template <class Fn>
void NazwijOdmowe(const OpisRekordu& opis, Fn&& zapis)
{
    try {
        std::forward<Fn>(zapis)();
    } catch (const OdmowaNazwana&) {
        throw;
    } catch (const db::DataError& e) {
        if (e.cause() == common::FailureCause::Taken || e.cause() == common::FailureCause::Constraint)
            throw OdmowaNazwana(e, TekstOdmowyReguly(e, opis));
        if (e.cause() != common::FailureCause::Conflict)
            throw;
        throw OdmowaNazwana(e, TekstOdmowy(e, opis));
    }
}

// NazwijOdmowe(opis, zapis), and after a refusal over another desk's change `poOdmowie` before
// the refusal goes on to the boundary: the window shows its record anew as the file holds it
// (a refused row's baseline has been read again), keeping the clerk's typed values in the
// boxes he changed, so that a box he left alone never writes what he read over the other
// desk's value and saving again stores his changes.
template <class Fn, class Po>
void ZapiszLubPokazPlik(const OpisRekordu& opis, Fn&& zapis, Po&& poOdmowie)
{
    try {
        NazwijOdmowe(opis, std::forward<Fn>(zapis));
    } catch (const db::DataError& e) {
        if (e.cause() == common::FailureCause::Conflict)
            std::forward<Po>(poOdmowie)();
        throw;
    }
}

// Runs the deletion `usun` through a recordset, whose refusal names no field; a refusal over
// another desk's change (Conflict) leaves it as a db::DataError of that cause worded as
// TekstOdmowy words a refused deletion of the record `opis` names, listing the fields
// `pokazPlik` gives: the window shows the record as the file holds it and names the fields
// its boxes now show otherwise, with what they show (ui::PolaOkna::pokazPlik).
template <class Fn, class Pokaz>
void UsunLubPokazPlik(const OpisRekordu& opis, Fn&& usun, Pokaz&& pokazPlik)
{
    try {
        std::forward<Fn>(usun)();
    } catch (const OdmowaNazwana&) {
        throw;
    } catch (const db::DataError& e) {
        if (e.cause() != common::FailureCause::Conflict)
            throw;
        RekordOdmowy r;
        r.opis =
            opis.rekord ? opis.rekord(e.conflicts().empty() ? db::ConflictRow{} : e.conflicts().front()) : QString();
        if (!e.conflicts().empty())
            r.stan = e.conflicts().front().gone ? RekordOdmowy::Stan::Usuniety : RekordOdmowy::Stan::Zmieniony;
        r.pola = std::forward<Pokaz>(pokazPlik)();
        throw OdmowaNazwana(e, TekstOdmowy({r}, true));
    }
}

} // namespace core
