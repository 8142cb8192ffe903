/*
 * Writes the monthly report documents RCA, RNA, RZA and RSA into a PlikKEDU. Each Dokument*
 * function chooses the payroll month's columns and supplies a callback that writes one person's
 * block. Raport reads the month inside one read transaction, picks the persons with OsobyRaportu,
 * loads their identity data once into DaneOsobKEDU and resolves column positions in KolumnyKEDU.
 * It then writes the envelope: identification block, DIPL, a block per person through the
 * callback, and OPLR. The person numbers are kept in ascending order throughout, because
 * DaneOsobKEDU and OsobyRaportu locate persons by binary search over them.
 */
#include "zus/kedu/RaportyKEDU.h"

#include "common/Format.h"
#include "core/AppContext.h"
#include "core/NowyRekord.h"
#include "core/Rozne.h"
#include "core/month/DostepPlac.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/StoredDay.h"
#include "db/Transaction.h"
#include "ui/Dialogs.h"
#include "zus/PolaKEDU.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <tuple>

namespace zus {

namespace {

// A whole number of the row as Value::toInt gives it, without a Value made for a plain one.
std::int64_t Calkowita(const db::RowCursor& w, int i)
{
    std::int64_t n = 0;
    QString tekst;
    // When take reports the column as Int, n already holds the value; any other type goes through
    // the general Value conversion instead.
    return w.take(i, n, tekst) == db::ValueType::Int ? n : w.value(i).toInt();
}

// The closing lines of a person block of RCA and RNA.
void Zakonczenie(PlikKEDU& plik)
{
    // Fixed zero lines of widths 16, 16 and 2, written as ASCII with no encoding step; the closing
    // tag ends the block the caller opened with Blok, so each caller must open one first.
    plik.LiniaAscii("0000000000000000");
    plik.LiniaAscii("0000000000000000");
    plik.LiniaAscii("00");
    plik.KoniecBloku();
}

using Wiersze = std::span<const core::WierszPlac>;

// One report document: envelope, identification block, DIPL, person blocks, OPLR. The month
// is read once, the columns `kolumny` of its tables; a person block is begun only once the
// person's rows are found. The shared payroll recordsets are left closed, as after every
// document.
void Raport(
    core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r, const QString& typ,
    const QStringList& liniePoIdentyfikatorze, bool tylkoRZA, const core::KolumnyMiesiaca& kolumny, bool etaty,
    const std::function<void(int prcId, const DaneOsobKEDU::Osoba&, Wiersze wiersze, const KolumnyKEDU& k)>& blokOsoby)
{
    // Every read for the document happens inside this transaction, which lives until Raport
    // returns, after the whole envelope has been written.
    const db::ReadTransaction odczyt(ctx.db());
    db::SharedRecordsets naglowki;
    const core::OdczytMiesiacaPlac miesiac(ctx.db(), naglowki, r.rok, r.mies, kolumny);
    // The list is in ascending order of number, which DaneOsobKEDU's lookups and the loop below
    // rely on.
    const std::vector<int> osoby = OsobyRaportu(ctx, r, miesiac, tylkoRZA);
    const DaneOsobKEDU dane(ctx.db(), osoby, etaty);
    const KolumnyKEDU k(miesiac);
    plik.DokumentKEDU(typ, [&] {
        // No person is named while the identification block and DIPL are written, so a stop there
        // reports only the document and block.
        plik.Pracownik(0);
        plik.Blok(QStringLiteral("DO") + typ);
        // The report identifier is an 8-wide text field, followed by the document-specific lines
        // that Dokument* passes in.
        plik.Linia(PoleKEDU(r.identyfikator, 8));
        for (const QString& l : liniePoIdentyfikatorze)
            plik.Linia(l);
        plik.KoniecBloku();
        plik.BlokDIPL();
        for (std::size_t i = 0; i < osoby.size(); ++i) {
            const int prc = osoby[i];
            plik.Pracownik(prc);
            // The size before this person is kept so that the first person's block can be
            // measured.
            const qsizetype przed = plik.Rozmiar();
            // A person whose rows are not found gets the message and no block at all.
            if (const Wiersze w = WierszeOsoby(ctx, r, miesiac, prc); !w.empty())
                blokOsoby(prc, dane(prc), w, k);
            // The persons' blocks are much alike: once the first is written, room for as
            // many more (and a little for the document's foot).
            if (i == 0 && osoby.size() > 1)
                plik.Zarezerwuj((plik.Rozmiar() - przed) * qsizetype(osoby.size() - 1) + 4096);
        }
        // Resets the person before OPLR so that a stop in the foot does not name the last person.
        plik.Pracownik(0);
        BlokOPLR(plik);
    });
    // Runs only after DokumentKEDU returns normally.
    core::ZamknijPlace(ctx.rs);
}

// The person section's columns (DaneUbezpieczonegoRCA): the components in use.
core::KolumnyMiesiaca KolumnyRCA(const payroll::Skladniki& sk)
{
    core::KolumnyMiesiaca k;
    k.pla = {"Naz", "Imie", "il_z_rodz", "il_z_piel", "dn_ro", "dn_so", "dn_ni"};
    k.plb = {"Feprc", "Frprc", "FcPrc",   "Ubzdr",    "Feprd",  "Frprd",
             "fwprd", "PPE",   "zus_ppe", "dni_uwyp", "dn_uok", "dn_uopdzi"};
    // Components are numbered from 1; only active ones are requested, so the month is never asked
    // for an unused component's column.
    for (int i = 1; i <= 30; ++i)
        if (sk.AktSp[std::size_t(i)])
            k.pls << QStringLiteral("SP_%1").arg(i);
    for (int j = 1; j <= 15; ++j)
        if (sk.AktSm[std::size_t(j)])
            k.pls << QStringLiteral("SM_%1").arg(j);
    return k;
}

// The periods of the components in use, with their amounts (RNA, RSA).
void DodajOkresy(core::KolumnyMiesiaca& k, const payroll::Skladniki& sk)
{
    for (int i = 1; i <= 30; ++i)
        if (sk.AktSp[std::size_t(i)]) {
            k.pld << QStringLiteral("SOD_%1").arg(i) << QStringLiteral("SDO_%1").arg(i);
            // The contains test prevents a duplicate SP column when KolumnyRCA has already added
            // it (RNA); for RSA the list starts empty, so each active component's SP column is
            // added here.
            if (!k.pls.contains(QStringLiteral("SP_%1").arg(i)))
                k.pls << QStringLiteral("SP_%1").arg(i);
        }
}

} // namespace

std::span<const core::WierszPlac> WierszeOsoby(core::AppContext& ctx, const RaportKEDU& r,
                                               const core::OdczytMiesiacaPlac& miesiac, int prcId)
{
    ui::Dialogs& dlg = ctx.dlg();
    // This warning repeats for each person. OsobyRaportu returns nobody for a missing month unless
    // the report names one person, so in practice only a single-person report reaches this case.
    if (miesiac.status() == core::PlaceStatus::BrakMiesiaca) {
        dlg.warn(QStringLiteral("Nie odnaleziono miesiąca %1.%2").arg(r.mies).arg(r.rok));
        return {};
    }
    // An empty span serves as the "no rows" signal; Raport then writes no block for the person.
    const Wiersze w = miesiac.wierszePracownika(prcId);
    if (w.empty())
        dlg.warn(QStringLiteral("Nie odnaleziono osoby o numerze %1 na liscie plac !").arg(prcId));
    return w;
}

void BlokOPLR(PlikKEDU& plik)
{
    // The payer's closing block carries the file's own date, not the report period.
    plik.Blok(QStringLiteral("OPLR"));
    plik.Linia(DataKEDU(plik.Dzis()));
    plik.KoniecBloku();
}

std::vector<int> OsobyRaportu(core::AppContext& ctx, const RaportKEDU& r, const core::OdczytMiesiacaPlac& miesiac,
                              bool tylkoRZA)
{
    std::vector<int> osoby;
    // A named person is checked only for a PRACDP record; neither the month's list nor the RZA
    // flag is consulted for them.
    if (r.prcId != 0) {
        if (core::JestWPliku(ctx.db(), QStringLiteral("PRACDP"), {{QStringLiteral("PRC_ID"), r.prcId}}))
            osoby.push_back(r.prcId);
        return osoby;
    }
    // Without a found month, no one is reported.
    if (miesiac.status() != core::PlaceStatus::Znaleziono)
        return osoby;
    const std::vector<int>& naLiscie = miesiac.pracownicy();
    // Only those in the employee records (for RZA and RSA: whose record names RZA).
    const QString sql = tylkoRZA ? QStringLiteral("SELECT d.PRC_ID FROM PRACDP d JOIN PRACZUS z ON z.PRC_ID = d.PRC_ID "
                                                  "WHERE z.rza IN (1, 2) ORDER BY d.PRC_ID")
                                 : QStringLiteral("SELECT PRC_ID FROM PRACDP ORDER BY PRC_ID");
    ctx.db().eachRowTyped(sql, {}, [&](const db::RowCursor& w) {
        const int prc = int(Calkowita(w, 0));
        // binary_search needs pracownicy() in ascending order; because the SQL is ordered, the
        // result is ascending as well.
        if (std::binary_search(naLiscie.begin(), naLiscie.end(), prc))
            osoby.push_back(prc);
    });
    return osoby;
}

DaneOsobKEDU::DaneOsobKEDU(db::Database& db, const std::vector<int>& osoby, bool etaty)
    : osoby_(osoby), dane_(osoby.size())
{
    if (osoby_.empty())
        return;
    // With a single person, each table is read by key rather than scanned whole.
    const bool jedna = osoby_.size() == 1;
    // Each table once: the whole table in order of number, or the one person by key. Its
    // texts go to the person's places from `pierwsze` on; `etat` takes its numbers.
    const auto czytaj = [&](const char* kolumny, const char* tabela, std::size_t pierwsze, bool liczby) {
        // the one person's row by its key
        const auto jego =
            jedna ? core::WarunekKlucza({{QStringLiteral("PRC_ID"), osoby_.front()}}) : core::WarunekWPliku{};
        const QString sql =
            QStringLiteral("SELECT PRC_ID, %1 FROM %2").arg(QLatin1String(kolumny), QLatin1String(tabela))
            + (jedna ? jego.sql : QStringLiteral(" ORDER BY PRC_ID"));
        // both in order of number: the persons are met walking forward
        auto osoba = osoby_.begin();
        db.eachRowTyped(sql, jego.wartosci, [&](const db::RowCursor& w) {
            const int prc = int(Calkowita(w, 0));
            osoba = std::lower_bound(osoba, osoby_.end(), prc);
            if (osoba == osoby_.end() || *osoba != prc)
                return;
            Zapis& z = dane_[std::size_t(osoba - osoby_.begin())];
            // PRACPR gives only the two position numbers; `pierwsze` is not used for it.
            if (liczby) {
                z.etat = Calkowita(w, 1);
                z.etat2 = Calkowita(w, 2);
                return;
            }
            for (int i = 1; i < w.size(); ++i) {
                const qsizetype od = teksty_.size();
                // Each text is appended to the one shared string, and only its offset and length
                // are stored per place.
                w.appendText(i, teksty_);
                // Offsets and lengths are held as uint32, so the shared text may not grow past
                // that limit; the run stops with DataError instead of letting offsets wrap.
                if (teksty_.size() > qsizetype(std::numeric_limits<std::uint32_t>::max()))
                    throw db::DataError(QStringLiteral("Dane osób w tabeli %1 są zbyt obszerne").arg(tabela));
                // Column i of the query goes to place pierwsze + i - 1; for example, PRACZUS's
                // emer_rent (i = 2) goes to place 4 + 1 = 5.
                z.teksty[pierwsze + std::size_t(i - 1)] = {std::uint32_t(od), std::uint32_t(teksty_.size() - od)};
            }
        });
    };
    // Places 0 to 3 come from PRACDP and places 4 to 6 from PRACZUS; together they fill the seven
    // text places returned by operator().
    czytaj("pesel, Nip, dowod_ser, dowod_nr", "PRACDP", 0, false);
    czytaj("kod_tyt_ub, emer_rent, st_niespr", "PRACZUS", 4, false);
    // Only RCA and RNA ask for position data; for RZA and RSA, etat and etat2 keep their initial
    // values.
    if (etaty)
        czytaj("etat, etat2", "PRACPR", 0, true);
}

KolumnyKEDU::KolumnyKEDU(const core::OdczytMiesiacaPlac& m)
{
    using core::TabelaPlac;
    // Column positions are resolved once per month by name, so the per-row reads below use indexes
    // only.
    const auto pla = [&](const char* n) { return m.kolumna(TabelaPlac::PLA, QString::fromLatin1(n)); };
    const auto plb = [&](const char* n) { return m.kolumna(TabelaPlac::PLB, QString::fromLatin1(n)); };
    naz = pla("Naz");
    imie = pla("Imie");
    brutto = pla("Brutto");
    ilZRodz = pla("il_z_rodz");
    ilZPiel = pla("il_z_piel");
    dnRo = pla("dn_ro");
    dnSo = pla("dn_so");
    dnNi = pla("dn_ni");
    ilZPor = pla("il_z_por");
    ilZPog = pla("il_z_pog");
    ilSPogch = pla("il_s_pogch");
    ilSReh = pla("il_s_reh");
    ilZRehch = pla("il_z_rehch");
    feprc = plb("Feprc");
    frprc = plb("Frprc");
    fcprc = plb("FcPrc");
    ubzdr = plb("Ubzdr");
    feprd = plb("Feprd");
    frprd = plb("Frprd");
    fwprd = plb("fwprd");
    ppe = plb("PPE");
    zusPpe = plb("zus_ppe");
    dniUwyp = plb("dni_uwyp");
    dnUok = plb("dn_uok");
    dnUopdzi = plb("dn_uopdzi");
    for (int i = 1; i <= 30; ++i) {
        sp[std::size_t(i)] = m.kolumna(TabelaPlac::PLS, QStringLiteral("SP_%1").arg(i));
        sod[std::size_t(i)] = m.kolumna(TabelaPlac::PLD, QStringLiteral("SOD_%1").arg(i));
        sdo[std::size_t(i)] = m.kolumna(TabelaPlac::PLD, QStringLiteral("SDO_%1").arg(i));
    }
    for (int j = 1; j <= 15; ++j)
        sm[std::size_t(j)] = m.kolumna(TabelaPlac::PLS, QStringLiteral("SM_%1").arg(j));
}

DaneOsobKEDU::Osoba DaneOsobKEDU::operator()(int prcId) const
{
    // A number not among the persons gives a default Osoba with empty texts.
    const auto it = std::lower_bound(osoby_.begin(), osoby_.end(), prcId);
    if (it == osoby_.end() || *it != prcId)
        return {};
    const Zapis& z = dane_[std::size_t(it - osoby_.begin())];
    // The returned views point into teksty_, so they stay valid only while this DaneOsobKEDU
    // lives.
    const QStringView t(teksty_);
    const auto tekst = [&](std::size_t i) { return t.mid(qsizetype(z.teksty[i].od), qsizetype(z.teksty[i].ile)); };
    return {tekst(0), tekst(1), tekst(2), tekst(3), tekst(4), tekst(5), tekst(6), z.etat, z.etat2};
}

void IdentyfikacjaUbezpieczonego(PlikKEDU& plik, const DaneOsobKEDU::Osoba& osoba, QStringView nazwisko,
                                 QStringView imie)
{
    // Surname and first name are written as text fields 31 and 22 wide.
    plik.LiniaPola(nazwisko, 31);
    plik.LiniaPola(imie, 22);
    // Identifiers are trimmed before the test, so a blank PESEL counts as none.
    const QStringView pesel = osoba.pesel.trimmed();
    const QStringView nip = osoba.nip.trimmed();
    // The first non-empty identifier wins, in order PESEL, NIP, document series plus number. For
    // example, a blank PESEL with a NIP writes "N" and the NIP reduced by TylkoCyfry. With none of
    // them, a blank type and 11 blanks are written.
    if (!pesel.isEmpty()) {
        plik.LiniaAscii("P");
        plik.LiniaPola(pesel, 11);
    } else if (!nip.isEmpty()) {
        plik.LiniaAscii("N");
        plik.Linia(PoleKEDU(TylkoCyfry(nip.toString()), 11));
    } else if (const QString dowod = osoba.dowodSer.trimmed().toString().append(osoba.dowodNr.trimmed());
               !dowod.isEmpty()) {
        plik.LiniaAscii("1");
        plik.LiniaPola(dowod, 11);
    } else {
        plik.LiniaAscii(" ");
        plik.LiniaAscii("           ");
    }
    // The insurance title code, pension flag and disability level go together on one line, 4, 1
    // and 1 wide.
    plik.LiniaPol({{osoba.kodTytUb, 4}, {osoba.emerRent, 1}, {osoba.stNiespr, 1}});
}

int DaneUbezpieczonegoRCA(core::AppContext& ctx, PlikKEDU& plik, const DaneOsobKEDU::Osoba& osoba,
                          std::span<const core::WierszPlac> wiersze, const KolumnyKEDU& k)
{
    QString nazwisko, imie;
    IdentyfikacjaUbezpieczonego(plik, osoba, wiersze.front().tekst(k.naz, nazwisko),
                                wiersze.front().tekst(k.imie, imie));
    // A blank line, then the two position numbers, 3 digits each; Liczba stops the run for a
    // negative value or one above 999.
    plik.LiniaAscii(" ");
    plik.LiniaLiczb({{osoba.etat, 3}, {osoba.etat2, 3}});

    const payroll::Skladniki& sk = ctx.skladniki;
    const config::Stale& st = ctx.stale;
    Currency zus, zdr, feprc, frprc, fcprc, ubzdr, feprd, frprd, fwprd, ppe, rodz, piel, wych;
    std::int64_t ileRodz = 0, ilePiel = 0, dni = 0;
    for (const core::WierszPlac& w : wiersze) {
        // Only active components count. The social base takes those flagged ZusSp, the health base
        // those flagged UbzdrSp, and the three benefit sums take the components whose numbers the
        // settings name, whatever their flags.
        for (int i = 1; i <= 30; ++i) {
            if (!sk.AktSp[std::size_t(i)])
                continue;
            const Currency a = w.kwota(k.sp[std::size_t(i)]);
            if (sk.ZusSp[std::size_t(i)])
                zus = zus + a;
            if (sk.UbzdrSp[std::size_t(i)])
                zdr = zdr + a;
            if (i == st.NrSklZasRodz)
                rodz = rodz + a;
            if (i == st.NrSklZasWych)
                wych = wych + a;
            if (i == st.NrSklZasPiel)
                piel = piel + a;
        }
        for (int j = 1; j <= 15; ++j) {
            if (!sk.AktSm[std::size_t(j)])
                continue;
            const Currency a = w.kwota(k.sm[std::size_t(j)]);
            if (sk.ZusSm[std::size_t(j)])
                zus = zus - a;
            if (sk.UbzdrSm[std::size_t(j)])
                zdr = zdr - a;
        }
        // The insured's three social contributions are kept separately because they are also taken
        // off the health base below.
        const Currency e = w.kwota(k.feprc), r = w.kwota(k.frprc), c = w.kwota(k.fcprc);
        feprc = feprc + e;
        frprc = frprc + r;
        fcprc = fcprc + c;
        ubzdr = ubzdr + w.kwota(k.ubzdr);
        feprd = feprd + w.kwota(k.feprd);
        frprd = frprd + w.kwota(k.frprd);
        fwprd = fwprd + w.kwota(k.fwprd);
        // Health base example: 5000.00 of flagged components, less 488.00, 75.00 and 122.50 in
        // contributions, leaves 4314.50.
        zdr = zdr - e - r - c;
        // The PPE field is PPE less zus_ppe, summed over all rows.
        ppe = ppe + w.kwota(k.ppe) - w.kwota(k.zusPpe);
        ileRodz += w.liczba(k.ilZRodz);
        ilePiel += w.liczba(k.ilZPiel);
        // The day count is returned to the caller and is not written here; RNA writes it.
        dni += w.liczba(k.dnRo) + w.liczba(k.dnSo) + w.liczba(k.dnNi) + w.liczba(k.dniUwyp) + w.liczba(k.dnUok)
               + w.liczba(k.dnUopdzi);
    }

    const auto K = [&](Currency a, int w) { plik.LiniaKwoty(a, w); };
    // The same social base fills two consecutive 8-wide fields.
    K(zus, 8);
    K(zus, 8);
    K(zdr, 8);
    for (Currency a : {feprc, frprc, fcprc, ubzdr, feprd, frprd, fwprd, ppe})
        K(a, 7);
    // The total of the seven contributions leaves PPE out.
    K(feprc + frprc + fcprc + ubzdr + feprd + frprd + fwprd, 8);
    plik.LiniaLiczb({{ileRodz, 2}});
    K(rodz, 7);
    K(wych, 7);
    plik.LiniaLiczb({{ilePiel, 2}});
    K(piel, 7);
    K(rodz + wych + piel, 8);
    // The summed day count is narrowed to int for RNA's two-digit field.
    return int(dni);
}

void DokumentRCA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r)
{
    // RCA's identification lines are "00001", nine zeros and nine blanks; all listed persons are
    // included, with position data.
    Raport(ctx, plik, r, QStringLiteral("RCA"), {QStringLiteral("00001"), QString(9, u'0'), QString(9, u' ')}, false,
           KolumnyRCA(ctx.skladniki), true,
           [&](int, const DaneOsobKEDU::Osoba& osoba, Wiersze wiersze, const KolumnyKEDU& k) {
               plik.Blok(QStringLiteral("DDORCA"));
               DaneUbezpieczonegoRCA(ctx, plik, osoba, wiersze, k);
               Zakonczenie(plik);
           });
}

