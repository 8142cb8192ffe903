// The family members' documents ZCNA (members with their own address) and ZCZA (members at
// the insured person's address).
#include "core/NowyRekord.h"
#include "zus/PolaKEDU.h"
#include "zus/kedu/ZgloszeniaBloki.h"
#include "zus/kedu/ZgloszeniaKEDU.h"

namespace zus {

using namespace zgloszenia;

namespace {

// One member block: the action, the member's identification and ties, then (ZCNA) his
// address, and three blank fields.
void BlokCzlonka(PlikKEDU& plik, const QString& tag, const QString& akcja, const Wiersz& r, bool adres)
{
    // Reads a text field of the member's RODZINA row.
    const auto t = [&](const char* pole) { return r.T(QString::fromLatin1(pole)); };
    plik.Blok(tag);
    // The action comes from the column named by the lowercased document type ("zcna" or "zcza"),
    // written as a one-character number.
    plik.Linia(plik.Liczba(r.N(akcja), 1));
    plik.Linia(DataKEDU(r.D(QStringLiteral("d_ub_zdr"))));
    plik.Linia(PoleKEDU(t("pesel"), 11));
    plik.Linia(PoleKEDU(TylkoCyfry(t("Nip")), 10));
    plik.Linia(QStringLiteral("1"));
    // Series and number are trimmed and joined, the same as in the identification blocks.
    plik.Linia(PoleKEDU(t("dowod_ser").trimmed() + t("dowod_nr").trimmed(), 9));
    plik.Linia(PoleKEDU(t("Naz"), 31));
    plik.Linia(PoleKEDU(t("Imie"), 22));
    plik.Linia(DataKEDU(r.D(QStringLiteral("data_ur"))));
    plik.Linia(PoleKEDU(t("kod_pokr"), 2));
    plik.Linia(FlagaX(t("wyl_utrz")));
    plik.Linia(FlagaX(t("wsp_gosp")));
    plik.Linia(PoleKEDU(t("st_niespr"), 1));
    // Only ZCNA writes these eight address lines, so a DOCRA block is longer than a DOCRBA block.
    if (adres) {
        plik.Linia(PoleKEDU(TylkoCyfry(t("Kod")), 5));
        plik.Linia(PoleKEDU(t("miasto"), 26));
        plik.Linia(PoleKEDU(t("gm_dz"), 26));
        plik.Linia(PoleKEDU(t("ulica"), 30));
        plik.Linia(PoleKEDU(t("nr_domu"), 7));
        plik.Linia(PoleKEDU(t("nr_miesz"), 7));
        // The member's telephone and fax as typed.
        plik.Linia(PoleKEDU(t("telefon"), 12));
        plik.Linia(PoleKEDU(t("faks"), 12));
    }
    plik.Linia(Spacje(16));
    plik.Linia(Spacje(16));
    plik.Linia(Spacje(2));
    plik.KoniecBloku();
}

void DokumentRodziny(PlikKEDU& plik, db::Database& db, int prcId, const std::vector<int>& rodziny, const QString& typ,
                     bool adres)
{
    Ubezpieczony u;
    // A missing PRACDP, PRACPR or PRACZUS row returns before Pracownik, and no document is
    // started.
    if (!u.Wczytaj(db, prcId))
        return;
    plik.Pracownik(prcId);
    plik.DokumentKEDU(typ, [&] {
        BlokDOZCBA(plik);
        plik.BlokDIPL();
        BlokDAU(plik, u.dp);
        // Serves as the column name read by BlokCzlonka for each member's action.
        const QString akcja = typ.toLower();
        for (int rodId : rodziny) {
            Wiersz r;
            // The key pairs the employee with the member, so a ROD_ID belonging to another
            // employee finds no row.
            const auto czlonek =
                core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}, {QStringLiteral("ROD_ID"), rodId}});
            // A member that is not found leaves no block. The document is still written with DAU
            // and OPL1 even when no member is found.
            if (r.Wczytaj(db, QStringLiteral("RODZINA"), czlonek.warunek, czlonek.wartosci))
                BlokCzlonka(plik, adres ? QStringLiteral("DOCRA") : QStringLiteral("DOCRBA"), akcja, r, adres);
        }
        BlokOPL1(plik);
    });
}

} // namespace

void DokumentZCNA(PlikKEDU& plik, db::Database& db, int prcId, const std::vector<int>& rodziny)
{
    // ZCNA writes DOCRA blocks that include the member's own address.
    DokumentRodziny(plik, db, prcId, rodziny, QStringLiteral("ZCNA"), true);
}

void DokumentZCZA(PlikKEDU& plik, db::Database& db, int prcId, const std::vector<int>& rodziny)
{
    // ZCZA writes DOCRBA blocks without an address.
    DokumentRodziny(plik, db, prcId, rodziny, QStringLiteral("ZCZA"), false);
}

} // namespace zus
