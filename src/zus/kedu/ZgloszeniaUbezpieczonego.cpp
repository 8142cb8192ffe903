// The insured person's documents ZUA, ZZA, ZIUA and ZWUA.
#include "common/PolishText.h"
#include "zus/PolaKEDU.h"
#include "zus/kedu/ZgloszeniaBloki.h"
#include "zus/kedu/ZgloszeniaKEDU.h"

#include <algorithm>
#include <functional>
#include <array>
#include <utility>

namespace zus {

using namespace zgloszenia;

namespace {

// A text field of the row, fitted to the width.
QString Pole(const Wiersz& w, const char* pole, int szerokosc)
{
    return PoleKEDU(w.T(QString::fromLatin1(pole)), szerokosc);
}

QString Data(const Wiersz& w, const char* pole) { return DataKEDU(w.D(QString::fromLatin1(pole))); }

// Both dates of the row go to OkresKEDU, which writes them as one line.
QString Okres(const Wiersz& w, const char* od, const char* doDnia)
{
    return OkresKEDU(w.D(QString::fromLatin1(od)), w.D(QString::fromLatin1(doDnia)));
}

// The insurance title line: title code (4), pension right (1), degree of disability (1).
QString TytulUbezpieczenia(const Wiersz& zus, const char* kod, const char* emer, const char* niespr)
{
    // The same layout serves WNOU, where the columns come from k_k_tyt_ub, k_em_rent and
    // kst_niespr.
    return Pole(zus, kod, 4) + Pole(zus, emer, 1) + Pole(zus, niespr, 1);
}

void BlokDEOZ(PlikKEDU& plik, const Ubezpieczony& u)
{
    // The plec text is upper-cased before its first character is taken, so "m" gives "M" and an
    // empty value stays empty.
    Linie(plik, QStringLiteral("DEOZ"),
          {Pole(u.dp, "imie_2", 22), Pole(u.dp, "naz_rod", 31), Pole(u.dp, "obywatel", 22),
           PoleKEDU(conv::plUpper(u.dp.T(QStringLiteral("plec"))).left(1), 1), Spacje(1), Spacje(1)});
}

void BlokDOWP(PlikKEDU& plik, const Ubezpieczony& u)
{
    plik.Blok(QStringLiteral("DOWP"));
    // Working time as "000" twice: a part that does not fit three digits stops the run.
    const QString etat = plik.Liczba(u.pr.N(QStringLiteral("etat")), 3);
    const QString etat2 = plik.Liczba(u.pr.N(QStringLiteral("etat2")), 3);
    // Both parts go into one line with no separator.
    plik.Linia(etat + etat2);
    plik.Linia(Data(u.zus, "pocz_ub_sp"));
    // Each of the four flags becomes its own line, in this order.
    for (const char* f : {"podlega_fe", "podlega_fr", "podlega_fc", "podlega_fw"})
        plik.Linia(ZnakX(u.zus.T(QString::fromLatin1(f))));
    plik.KoniecBloku();
}

void BlokIODZ(PlikKEDU& plik, const Ubezpieczony& u)
{
    // The record keeps the education level counted from 1 (0: none), the code table counts
    // it from 0.
    const std::int64_t wyksz = u.pr.N(QStringLiteral("wyksz"));
    Linie(plik, QStringLiteral("IODZ"),
          {Pole(u.zus, "kod_pokr", 2), ZnakX(u.zus.T(QStringLiteral("wsp_gosp"))), Pole(u.zus, "st_niezdpr", 2),
           Okres(u.zus, "niezdpr_od", "niezdpr_do"), Pole(u.pr, "kod_zawodu", 7), Spacje(6), Spacje(16),
           KodWyksztalcenia(int(std::clamp<std::int64_t>(wyksz, 0, 100)) - 1), Spacje(9), Spacje(16)});
}

void BlokDOKC(PlikKEDU& plik, const Ubezpieczony& u)
{
    // The raw code is used both in the code field and for the name lookup, so an unknown code
    // gives a blank name after a filled code.
    const QString kod = u.zus.T(QStringLiteral("kod_k_ch"));
    Linie(plik, QStringLiteral("DOKC"),
          {PoleKEDU(kod, 3), PoleKEDU(NazwaKasyChorych(kod), 23), Data(u.zus, "dat_k_ch")});
}

// The registered (AZMO) and residence (ADZA) addresses: fields named with the suffix.
void BlokAdresu(PlikKEDU& plik, const QString& tag, const Wiersz& dp, const QString& s)
{
    // The suffix is appended to every column name: "" reads "Kod", while "_m" reads "Kod_m".
    const auto t = [&](const char* pole) { return dp.T(QString::fromLatin1(pole) + s); };
    // Here the telephone and fax keep only their digits, unlike the member blocks of ZCNA.
    Linie(plik, tag,
          {PoleKEDU(TylkoCyfry(t("Kod")), 5), PoleKEDU(t("miasto"), 26), PoleKEDU(t("gm_dz"), 26),
           PoleKEDU(t("ulica"), 30), PoleKEDU(t("nr_domu"), 7), PoleKEDU(t("nr_miesz"), 7),
           PoleKEDU(TylkoCyfry(t("telefon")), 12), PoleKEDU(TylkoCyfry(t("faks")), 12)});
}

void BlokADKB(PlikKEDU& plik, const Wiersz& dp)
{
    // ADKB reads the "_k" columns, and this is the only address block with the post-office field
    // and the e-mail.
    Linie(plik, QStringLiteral("ADKB"),
          {PoleKEDU(TylkoCyfry(dp.T(QStringLiteral("kod_k"))), 5), Pole(dp, "miasto_k", 26), Pole(dp, "ulica_k", 30),
           Pole(dp, "nr_domu_k", 7), Pole(dp, "nr_miesz_k", 7), Pole(dp, "skr_pocz", 5),
           PoleKEDU(TylkoCyfry(dp.T(QStringLiteral("telefon_k"))), 12),
           PoleKEDU(TylkoCyfry(dp.T(QStringLiteral("faks_k"))), 12), Pole(dp, "e_mail", 30)});
}

// The blocks ZUA and ZZA share after their document data and title.
void BlokiAdresowe(PlikKEDU& plik, const Ubezpieczony& u)
{
    // The closing blocks are in a fixed order, and OPL1 always comes last.
    BlokDOKC(plik, u);
    BlokAdresu(plik, QStringLiteral("AZMO"), u.dp, QString());
    BlokAdresu(plik, QStringLiteral("ADZA"), u.dp, QStringLiteral("_m"));
    BlokADKB(plik, u.dp);
    BlokOPL1(plik);
}

void BlokDOOU(PlikKEDU& plik, const Ubezpieczony& u)
{
    Linie(plik, QStringLiteral("DOOU"), {Data(u.zus, "pocz_ub_zd")});
}

void BlokDODU(PlikKEDU& plik) { Linie(plik, QStringLiteral("DODU"), {Spacje(8), Spacje(9)}); }

// The document `typ` of the employee read by his number, when his option for it is one of
// the codes 1 to `ostatniKod`; otherwise nothing.
void DokumentOsoby(PlikKEDU& plik, db::Database& db, int prcId, const QString& typ, const char* opcja, int ostatniKod,
                   const std::function<void(const Ubezpieczony&, std::int64_t kod)>& bloki)
{
    Ubezpieczony u;
    if (!u.Wczytaj(db, prcId))
        return;
    // The option is a PRACZUS column. For example, oi_zza 4 against ostatniKod 3 writes nothing.
    const std::int64_t kod = u.zus.N(QString::fromLatin1(opcja));
    if (kod < 1 || kod > ostatniKod)
        return;
    // Pracownik is set only after both checks pass, so a skipped person leaves nothing in the
    // file.
    plik.Pracownik(prcId);
    // The blocks receive the rows and the code already read, so the document makes no further
    // reads.
    plik.DokumentKEDU(typ, [&] { bloki(u, kod); });
}

} // namespace

QString NazwaKasyChorych(const QString& kod)
{
    static const std::array<std::pair<const char*, const char*>, 17> kasy = {{
        {"01R", "DOLNOŚLĄSKA RKCH"},
        {"02R", "KUJAWSKO-POMORSKA RKCH"},
        {"03R", "LUBELSKA RKCH"},
        {"04R", "LUBUSKA RKCH"},
        {"05R", "ŁÓDZKA RKCH"},
        {"06R", "MAŁOPOLSKA RKCH"},
        {"07R", "MAZOWIECKA RKCH"},
        {"08R", "OPOLSKA RKCH"},
        {"09R", "PODKARPACKA RKCH"},
        {"10R", "PODLASKA RKCH"},
        {"11R", "POMORSKA RKCH"},
        {"12R", "ŚLĄSKA RKCH"},
        {"13R", "ŚWIĘTOKRZYSKA RKCH"},
        {"14R", "WARMIŃSKO-MAZURSKA RKCH"},
        {"15R", "WIELKOPOLSKA RKCH"},
        {"16R", "ZACHODNIOPOMORSKA RKCH"},
        {"17B", "BKCH SŁUŻB MUNDUROWYCH"},
    }};
    // The code is upper-cased but not trimmed, and compared with each symbol in turn; a code is
    // found only when it matches a symbol exactly.
    const QString k = conv::plUpper(kod);
    for (const auto& [symbol, nazwa] : kasy)
        if (k == QLatin1String(symbol))
            return QString::fromUtf8(nazwa);
    return {};
}

void DokumentZUA(PlikKEDU& plik, db::Database& db, int prcId)
{
    DokumentOsoby(plik, db, prcId, QStringLiteral("ZUA"), "oi_zua", 4, [&](const Ubezpieczony& u, std::int64_t kod) {
        // Code 1 marks the first line and code 2 the second; codes 3 and 4 give the change codes
        // "1" and "2".
        const QString zmiana = kod == 3 ? QStringLiteral("1") : kod == 4 ? QStringLiteral("2") : Spacje(1);
        Linie(plik, QStringLiteral("DOZUA"), {XGdy(kod == 1), XGdy(kod == 2), zmiana, Spacje(8), Spacje(6)});
        plik.BlokDIPL();
        BlokDAU(plik, u.dp);
        BlokDEOZ(plik, u);
        Linie(plik, QStringLiteral("TYUB"),
              {TytulUbezpieczenia(u.zus, "kod_tyt_ub", "emer_rent", "st_niespr"),
               Okres(u.zus, "niespr_od", "niespr_do")});
        BlokDOWP(plik, u);
        BlokDOOU(plik, u);
        Linie(plik, QStringLiteral("DOBU"), {Spacje(1), Spacje(8), Spacje(1), Spacje(8), Spacje(1), Spacje(8)});
        BlokDODU(plik);
        BlokIODZ(plik, u);
        BlokiAdresowe(plik, u);
    });
}

void DokumentZZA(PlikKEDU& plik, db::Database& db, int prcId)
{
    DokumentOsoby(plik, db, prcId, QStringLiteral("ZZA"), "oi_zza", 3, [&](const Ubezpieczony& u, std::int64_t kod) {
        // Code 1 marks the X, and codes 2 and 3 give the change codes "1" and "2".
        const QString zmiana = kod == 2 ? QStringLiteral("1") : kod == 3 ? QStringLiteral("2") : Spacje(1);
        Linie(plik, QStringLiteral("DOZZA"), {XGdy(kod == 1), zmiana, Spacje(8), Spacje(6)});
        plik.BlokDIPL();
        BlokDAU(plik, u.dp);
        BlokDEOZ(plik, u);
        // Unlike ZUA's TYUB, TYUBZ has only the title line, with no disability period.
        Linie(plik, QStringLiteral("TYUBZ"), {TytulUbezpieczenia(u.zus, "kod_tyt_ub", "emer_rent", "st_niespr")});
        BlokDOOU(plik, u);
        BlokDODU(plik);
        BlokiAdresowe(plik, u);
    });
}

void DokumentZIUA(PlikKEDU& plik, db::Database& db, int prcId)
{
    DokumentOsoby(plik, db, prcId, QStringLiteral("ZIUA"), "oi_ziua", 2, [&](const Ubezpieczony& u, std::int64_t kod) {
        Linie(plik, QStringLiteral("DOZIUA"),
              {kod == 1 ? QStringLiteral("1") : QStringLiteral("2"), Spacje(8), Spacje(6)});
        plik.BlokDIPL();
        // The identification before the change, then the current one.
        const auto t = [&](const char* pole) { return u.dp.T(QString::fromLatin1(pole)); };
        // The DIOP identification is read from the "s" columns of PRACDP.
        BlokIdentyfikacji(plik, QStringLiteral("DIOP"),
                          {t("spesel"), t("snip"), t("sdowod_ser"), t("sdowod_nr"), t("snaz"), t("simie_1"),
                           u.dp.D(QStringLiteral("sdata_ur"))});
        BlokIdentyfikacji(plik, QStringLiteral("ADIU"),
                          {t("pesel"), t("Nip"), t("dowod_ser"), t("dowod_nr"), t("Naz"), t("Imie_1"),
                           u.dp.D(QStringLiteral("data_ur"))});
        BlokOPL1(plik);
    });
}

void DokumentZWUA(PlikKEDU& plik, db::Database& db, int prcId)
{
    DokumentOsoby(plik, db, prcId, QStringLiteral("ZWUA"), "zus_zwua", 4, [&](const Ubezpieczony& u, std::int64_t kod) {
        Linie(plik, QStringLiteral("DOZWUA"),
              {XGdy(kod == 1), XGdy(kod == 2), XGdy(kod == 3), XGdy(kod == 4), Spacje(8), Spacje(6)});
        plik.BlokDIPL();
        BlokDAU(plik, u.dp);
        plik.Blok(QStringLiteral("WUBD"));
        plik.Linia(TytulUbezpieczenia(u.zus, "kod_tyt_ub", "emer_rent", "st_niespr"));
        // Per insurance (pension, disability pension, sickness, accident, health): the
        // flag, the date and the code.
        for (const char* s : {"e", "r", "c", "w", "z"}) {
            const QString k = QString::fromLatin1(s);
            // For the first insurance the columns are zwua_e, zwua_d_e and zwua_k_e.
            plik.Linia(FlagaX(u.zus.T(QStringLiteral("zwua_") + k)));
            plik.Linia(DataKEDU(u.zus.D(QStringLiteral("zwua_d_") + k)));
            plik.Linia(PoleKEDU(u.zus.T(QStringLiteral("zwua_k_") + k), 3));
        }
        plik.KoniecBloku();
        Linie(plik, QStringLiteral("WNOU"),
              {TytulUbezpieczenia(u.zus, "k_k_tyt_ub", "k_em_rent", "kst_niespr"), Data(u.zus, "dkont_ubsp")});
        BlokOPL1(plik);
    });
}

} // namespace zus