void DokumentRNA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r)
{
    core::KolumnyMiesiaca kolumny = KolumnyRCA(ctx.skladniki);
    DodajOkresy(kolumny, ctx.skladniki);
    // RNA uses the same lines as RCA but with 10-wide fields, and adds each component's period
    // columns.
    Raport(ctx, plik, r, QStringLiteral("RNA"), {QStringLiteral("00001"), QString(10, u'0'), QString(10, u' ')}, false,
           kolumny, true, [&](int prc, const DaneOsobKEDU::Osoba& osoba, Wiersze wiersze, const KolumnyKEDU& k) {
               plik.Blok(QStringLiteral("DDORNA"));
               const int dni = DaneUbezpieczonegoRCA(ctx, plik, osoba, wiersze, k);
               // Days from the month rows and the person's working days are each written as two
               // digits, so any value above 99 stops the run.
               plik.Linia(plik.Liczba(dni, 2));
               plik.Linia(plik.Liczba(core::DniRobocze(*ctx.dataEnv, ctx.stale, r.mies, r.rok, prc, r.dniOgolne), 2));
               const payroll::Skladniki& sk = ctx.skladniki;
               int wpisy = 0;
               Currency suma;
               for (const core::WierszPlac& w : wiersze) {
                   // At most ten entries are written across all rows of the person. Components
                   // with a zero amount are skipped, and each entry is its code, its two dates and
                   // its amount.
                   for (int i = 1; i <= 30 && wpisy < 10; ++i) {
                       if (!sk.AktSp[std::size_t(i)])
                           continue;
                       const Currency a = w.kwota(k.sp[std::size_t(i)]);
                       if (a == Currency())
                           continue;
                       plik.Linia(PoleKEDU(sk.KodZusSp[std::size_t(i)], 2));
                       plik.Linia(DataKEDU(w.data(k.sod[std::size_t(i)])));
                       plik.Linia(DataKEDU(w.data(k.sdo[std::size_t(i)])));
                       plik.Linia(plik.Kwota(a, 8));
                       suma = suma + a;
                       ++wpisy;
                   }
               }
               // The list is padded to exactly ten entries with blank ones. For example, 3 written
               // entries leave 7 blank entries, each a 2-blank line and three 8-blank lines.
               for (; wpisy < 10; ++wpisy) {
                   plik.Linia(QStringLiteral("  "));
                   for (int k = 0; k < 3; ++k)
                       plik.Linia(QString(8, QLatin1Char(' ')));
               }
               // The total covers only the entries actually written, so amounts beyond the tenth
               // are left out.
               plik.Linia(plik.Kwota(suma, 9));
               Zakonczenie(plik);
           });
}

