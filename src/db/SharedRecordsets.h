#pragma once
// The 30 shared recordsets of the run, one per table (per table kind for the month
// tables). The five employee tables and the pay components are opened at start and stay
// open; each of the others is opened and closed by the parts that use it. Whoever needs
// an order or a filter sets it; windows write by key, never into "whatever row the shared
// recordset stands on".
#include "db/Database.h"
#include "db/Recordset.h"

namespace db {

// The file as recordsets were last read whole from it: the connection they were read on and
// what its PRAGMA data_version answered just before the reading. The connection answers
// another number once another connection committed anything; its own commits leave it.
struct OdczytPliku {
    const void* polaczenie = nullptr; // none: never read
    long long wersja = 0;
};

struct SharedRecordsets {
    db::Recordset rsPRACDP{QStringLiteral("rsPRACDP")};
    db::Recordset rsPRACSK{QStringLiteral("rsPRACSK")};
    db::Recordset rsPRACINF{QStringLiteral("rsPRACINF")};
    db::Recordset rsPRACPR{QStringLiteral("rsPRACPR")};
    db::Recordset rsPRACZUS{QStringLiteral("rsPRACZUS")};
    db::Recordset rsSZ_PL{QStringLiteral("rsSZ_PL")};
    db::Recordset rsPLACE{QStringLiteral("rsPLACE")};
    db::Recordset rsPLACEN{QStringLiteral("rsPLACEN")};
    db::Recordset rsPLACEK{QStringLiteral("rsPLACEK")};
    db::Recordset rsPLA{QStringLiteral("rsPLA")};
    db::Recordset rsPLB{QStringLiteral("rsPLB")};
    db::Recordset rsPLS{QStringLiteral("rsPLS")};
    db::Recordset rsPLD{QStringLiteral("rsPLD")};
    db::Recordset rsURL{QStringLiteral("rsURL")};
    db::Recordset rsZW{QStringLiteral("rsZW")};
    db::Recordset rsM_PRACY{QStringLiteral("rsM_PRACY")};
    db::Recordset rsUS{QStringLiteral("rsUS")};
    db::Recordset rsNADG{QStringLiteral("rsNADG")};
    db::Recordset rsNADGN{QStringLiteral("rsNADGN")};
    db::Recordset rsZUS{QStringLiteral("rsZUS")};
    db::Recordset rsDeklPIT4{QStringLiteral("rsDeklPIT4")};
    db::Recordset rsDeklPIT11{QStringLiteral("rsDeklPIT11")};
    db::Recordset rsDeklPIT40{QStringLiteral("rsDeklPIT40")};
    db::Recordset rsDeklPIT8B{QStringLiteral("rsDeklPIT8B")};
    db::Recordset rsUmowyZlecenia{QStringLiteral("rsUmowyZlecenia")};
    db::Recordset rsUmowyODzielo{QStringLiteral("rsUmowyODzielo")};
    db::Recordset rsHonoraria{QStringLiteral("rsHonoraria")};
    db::Recordset rsKONTA{QStringLiteral("rsKONTA")};
    db::Recordset rsRODZINA{QStringLiteral("rsRODZINA")};
    db::Recordset rsUmowyOPrace{QStringLiteral("rsUmowyOPrace")};

    // The five employee recordsets' last reading whole (employees::WersjaPliku): at the
    // start, and again by the employee window when the file changed since.
    OdczytPliku odczytPracownikow;
    // The file as the connection knew it just before the four month recordsets (rsPLA,
    // rsPLB, rsPLS, rsPLD) were last read whole, moved on past the sends of their own noted
    // since (core::MiesiacJakWPliku, core::NotujWyslaneMiesiaca); none while they may hold
    // otherwise than the file.
    FileState odczytMiesiaca;
    // The month's note as a computation's store left it, having read that month (its PLA
    // table) unlocked in its transaction before its own sends: while the file is still in
    // that state and the same month is open, nothing has changed the month's lock since
    // (payroll's zapisz reads it again otherwise).
    struct {
        FileState stan;
        QString tabela;
    } odblokowanyMiesiac;
};

} // namespace db
