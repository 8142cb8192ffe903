// The payer's documents ZPA, ZFA (from the settings), ZBA (bank accounts) and ZAA
// (business addresses).
#include "config/Stale.h"
#include "db/Database.h"
#include "zus/PolaKEDU.h"
#include "zus/kedu/ZgloszeniaBloki.h"
#include "zus/kedu/ZgloszeniaKEDU.h"

#include <optional>

namespace zus {

using namespace zgloszenia;

// Handed to PoZapisie by DokumentZAA together with its reset step.
const QString BladZerowaniaZAA = QStringLiteral("Plik został zapisany, ale kody ZAA adresów nie zostały wyzerowane.");

namespace {

// A setting of any other kind gives the empty text, so the field comes out blank rather than
// holding a converted value.
QString Tekst(const config::Wartosc& w) { return w.rodzaj() == config::Rodzaj::T ? w.tekst() : QString(); }

// An absent date is passed on as a null QDate and written however DataKEDU writes no date.
QString Data(const std::optional<QDate>& d) { return DataKEDU(d.value_or(QDate())); }

// A setting that is not a date is written the same way as an absent date.
QString Data(const config::Wartosc& w) { return w.rodzaj() == config::Rodzaj::D ? Data(w.data()) : DataKEDU(QDate()); }

// The text through TylkoCyfry, then fitted to the width; this is used for NIPs, postcodes and the
// ASZP and ADKP telephones.
QString Cyfry(const QString& s, int szerokosc) { return PoleKEDU(TylkoCyfry(s), szerokosc); }

void BlokDOZPF(PlikKEDU& plik, int k)
{
    // Kind 1 puts the X in the first line, and kinds 2 and 3 put the change codes "1" and "2" in
    // the second. For example, kind 3 gives a space, "2", eight spaces and six spaces.
    const QString zmiana = k == 2 ? QStringLiteral("1") : k == 3 ? QStringLiteral("2") : Spacje(1);
    Linie(plik, QStringLiteral("DOZPF"), {XGdy(k == 1), zmiana, Spacje(8), Spacje(6)});
}

void BlokDORB(PlikKEDU& plik, const config::Stale& s)
{
    // DaneFirmy[10] in 36 characters, followed by one blank line.
    Linie(plik, QStringLiteral("DORB"), {PoleKEDU(s.DaneFirmy[10], 36), Spacje(1)});
}

// The seat address (settings 330-340, without the post-office box and the telex line);
// ASPL writes the telephone and fax as typed, ASZP their digits.
void BlokSiedziby(PlikKEDU& plik, const config::Stale& s, const QString& tag, bool telefonyJakWpisano)
{
    const auto& a = s.AdresSiedziby;
    // Used only for a[8] and a[9]; every other element is written the same way in both tags.
    const auto tel = [&](const QString& t) { return telefonyJakWpisano ? PoleKEDU(t, 12) : Cyfry(t, 12); };
    Linie(plik, tag,
          {Cyfry(a[0], 5), PoleKEDU(a[1], 26), PoleKEDU(a[2], 26), PoleKEDU(a[3], 30), PoleKEDU(a[4], 7),
           PoleKEDU(a[5], 7), tel(a[8]), tel(a[9]), PoleKEDU(a[10], 30)});
}

void BlokADKP(PlikKEDU& plik, const config::Stale& s)
{
    const auto& a = s.AdresKorespondencji;
    // The elements are not in index order: a[6] goes into a 12-digit field before a[5] goes into a
    // 5-digit one. The output order is set by this list, not by the array.
    Linie(plik, QStringLiteral("ADKP"),
          {Cyfry(a[0], 5), PoleKEDU(a[1], 26), PoleKEDU(a[2], 30), PoleKEDU(a[3], 7), PoleKEDU(a[4], 7),
           Cyfry(a[6], 12), Cyfry(a[5], 5), Cyfry(a[7], 12), Cyfry(a[8], 12), PoleKEDU(a[9], 30)});
}

// The accounting office; its NIP as digits, like every other NIP of the file.
void BlokDOBR(PlikKEDU& plik, const config::Stale& s)
{
    const auto& b = s.BiuroRach;
    // The office's NIP digits (10), b[1] (14), b[2] (31), then blank fields of 16, 16 and 2.
    Linie(plik, QStringLiteral("DOBR"),
          {Cyfry(b[0], 10), PoleKEDU(b[1], 14), PoleKEDU(b[2], 31), Spacje(16), Spacje(16), Spacje(2)});
}

// The numbers of accounts and addresses this file reported, and the date of writing.
void BlokOPL2(PlikKEDU& plik)
{
    plik.Blok(QStringLiteral("OPL2"));
    // These counters belong to the file and are raised by ZBA and ZAA for each entry they write. A
    // ZPA written after a ZBA that found two accounts gives 2 here, and one written before it
    // gives 0.
    plik.Linia(plik.Liczba(plik.LiczbaRachunkowZBA, 3));
    plik.Linia(plik.Liczba(plik.LiczbaAdresowZAA, 3));
    plik.Linia(DataKEDU(plik.Dzis()));
    plik.KoniecBloku();
}

} // namespace

void DokumentZPA(PlikKEDU& plik, const config::Stale& s, int rodzaj)
{
    // Any other kind returns before anything reaches the file, including the Pracownik call.
    if (rodzaj < 1 || rodzaj > 3)
        return;
    // Payer documents are tied to number 0 rather than to an employee, and this is set before the
    // document starts.
    plik.Pracownik(0);
    plik.DokumentKEDU(QStringLiteral("ZPA"), [&] {
        BlokDOZPF(plik, rodzaj);
        // DAIP takes its NIP digits from DaneFirmy[6], then DaneFirmy[7] in 14 characters and
        // DaneFirmy[2] in 31.
        Linie(plik, QStringLiteral("DAIP"),
              {Cyfry(s.DaneFirmy[6], 10), PoleKEDU(s.DaneFirmy[7], 14), PoleKEDU(s.DaneFirmy[2], 31), Spacje(16),
               Spacje(16), Spacje(2)});
        // The name is DaneFirmy[0] and DaneFirmy[1], each trimmed, joined by one space, so " ABC "
        // and "XYZ " give "ABC XYZ". The two X lines from CzyJedBud are complementary: exactly one
        // of them holds "X".
        Linie(plik, QStringLiteral("DAPL"),
              {PoleKEDU(s.DaneFirmy[0].trimmed() + QLatin1Char(' ') + s.DaneFirmy[1].trimmed(), 62), XGdy(s.CzyJedBud),
               XGdy(!s.CzyJedBud), PoleKEDU(s.NazwaOrgZal, 31), XGdy(s.CzyPodlWpisDoRej), Data(s.DanePlatnikaPIT[8]),
               PoleKEDU(Tekst(s.DanePlatnikaPIT[9]), 15), PoleKEDU(Tekst(s.DanePlatnikaPIT[6]), 72),
               Data(s.DataPowstObowOplSkl), Data(s.DataRozpWykDzial)});
        BlokDORB(plik, s);
        // IDO1 marks the status when CzyStatusZPCHR is true.
        Linie(plik, QStringLiteral("IDO1"),
              {XGdy(s.CzyStatusZPCHR), Data(s.DataOtrzymZPCHR), Data(s.DataUtrataZPCHR), Spacje(1)});
        BlokSiedziby(plik, s, QStringLiteral("ASZP"), false);
        BlokADKP(plik, s);
        BlokDOBR(plik, s);
        BlokOPL2(plik);
    });
}

void DokumentZFA(PlikKEDU& plik, const config::Stale& s, int rodzaj)
{
    if (rodzaj < 1 || rodzaj > 3)
        return;
    plik.Pracownik(0);
    plik.DokumentKEDU(QStringLiteral("ZFA"), [&] {
        // ZFA shares DOZPF with ZPA, so the kind is coded the same way in both documents.
        BlokDOZPF(plik, rodzaj);
        plik.BlokDIPL();
        const auto& osoba = s.DanePlatnikaOsoby; // element k is setting 311 + k
        Linie(plik, QStringLiteral("DEPL"),
              {PoleKEDU(Tekst(osoba[2]), 22), PoleKEDU(Tekst(osoba[5]), 26), PoleKEDU(Tekst(osoba[3]), 22)});
        Linie(plik, QStringLiteral("PPDB"),
              {PoleKEDU(s.PozarolDzialKod, 2), PoleKEDU(Tekst(s.DanePlatnikaPIT[9]), 15),
               PoleKEDU(Tekst(s.DanePlatnikaPIT[6]), 72), Data(s.DanePlatnikaPIT[8]), Data(s.DataRozpWykDzial)});
        BlokDORB(plik, s);
        // Unlike ZPA's IDO1, IDOP's first line is "X" when CzyStatusZPCHR is false.
        Linie(plik, QStringLiteral("IDOP"),
              {XGdy(!s.CzyStatusZPCHR), Data(s.DataOtrzymZPCHR), Data(s.DataUtrataZPCHR), Data(s.DataPowstObowOplSkl),
               Spacje(1)});
        // The seat is written twice: first as ASPL with the telephone and fax as typed, then as
        // ASZP with only their digits.
        BlokSiedziby(plik, s, QStringLiteral("ASPL"), true);
        BlokSiedziby(plik, s, QStringLiteral("ASZP"), false);
        BlokADKP(plik, s);
        BlokDOBR(plik, s);
        BlokOPL2(plik);
    });
}

void DokumentZBA(PlikKEDU& plik, db::Database& db, const std::vector<int>& konta)
{
    plik.Pracownik(0);
    plik.DokumentKEDU(QStringLiteral("ZBA"), [&] {
        // The opening blocks and OPL1 are written however many accounts are found, including none.
        BlokDOZCBA(plik);
        plik.BlokDIPL();
        for (int nr : konta) {
            Wiersz k;
            // An account number missing from KONTA is skipped: it gets no entry and is not
            // counted.
            if (!k.Wczytaj(db, QStringLiteral("KONTA"), QStringLiteral("Nr = ?"), {nr}))
                continue;
            // The counter rises only for accounts actually written, and a later ZPA or ZFA reads
            // it in OPL2.
            ++plik.LiczbaRachunkowZBA;
            plik.Blok(QStringLiteral("IORB"));
            // The account's zba code as a one-character number, then the account text in 36
            // characters.
            plik.Linia(plik.Liczba(k.N(QStringLiteral("zba")), 1));
            plik.Linia(PoleKEDU(k.T(QStringLiteral("konto")), 36));
            plik.KoniecBloku();
        }
        BlokOPL1(plik);
    });
}

void DokumentZAA(PlikKEDU& plik, db::Database& db, const std::vector<int>& adresy)
{
    plik.Pracownik(0);
    // Filled inside the document with each written address's full row, for the check after the
    // file is in place.
    std::vector<std::pair<int, std::vector<db::Value>>> zgloszone; // each address as read
    plik.DokumentKEDU(QStringLiteral("ZAA"), [&] {
        BlokDOZCBA(plik);
        plik.BlokDIPL();
        for (int id : adresy) {
            Wiersz a;
            if (!a.Wczytaj(db, QStringLiteral("M_PRACY"), QStringLiteral("MP_ID = ?"), {id}))
                continue;
            ++plik.LiczbaAdresowZAA;
            const auto t = [&](const char* pole) { return a.T(QString::fromLatin1(pole)); };
            Linie(plik, QStringLiteral("APDG"),
                  {PoleKEDU(t("zza"), 1), Cyfry(t("Kod"), 5), PoleKEDU(t("miasto"), 26), PoleKEDU(t("gmina"), 26),
                   PoleKEDU(t("ulica"), 30), PoleKEDU(t("nr_domu"), 7), PoleKEDU(t("nr_lokalu"), 7),
                   PoleKEDU(t("telefon"), 12), PoleKEDU(t("faks"), 12)});
            // An address is recorded only after its APDG block is written, so only reported
            // addresses can have their code reset.
            zgloszone.emplace_back(id, a.Wartosci());
        }
        BlokOPL1(plik);
    });
    // Each address is reported once: its code becomes "0" when the file is in place, read
    // again inside the transaction that marks it; an address another desk changed since this
    // file read it (or removed) is not what was reported, and stays to be reported.
    plik.PoZapisie(
        [zgloszone](db::Database& d) {
            // The list is captured by value, so it stays valid after DokumentZAA has returned,
            // when the run calls this step.
            for (const auto& [id, odczyt] : zgloszone) {
                Wiersz teraz;
                // All columns are compared, zza included. For example, an address read with zza
                // "1" and still identical in every field gets "0"; one edited in between keeps its
                // code.
                if (teraz.Wczytaj(d, QStringLiteral("M_PRACY"), QStringLiteral("MP_ID = ?"), {id})
                    && teraz.Wartosci() == odczyt)
                    d.exec(QStringLiteral("UPDATE M_PRACY SET zza = '0' WHERE MP_ID = ?"), {id});
            }
        },
        BladZerowaniaZAA);
}

} // namespace zus