void DokumentRZA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r)
{
    // The contracts of mandate paid in the period, read once: per person, in key order.
    std::map<int, std::vector<std::array<Currency, 2>>> umowy;
    // Contracts are read only when both bounds are valid. Each contract gives gross less the three
    // insured contributions, paired with its health contribution, kept in UZLID order.
    if (r.umowyOd.isValid() && r.umowyDo.isValid())
        for (const auto& w : ctx.db().query(
                 QStringLiteral("SELECT prc_id, Brutto, Feprc, Frprc, FcPrc, Ubzdr FROM UZL WHERE ")
                     + db::storedDay(QStringLiteral("DATA_WYP")) + QStringLiteral(" BETWEEN ? AND ? ORDER BY UZLID"),
                 {r.umowyOd, r.umowyDo}))
            umowy[int(w[0].toInt())].push_back(
                {w[1].toMoney() - w[2].toMoney() - w[3].toMoney() - w[4].toMoney(), w[5].toMoney()});
    const QString zera8 = QString(8, u'0');
    core::KolumnyMiesiaca kolumny;
    kolumny.pla = {"Naz", "Imie", "Brutto"};
    kolumny.plb = {"Feprc", "Frprc", "FcPrc", "Ubzdr"};
    // RZA's lines are "0001" and two 8-zero fields. Only persons whose record names RZA are
    // included, and no position data is read.
    Raport(ctx, plik, r, QStringLiteral("RZA"), {QStringLiteral("0001"), zera8, zera8}, true, kolumny, false,
           [&](int prc, const DaneOsobKEDU::Osoba& osoba, Wiersze wiersze, const KolumnyKEDU& k) {
               plik.Blok(QStringLiteral("DDORZA"));
               IdentyfikacjaUbezpieczonego(plik, osoba, wiersze.front().tekst(k.naz), wiersze.front().tekst(k.imie));
               Currency podstawa, skladka;
               for (const core::WierszPlac& w : wiersze) {
                   // Gross less the insured's contributions, as it comes out (as for contracts).
                   podstawa = podstawa + w.kwota(k.brutto) - w.kwota(k.feprc) - w.kwota(k.frprc) - w.kwota(k.fcprc);
                   skladka = skladka + w.kwota(k.ubzdr);
               }
               // Contracts add to the payroll sums only for a person who has payroll rows; someone
               // with contracts but no rows for the month gets no block.
               if (const auto it = umowy.find(prc); it != umowy.end())
                   for (const auto& u : it->second) {
                       podstawa = podstawa + u[0];
                       skladka = skladka + u[1];
                   }
               plik.Linia(plik.Kwota(podstawa, 8));
               plik.Linia(plik.Kwota(skladka, 7));
               Zakonczenie(plik);
           });
}

void DokumentRSA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r)
{
    // The sick leaves' disease codes by (employee, first day, last day), read once.
    std::map<std::tuple<int, QDate, QDate>, QString> choroby;
    // The key is the exact period, so a disease code is found only when the sick leave's dates
    // match the component's dates exactly.
    for (const auto& w : ctx.db().query(QStringLiteral("SELECT PRC_ID, DATA, DATA_DO, kodchor FROM ZW")))
        choroby[{int(w[0].toInt()), w[1].toDate(), w[2].toDate()}] = w[3].toText();
    const payroll::Skladniki& sk = ctx.skladniki;
    const QString zera8 = QString(8, u'0');
    core::KolumnyMiesiaca kolumny;
    kolumny.pla = {"Naz", "Imie", "il_z_por", "il_z_pog", "il_s_pogch", "il_s_reh", "il_z_rehch"};
    DodajOkresy(kolumny, sk);
    Raport(ctx, plik, r, QStringLiteral("RSA"), {QStringLiteral("001"), zera8, zera8}, true, kolumny, false,
           [&](int prc, const DaneOsobKEDU::Osoba& osoba, Wiersze wiersze, const KolumnyKEDU& k) {
               // One DDORSA block is written per row and per component that has a benefit code, is
               // active, has a non-zero amount and has both dates valid; each block repeats the
               // identification with that row's name.
               int bloki = 0;
               for (const core::WierszPlac& w : wiersze) {
                   for (int i = 1; i <= 30; ++i) {
                       const QString& kod = sk.KodSwPrzSp[std::size_t(i)];
                       if (kod.isEmpty() || !sk.AktSp[std::size_t(i)])
                           continue;
                       const Currency a = w.kwota(k.sp[std::size_t(i)]);
                       const QDate od = w.data(k.sod[std::size_t(i)]);
                       const QDate doDnia = w.data(k.sdo[std::size_t(i)]);
                       if (a == Currency() || !od.isValid() || !doDnia.isValid())
                           continue;
                       plik.Blok(QStringLiteral("DDORSA"));
                       IdentyfikacjaUbezpieczonego(plik, osoba, w.tekst(k.naz), w.tekst(k.imie));
                       plik.Linia(PoleKEDU(kod, 3));
                       // Only day and month are written, two digits each, with no year.
                       plik.Linia(conv::formatInt(od.day(), 2) + conv::formatInt(od.month(), 2));
                       plik.Linia(conv::formatInt(doDnia.day(), 2) + conv::formatInt(doDnia.month(), 2));
                       // The counts of the row: births, funerals (also from accidents at work),
                       // rehabilitation (also from accidents at work), as the month table names them.
                       std::int64_t ile = -1;
                       static const QStringList dniowe = {"111", "112", "121", "122", "130", "140", "151",
                                                          "152", "212", "220", "311", "312", "313", "314",
                                                          "331", "332", "333", "334", "350"};
                       // Listed codes count inclusive days, so 3 March to 7 March gives 4 + 1 = 5.
                       // Other known codes take counts from the month columns, and an unknown code
                       // writes "00"; an end before the start gives a negative count, which also
                       // writes "00".
                       if (dniowe.contains(kod))
                           ile = od.daysTo(doDnia) + 1;
                       else if (kod == QLatin1String("211"))
                           ile = w.liczba(k.ilZPor);
                       else if (kod == QLatin1String("213"))
                           ile = w.liczba(k.ilZPog) + w.liczba(k.ilSPogch);
                       else if (kod == QLatin1String("321"))
                           ile = w.liczba(k.ilSReh);
                       else if (kod == QLatin1String("322"))
                           ile = w.liczba(k.ilZRehch);
                       plik.Linia(ile < 0 ? QStringLiteral("00") : plik.Liczba(ile, 2));
                       const auto ch = choroby.find({prc, od, doDnia});
                       plik.Linia(PoleKEDU(ch != choroby.end() ? ch->second : QString(), 3));
                       plik.Linia(plik.Kwota(a, 7));
                       Zakonczenie(plik);
                       ++bloki;
                   }
               }
               // The warning is given per person without a block; the document is still written.
               if (bloki == 0)
                   ctx.dlg().warn(QStringLiteral("Uwaga! Nie wprowadzono żadnej osoby do formularza RSA! Sprawdź czy "
                                                 "przy odpowiednich składnikach płac określono kod świadczenia "
                                                 "przerwy."));
           });
}

} // namespace zus
