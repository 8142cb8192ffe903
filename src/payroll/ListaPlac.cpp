#include "payroll/ListaPlac.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "common/PolishText.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "db/Recordset.h"
#include "db/SharedRecordsets.h"
#include "db/Transaction.h"
#include "payroll/MiesiacPlac.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <span>

namespace payroll {
namespace {

const QString PrcId = QStringLiteral("PRC_ID");
const QString Lista = QStringLiteral("LISTA");

// The row of the key in a recordset sorted "PRC_ID, LISTA": the employee's first row found
// by his number, then his rows walked to the first whose symbol is exactly `lista`.
bool naKluczu(db::Recordset& r, const QString& lista, int prcId)
{
    if (!r.isOpen() || !r.locate({db::eq(PrcId, prcId)}))
        return false;
    for (; !r.eof(); r.moveNext()) {
        const db::Value p = r.value(PrcId);
        if (p.isNull() || p.toInt() != prcId)
            break;
        const db::Value l = r.value(Lista);
        if (!l.isNull() && l.toText() == lista)
            return true;
    }
    while (!r.eof())
        r.moveNext();
    return false;
}

// The current rows' key, for the stores: each store checks that all the month recordsets
// it writes stand on the same employee and list.
struct Klucz {
    int prcId = 0;
    QString lista;
};
std::optional<Klucz> kluczWiersza(const db::Recordset& r)
{
    if (!r.isOpen() || !r.onRow() || r.isNull(PrcId) || r.isNull(Lista))
        return std::nullopt;
    return Klucz{int(r.integer(PrcId)), r.text(Lista)};
}
bool tenSamKlucz(const db::Recordset& a, const db::Recordset& b)
{
    const auto ka = kluczWiersza(a);
    const auto kb = kluczWiersza(b);
    return ka && kb && ka->prcId == kb->prcId && ka->lista == kb->lista;
}

// The value of `pole` when the value differs from `nowa`: the row changes only where needed.
bool ustaw(db::Recordset& r, const QString& pole, const db::Value& nowa)
{
    if (r.value(pole) == nowa)
        return false;
    r.setValue(pole, nowa);
    return true;
}

QString kwota(const db::Value& v) { return conv::formatFixed(v.toMoney()); }
QString stawka(const db::Value& v) { return conv::formatFixed(v.toMoney()) + QStringLiteral("%:"); }
QString liczba(const db::Value& v) { return v.isText() ? v.toText() : QString::number(v.toInt()); }

bool bit(std::int64_t maska, int n) { return (maska >> (n - 1)) & 1; }

} // namespace

// ---- the list --------------------------------------------------------------------------

QString TytulListy(int rok, int mies, const QString& symbol, bool zablokowany)
{
    const QString miesiac = conv::formatInt(mies, 2) + QLatin1Char('.') + conv::formatInt(rok, 4);
    QString t = symbol != QLatin1String(" ") ? QStringLiteral("Lista plac (%1) za miesiąc %2").arg(symbol, miesiac)
                                             : QStringLiteral("Lista plac za miesiąc %1").arg(miesiac);
    if (zablokowany)
        t += QStringLiteral(" - MIESIĄC ZABLOKOWANY");
    return t;
}

bool ListaIstnieje(db::Recordset& pla, const QString& symbol)
{
    // A criterion compares texts ignoring letter case: the candidates are checked exactly.
    if (!pla.isOpen() || !pla.exists({db::eq(Lista, symbol)}))
        return false;
    int n = 0;
    return !PozycjeListy(pla, symbol, n).empty();
}

std::vector<PozycjaListy> PozycjeListy(db::Recordset& pla, const QString& symbol, int& ileWierszy)
{
    std::vector<PozycjaListy> out;
    ileWierszy = 0;
    if (!pla.isOpen())
        return out;
    // Walked through and put back on the row it stood on.
    db::Recordset& r = pla;
    const std::optional<db::Bookmark> bm = r.onRow() ? std::optional(r.bookmark()) : std::nullopt;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        ++ileWierszy;
        const QString lista = r.text(Lista);
        if (symbol != QLatin1String(" ") && lista != symbol)
            continue;
        const int prc = int(r.integer(PrcId));
        out.push_back({lista, prc, conv::formatInt(prc, 3), conv::plUpper(r.text(QStringLiteral("NAZ")))});
    }
    if (bm)
        r.setBookmark(*bm);
    return out;
}

StanPrzyciskow PrzyciskiListy(bool pusta, bool zablokowany)
{
    if (pusta)
        return zablokowany ? StanPrzyciskow{true, true, false, false, false, false}
                           : StanPrzyciskow{false, false, true, false, false, false};
    return zablokowany ? StanPrzyciskow{true, true, false, false, true, false}
                       : StanPrzyciskow{true, false, true, true, true, true};
}

std::optional<QString> UstawNaWierszach(db::SharedRecordsets& rs, const QString& lista, int prcId)
{
    const std::pair<db::Recordset*, const char*> tabele[] = {
        {&rs.rsPLA, "PLA"}, {&rs.rsPLB, "PLB"}, {&rs.rsPLS, "PLS"}, {&rs.rsPLD, "PLD"}};
    for (const auto& [r, nazwa] : tabele)
        if (!naKluczu(*r, lista, prcId))
            return QString::fromLatin1(nazwa);
    return std::nullopt;
}

// ---- components ------------------------------------------------------------------------

void UstawBZU(TabeleSkladnikow& t, bool zablokowany, const Skladniki& d, const SkladnikiMiesiaca& m)
{
    for (int n = 1; n <= 30; ++n)
        t.FlagiSP[n] = zablokowany ? std::array<bool, 3>{m.BrSpMies[n], m.ZusSpMies[n], m.UbzdrSpMies[n]}
                                   : std::array<bool, 3>{d.BrSp[n], d.ZusSp[n], d.UbzdrSp[n]};
    for (int n = 1; n <= 15; ++n)
        t.FlagiSM[n] = zablokowany ? std::array<bool, 3>{m.BrSmMies[n], m.ZusSmMies[n], m.UbzdrSmMies[n]}
                                   : std::array<bool, 3>{d.BrSm[n], d.ZusSm[n], d.UbzdrSm[n]};
}

void Pobierz_Akt(TabeleSkladnikow& t, bool zablokowany, const Skladniki& d, const SkladnikiMiesiaca& m,
                 std::int64_t dod, std::int64_t pot)
{
    for (int n = 1; n <= 30; ++n)
        t.AktywneSP[n] = {zablokowany ? m.AktSpMies[n] : d.AktSp[n], bit(dod, n)};
    for (int n = 1; n <= 15; ++n)
        t.AktywneSM[n] = {zablokowany ? m.AktSmMies[n] : d.AktSm[n], bit(pot, n)};
}

QString TekstBZU(const std::array<bool, 3>& f)
{
    return QString(f[0] ? QLatin1Char('B') : QLatin1Char(' ')) + (f[1] ? QLatin1Char('Z') : QLatin1Char(' '))
           + (f[2] ? QLatin1Char('U') : QLatin1Char(' '));
}

std::array<QString, 46> NazwySkladnikow(const TabeleSkladnikow& t, bool zablokowany, const Skladniki& d,
                                        const SkladnikiMiesiaca& m)
{
    std::array<QString, 46> out;
    for (int n = 1; n <= 30; ++n)
        out[n] = zablokowany ? m.NazSpMies[n] : (t.wUzyciuSP(n) ? d.NazSp[n] : QString());
    for (int n = 1; n <= 15; ++n)
        out[30 + n] = zablokowany ? m.NazSmMies[n] : (t.wUzyciuSM(n) ? d.NazSm[n] : QString());
    return out;
}

// ---- the employee panel ----------------------------------------------------------------

DanePracownika CzytajPracownika(db::Database& db, int prcId)
{
    DanePracownika d;
    const auto wiersz = [&](const char* sql) {
        const auto w = db.query(QString::fromLatin1(sql), {prcId});
        return w.empty() ? std::optional<db::Value>() : std::optional<db::Value>(w.front()[0]);
    };
    const auto sk = db.query(QStringLiteral("SELECT dod, pot FROM PRACSK WHERE PRC_ID = ? LIMIT 1"), {prcId});
    const auto pr = wiersz("SELECT czy_konto FROM PRACPR WHERE PRC_ID = ? LIMIT 1");
    const auto inf = wiersz("SELECT inf_opis FROM PRACINF WHERE PRC_ID = ? LIMIT 1");
    const auto dp = wiersz("SELECT PRC_ID FROM PRACDP WHERE PRC_ID = ? LIMIT 1");
    const auto zus = wiersz("SELECT PRC_ID FROM PRACZUS WHERE PRC_ID = ? LIMIT 1");
    if (!sk.empty()) {
        d.dod = sk.front()[0].isNull() ? 0 : sk.front()[0].toInt();
        d.pot = sk.front()[1].isNull() ? 0 : sk.front()[1].toInt();
    }
    if (pr)
        d.czyKonto = pr->toText();
    if (inf)
        d.opis = inf->toText();
    d.wKadrach = !sk.empty() && pr && inf && dp && zus;
    return d;
}

QString KomunikatUsunietego(int prcId, const QString& imie, const QString& nazwisko)
{
    return QStringLiteral("Uwaga. Pracownik o numerze ") + QString::number(prcId) + QLatin1Char(' ') + imie
           + QLatin1Char(' ') + nazwisko
           + QStringLiteral(" został usunięty z kadr. Próba liczenia płac może okazać się niemożliwa z zawieszeniem "
                            "programu łącznie. Usuń pracownika z miesięcznej listy płac.");
}

namespace {

// The boxes of page "Wyliczenia" with one column each: control, table (0 PLA, 1 PLB), column.
struct PoleWyliczen {
    const char* pole;
    int tabela;
    const char* kolumna;
};
constexpr PoleWyliczen KwotyWyliczen[] = {
    {"txtSrbrL4", 0, "SR_BR_ZUS"},  {"txtSrdnurl", 1, "SR_BR_URL"},
    {"txtKwotaBr", 0, "BRUTTO"},    {"txtKosztyUz", 0, "KUP"},
    {"txtUlgaPod", 0, "PPD"},       {"txtKwotaNetto", 0, "NETTO"},
    {"txtPodatek19", 0, "PODATEK"}, {"txtDoWyplaty", 0, "DO_WYPLATY"},
    {"txtPotrPPE", 1, "PPE"},       {"txtPPEosk", 1, "ZUS_PPE"},
    {"txtFP", 0, "SKL_FP"},         {"txtFGSP", 0, "SKL_FGSP"},
    {"txtFEPD", 1, "FEPRD"},        {"txtFEPC", 1, "FEPRC"},
    {"txtFRPD", 1, "FRPRD"},        {"txtFRPC", 1, "FRPRC"},
    {"txtFC", 1, "FCPRC"},          {"txtFW", 1, "FWPRD"},
    {"txtUZPO", 1, "UBZDR"},        {"txtUZNA", 1, "UBZDR_NAL"},
};
constexpr PoleWyliczen StawkiWyliczen[] = {
    {"labFP", 0, "ST_SKL_FP"},   {"labFGSP", 0, "ST_SKLFGSP"}, {"labFEPD", 1, "WSK_FEPRD"}, {"labFEPC", 1, "WSK_FEPRC"},
    {"labFRPD", 1, "WSK_FRPRD"}, {"labFRPC", 1, "WSK_FRPRC"},  {"labFC", 1, "WSK_FCPRC"},   {"labFW", 1, "WSK_FWPRD"},
    {"labUZPO", 1, "WSK_UBZDR"}, {"labUZNA", 1, "WSK_UBZDR"},
};
// Page "Czas pracy".
constexpr PoleWyliczen PolaCzasu[] = {
    {"txtDnirob", 0, "DN_RO"},       {"txtSoboty", 0, "DN_SO"},       {"txtNiedziele", 0, "DN_NI"},
    {"txtInnewolne", 0, "DN_INN"},   {"txtCzasnaurl", 0, "DN_URL"},   {"txtWypocz", 1, "DNI_UWYP"},
    {"txtOkol", 1, "DN_UOK"},        {"txtBezpl", 1, "DN_UBEZPL"},    {"txtWychow", 1, "DN_UWYCH"},
    {"txtOpiekand", 1, "DN_UOPDZI"}, {"txtInnyurl", 1, "DN_UINNY"},   {"txtInnaprzer", 1, "DN_PRZERWY"},
    {"txtCzasnl4", 0, "DN_ZAS"},     {"txtSwrech", 0, "IL_S_REH"},    {"txtZasrodz", 0, "IL_Z_RODZ"},
    {"txtZaspor", 0, "IL_Z_POR"},    {"txtZaspiel", 0, "IL_Z_PIEL"},  {"txtZaspogrz", 0, "IL_Z_POG"},
    {"txtZaswych", 0, "IL_Z_WYCH"},  {"txtSwrech2", 0, "IL_Z_REHCH"}, {"txtZaspogrz2", 0, "IL_S_POGCH"},
};

QHash<QString, QString> utworzPusty()
{
    QHash<QString, QString> p;
    const QString zero = QStringLiteral("0");
    for (const char* n : {"txtImie", "txtNazwisko"})
        p.insert(QString::fromLatin1(n), QString());
    for (const char* n : {"txtDniL4pr", "txtDniL4ZUS", "txtBruttoSkl", "txtDodPotr", "txtPrzelewem", "txtPaczkaMCS"})
        p.insert(QString::fromLatin1(n), zero);
    p.insert(QStringLiteral("txtWyslaneMCS"), QStringLiteral("N"));
    for (const PoleWyliczen& k : KwotyWyliczen)
        p.insert(QString::fromLatin1(k.pole), zero);
    for (const PoleWyliczen& k : StawkiWyliczen)
        p.insert(QString::fromLatin1(k.pole), QStringLiteral("0%:"));
    for (const PoleWyliczen& k : PolaCzasu)
        p.insert(QString::fromLatin1(k.pole), zero);
    for (int n = 1; n <= 30; ++n) {
        p.insert(QStringLiteral("txtPlus_%1").arg(n), zero);
        p.insert(QStringLiteral("txtKwota_%1").arg(n), zero);
        p.insert(QStringLiteral("txtDataPocz_%1").arg(n), QString());
        p.insert(QStringLiteral("txtDataKonc_%1").arg(n), QString());
        p.insert(QStringLiteral("BZU_%1").arg(n), QString());
    }
    for (int n = 1; n <= 15; ++n) {
        p.insert(QStringLiteral("txtMinus_%1").arg(n), zero);
        p.insert(QStringLiteral("BZUM_%1").arg(n), QString());
    }
    return p;
}

} // namespace

QString PoleKolumny(const QString& tabela, const QString& kolumna)
{
    const QString t = tabela.left(3).toUpper();
    const QString k = kolumna.toUpper();
    const int nr = t == QLatin1String("PLA") ? 0 : t == QLatin1String("PLB") ? 1 : -1;
    // a box first; a rate by its label (UBZDR's first, "UZ pobrane")
    for (const std::span<const PoleWyliczen> pola :
         {std::span<const PoleWyliczen>(KwotyWyliczen), std::span<const PoleWyliczen>(PolaCzasu),
          std::span<const PoleWyliczen>(StawkiWyliczen)})
        for (const PoleWyliczen& p : pola)
            if (p.tabela == nr && k == QLatin1String(p.kolumna))
                return QString::fromLatin1(p.pole);
    static const std::pair<const char*, const char*> inne[] = {
        {"PLA:IMIE", "txtImie"},           {"PLA:NAZ", "txtNazwisko"},        {"PLA:DNI_L4_PR", "txtDniL4pr"},
        {"PLA:DNI_L4_ZUS", "txtDniL4ZUS"}, {"PLA:PRZELEWEM", "txtPrzelewem"}, {"PLA:ST_PD", "labPodatek"},
        {"PLB:PACZKA", "txtPaczkaMCS"},    {"PLB:WYS_MCS", "txtWyslaneMCS"},
    };
    for (const auto& [klucz, pole] : inne)
        if (t + QLatin1Char(':') + k == QLatin1String(klucz))
            return QString::fromLatin1(pole);
    // the components and their periods, by number
    static const QRegularExpression wzor(QStringLiteral("^(SP|SM|SOD|SDO)_(\\d+)$"));
    const QRegularExpressionMatch m = wzor.match(k);
    if (!m.hasMatch())
        return QString();
    const int n = m.captured(2).toInt();
    const QString rodzaj = m.captured(1);
    if (t == QLatin1String("PLS") && rodzaj == QLatin1String("SP") && n >= 1 && n <= 30)
        return QStringLiteral("txtPlus_%1").arg(n);
    if (t == QLatin1String("PLS") && rodzaj == QLatin1String("SM") && n >= 1 && n <= 15)
        return QStringLiteral("txtMinus_%1").arg(n);
    if (t == QLatin1String("PLD") && rodzaj == QLatin1String("SOD") && n >= 1 && n <= 30)
        return QStringLiteral("txtDataPocz_%1").arg(n);
    if (t == QLatin1String("PLD") && rodzaj == QLatin1String("SDO") && n >= 1 && n <= 30)
        return QStringLiteral("txtDataKonc_%1").arg(n);
    return QString();
}

QString EtykietaPodatku(const db::Value& stawka)
{
    return QStringLiteral("Podatek ") + liczba(stawka) + QLatin1Char('%');
}

const QHash<QString, QString>& PanelPusty()
{
    static const QHash<QString, QString> p = utworzPusty();
    return p;
}

PanelPracownika Wypisz_daneP(const db::SharedRecordsets& rs, const TabeleSkladnikow& t, bool pokazPrzelewy,
                             bool zablokowany)
{
    PanelPracownika p;
    const db::Recordset* tab[] = {&rs.rsPLA, &rs.rsPLB};
    const auto wart = [&](int tabela, const char* kolumna) { return tab[tabela]->value(QString::fromLatin1(kolumna)); };
    const auto pokaz = [&](const char* pole, const db::Value& v, QString (*format)(const db::Value&)) {
        if (!v.isNull())
            p.teksty.insert(QString::fromLatin1(pole), format(v));
    };
    const auto tekst = [](const db::Value& v) { return v.toText(); };

    pokaz("txtImie", wart(0, "IMIE"), tekst);
    pokaz("txtNazwisko", wart(0, "NAZ"), tekst);
    pokaz("txtDniL4pr", wart(0, "DNI_L4_PR"), liczba);
    pokaz("txtDniL4ZUS", wart(0, "DNI_L4_ZUS"), liczba);
    for (const PoleWyliczen& k : KwotyWyliczen)
        pokaz(k.pole, wart(k.tabela, k.kolumna), kwota);
    const db::Value brutto = wart(0, "BRUTTO");
    const db::Value fe = wart(1, "FEPRC"), fr = wart(1, "FRPRC"), fc = wart(1, "FCPRC");
    if (!brutto.isNull() && !fe.isNull() && !fr.isNull() && !fc.isNull())
        p.teksty.insert(QStringLiteral("txtBruttoSkl"),
                        conv::formatFixed(brutto.toMoney() - (fe.toMoney() + fr.toMoney() + fc.toMoney())));
    pokaz("labPodatek", wart(0, "ST_PD"), EtykietaPodatku);

    p.przelewy = pokazPrzelewy;
    if (pokazPrzelewy) {
        pokaz("txtPrzelewem", wart(0, "PRZELEWEM"), kwota);
        pokaz("txtPaczkaMCS", wart(1, "PACZKA"), liczba);
        p.teksty.insert(QStringLiteral("txtWyslaneMCS"), NormalizujWyslane(rs.rsPLB.text(QStringLiteral("WYS_MCS"))));
    }
    for (const PoleWyliczen& k : StawkiWyliczen)
        pokaz(k.pole, wart(k.tabela, k.kolumna), stawka);

    for (int n = 1; n <= 30; ++n) {
        const db::Value sp = rs.rsPLS.value(n + 1);
        if (!sp.isNull()) {
            p.teksty.insert(QStringLiteral("txtPlus_%1").arg(n), kwota(sp));
            p.teksty.insert(QStringLiteral("txtKwota_%1").arg(n), kwota(sp));
        }
        p.teksty.insert(QStringLiteral("txtDataPocz_%1").arg(n), TekstDatyOkresu(rs.rsPLD.value(2 * n).toDate()));
        p.teksty.insert(QStringLiteral("txtDataKonc_%1").arg(n), TekstDatyOkresu(rs.rsPLD.value(2 * n + 1).toDate()));
        p.plusWlaczone[n] = t.wUzyciuSP(n);
        p.teksty.insert(QStringLiteral("BZU_%1").arg(n), TekstBZU(t.FlagiSP[n]));
        if (t.wUzyciuSP(n) && !t.FlagiSP[n][0] && !sp.isNull())
            p.dodatki += sp.toMoney();
    }
    for (int n = 1; n <= 15; ++n) {
        const db::Value sm = rs.rsPLS.value(n + 31);
        if (!sm.isNull())
            p.teksty.insert(QStringLiteral("txtMinus_%1").arg(n), kwota(sm));
        p.minusWlaczone[n] = t.wUzyciuSM(n);
        p.teksty.insert(QStringLiteral("BZUM_%1").arg(n), TekstBZU(t.FlagiSM[n]));
        if (t.wUzyciuSM(n) && !t.FlagiSM[n][0] && !sm.isNull())
            p.potracenia += sm.toMoney();
    }
    for (const PoleWyliczen& k : PolaCzasu)
        pokaz(k.pole, wart(k.tabela, k.kolumna), liczba);
    if (!zablokowany) {
        p.teksty.insert(QStringLiteral("txtDodPotr"), conv::formatFixed(p.dodatki - p.potracenia));
    } else {
        const db::Value d = wart(0, "DODATKI"), q = wart(0, "POTRACENIA");
        if (!d.isNull() && !q.isNull())
            p.teksty.insert(QStringLiteral("txtDodPotr"), conv::formatFixed(d.toMoney() - q.toMoney()));
    }
    return p;
}

namespace {

// One month table as the read-back compares it: the columns of the table's definition (the
// program's own names, never the file's), their positions in the recordset (found again at
// each opening of it) and the statement that reads the row of a key, made once per table
// name from those names alone.
struct WierszTabeli {
    db::MonthTable tabela;
    const db::Recordset db::SharedRecordsets::*rs;
    std::vector<QString> kolumny;
    db::FieldPositions polozenia;
    QString nazwaTabeli; // the table the statement reads
    QString zapytanie;
    WierszTabeli(db::MonthTable t, const db::Recordset db::SharedRecordsets::*r)
        : tabela(t), rs(r), kolumny(nazwyKolumn(t)), polozenia(kolumny)
    {
    }
    static std::vector<QString> nazwyKolumn(db::MonthTable t)
    {
        std::vector<QString> n;
        for (const db::ColumnDef& c : kolumnyMiesiaca(t))
            n.push_back(c.name);
        return n;
    }
    const QString& zapytanieDla(const QString& tabela)
    {
        if (zapytanie.isEmpty() || nazwaTabeli != tabela) {
            nazwaTabeli = tabela;
            zapytanie = QStringLiteral("SELECT %1 FROM %2 WHERE PRC_ID = ? AND LISTA = ? COLLATE BINARY "
                                       "ORDER BY rowid LIMIT 1")
                            .arg(QStringList(kolumny.begin(), kolumny.end()).join(QStringLiteral(", ")), tabela);
        }
        return zapytanie;
    }
};

std::array<WierszTabeli, 4>& wierszeTabel()
{
    static std::array<WierszTabeli, 4> t = {
        WierszTabeli(db::MonthTable::PLA, &db::SharedRecordsets::rsPLA),
        WierszTabeli(db::MonthTable::PLB, &db::SharedRecordsets::rsPLB),
        WierszTabeli(db::MonthTable::PLS, &db::SharedRecordsets::rsPLS),
        WierszTabeli(db::MonthTable::PLD, &db::SharedRecordsets::rsPLD),
    };
    return t;
}

} // namespace

std::vector<db::ConflictRow> RozniceZPlikiem(db::Database& db, const db::SharedRecordsets& rs, int prcId,
                                             const QString& lista, const WartoscWyliczona& twoja)
{
    std::vector<db::ConflictRow> roznice;
    std::vector<db::Value> odczytany;
    const std::vector<db::Value> klucz{prcId, lista};
    for (WierszTabeli& t : wierszeTabel()) {
        const db::Recordset& r = rs.*t.rs;
        const std::vector<int>& at = t.polozenia.in(r);
        r.readRow(odczytany);
        db::ConflictRow c;
        c.gone = true;
        db.eachRowTyped(t.zapytanieDla(r.table()), klucz, [&](const db::RowCursor& plik) {
            c.gone = false;
            for (std::size_t i = 0; i < at.size(); ++i) {
                const db::Value& jak = odczytany[std::size_t(at[i])];
                db::Value teraz = plik.value(int(i));
                if (teraz == jak)
                    continue;
                // the value read as a text of its own (`jak` may point into the opening's store)
                const std::optional<db::Value> moja = twoja ? twoja(t.tabela, t.kolumny[i]) : std::nullopt;
                c.fields.push_back({t.kolumny[i], moja.value_or(r.value(at[i])), std::move(teraz)});
            }
        });
        if (!c.gone && c.fields.empty())
            continue;
        c.table = r.table();
        c.key = {{PrcId, db::Value(prcId)}, {Lista, db::Value(lista)}};
        roznice.push_back(std::move(c));
    }
    return roznice;
}

ZapisDodatkow ZapiszDodatki(db::Database& db, db::SharedRecordsets& rs, Currency dodatki, Currency potracenia)
{
    db::Recordset& pla = rs.rsPLA;
    const std::optional<Klucz> klucz = kluczWiersza(pla);
    if (!klucz || !tenSamKlucz(pla, rs.rsPLS))
        return ZapisDodatkow::Pominiete;
    const auto zmiana = [&](const char* pole, Currency v) { return !(pla.value(QString::fromLatin1(pole)) == v); };
    if (!zmiana("DODATKI", dodatki) && !zmiana("POTRACENIA", potracenia))
        return ZapisDodatkow::Pominiete;
    db::Transaction tr(db);
    // nobody's edit, shown from the rows: nothing in a month locked in the file
    if (db::monthLocked(db, pla.table()))
        return ZapisDodatkow::MiesiacZablokowany;
    // summed from the components as this desk read them: nothing when another desk has
    // changed his rows since (its own showing writes the sums of its reading)
    if (!RozniceZPlikiem(db, rs, klucz->prcId, klucz->lista).empty())
        return ZapisDodatkow::Pominiete;
    pla.setValue(QStringLiteral("DODATKI"), dodatki, db::Write::IfStillAsRead);
    pla.setValue(QStringLiteral("POTRACENIA"), potracenia, db::Write::IfStillAsRead);
    pla.updateBatchCurrent();
    tr.commit();
    return ZapisDodatkow::Zapisane;
}

// ---- box rules -------------------------------------------------------------------------

QString NormalizujIlosc(const QString& tekst) { return conv::generalForm(conv::valMoney(tekst)); }

QString NormalizujKwote(const QString& tekst)
{
    return conv::formatFixed(conv::parseNumeric(tekst, 2).value_or(Currency()));
}

QString CzasNaUrlopie(const std::array<QString, 7>& urlopy)
{
    Currency s;
    for (const QString& u : urlopy)
        s += conv::valMoney(u);
    return conv::generalForm(s);
}

bool DniZgodne(int rok, int mies, const QString& dnirob, const QString& czasnaurl, const QString& czasnl4,
               const QString& innewolne)
{
    const Currency s =
        conv::valMoney(dnirob) + conv::valMoney(czasnaurl) + conv::valMoney(czasnl4) + conv::valMoney(innewolne);
    return s.roundTo(0) == Currency::fromUnits(conv::daysInMonth(rok, mies));
}

QString TekstDatyOkresu(const QDate& data)
{
    if (!data.isValid())
        return QString();
    return conv::formatInt(data.day(), 2) + QLatin1Char('/') + conv::formatInt(data.month(), 2) + QLatin1Char('/')
           + QString::number(data.year());
}

QDate DataOkresu(const QString& tekst)
{
    if (tekst.isEmpty())
        return QDate();
    const auto czesc = [&](int od, int ile) {
        const std::optional<std::int32_t> v = conv::cInt32(conv::valMoney(QStringView(tekst).mid(od, ile)).roundTo(0));
        return v.value_or(0);
    };
    return conv::dateSerial(czesc(6, 4), czesc(3, 2), czesc(0, 2));
}

QString NormalizujPaczke(const QString& tekst)
{
    const std::optional<Currency> v = conv::parseNumeric(tekst, 4);
    if (!v || *v != v->roundTo(0) || *v < Currency() || *v > Currency::fromUnits(99))
        return QStringLiteral("0");
    return conv::generalForm(*v);
}

QString NormalizujWyslane(const QString& tekst)
{
    return tekst.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ? QStringLiteral("T") : QStringLiteral("N");
}

// ---- stores ----------------------------------------------------------------------------

namespace {
template <std::size_t N>
std::array<std::optional<QString>, N> wszystkie(const std::array<QString, N>& teksty)
{
    std::array<std::optional<QString>, N> a;
    for (std::size_t i = 0; i < N; ++i)
        a[i] = teksty[i];
    return a;
}
} // namespace

bool WpiszSK(db::Database& db, db::SharedRecordsets& rs, const TabeleSkladnikow& t, const std::array<QString, 31>& plus,
             const std::array<QString, 16>& minus)
{
    return WpiszSK(db, rs, t, wszystkie(plus), wszystkie(minus));
}

bool WpiszSK(db::Database& db, db::SharedRecordsets& rs, const TabeleSkladnikow& t,
             const std::array<std::optional<QString>, 31>& plus, const std::array<std::optional<QString>, 16>& minus)
{
    db::Recordset& pls = rs.rsPLS;
    if (!tenSamKlucz(rs.rsPLA, pls))
        return false;
    const auto odczyt = [](const QString& s) { return conv::parseNumeric(s, 2).value_or(Currency()); };
    db::Transaction tr(db);
    db::refuseLockedMonth(db, pls.table());
    bool zmiana = false;
    for (int n = 1; n <= 30; ++n)
        if (t.wUzyciuSP(n) && plus[n] && !(pls.value(n + 1) == db::Value(odczyt(*plus[n])))) {
            pls.setValue(n + 1, odczyt(*plus[n]));
            zmiana = true;
        }
    for (int n = 1; n <= 15; ++n)
        if (t.wUzyciuSM(n) && minus[n] && !(pls.value(n + 31) == db::Value(odczyt(*minus[n])))) {
            pls.setValue(n + 31, odczyt(*minus[n]));
            zmiana = true;
        }
    if (zmiana)
        pls.updateBatchCurrent();
    tr.commit();
    return true;
}

bool WpiszDatyGr(db::Database& db, db::SharedRecordsets& rs, const TabeleSkladnikow& t,
                 const std::array<QString, 31>& poczatki, const std::array<QString, 31>& konce)
{
    return WpiszDatyGr(db, rs, t, wszystkie(poczatki), wszystkie(konce));
}

bool WpiszDatyGr(db::Database& db, db::SharedRecordsets& rs, const TabeleSkladnikow& t,
                 const std::array<std::optional<QString>, 31>& poczatki,
                 const std::array<std::optional<QString>, 31>& konce)
{
    db::Recordset& pld = rs.rsPLD;
    if (!tenSamKlucz(rs.rsPLA, pld))
        return false;
    db::Transaction tr(db);
    db::refuseLockedMonth(db, pld.table());
    bool zmiana = false;
    const auto zapisz = [&](int pos, const std::optional<QString>& tekst) {
        if (!tekst)
            return;
        const QDate d = DataOkresu(*tekst);
        const db::Value v = d.isValid() ? db::Value(d) : db::Value();
        if (!(pld.value(pos) == v)) {
            pld.setValue(pos, v);
            zmiana = true;
        }
    };
    for (int n = 1; n <= 30; ++n)
        if (t.wUzyciuSP(n)) {
            zapisz(2 * n, poczatki[n]);
            zapisz(2 * n + 1, konce[n]);
        }
    if (zmiana)
        pld.updateBatchCurrent();
    tr.commit();
    return true;
}

namespace {
bool zapiszPolePLB(db::Database& db, db::SharedRecordsets& rs, const QString& pole, const db::Value& v)
{
    db::Recordset& plb = rs.rsPLB;
    if (!tenSamKlucz(rs.rsPLA, plb))
        return false;
    db::Transaction tr(db);
    db::refuseLockedMonth(db, plb.table());
    if (!ustaw(plb, pole, v))
        return false;
    plb.updateBatchCurrent();
    tr.commit();
    return true;
}
} // namespace

bool ZapiszPaczke(db::Database& db, db::SharedRecordsets& rs, const QString& tekst)
{
    return zapiszPolePLB(db, rs, QStringLiteral("PACZKA"), NormalizujPaczke(tekst).toInt());
}

bool ZapiszWyslane(db::Database& db, db::SharedRecordsets& rs, const QString& tekst)
{
    return zapiszPolePLB(db, rs, QStringLiteral("WYS_MCS"), NormalizujWyslane(tekst));
}

// ---- totals ----------------------------------------------------------------------------

const std::array<const char*, 16> PolaSumMiesiaca = {
    "sum_brutto", "sum_podat", "sum_netto", "sum_fp",     "sum_fgsp", "sum_kup", "sum_ppd",   "sum_feprd",
    "sum_frprd",  "sum_feprc", "sum_frprc", "do_wyplaty", "sum_fc",   "sum_fw",  "sum_ubzdr", "sum_inne"};

namespace {

// PolaSumMiesiaca's sources, in its order (the last, DODATKI - POTRACENIA, apart).
constexpr const char* ZrodlaSum[15] = {"a.BRUTTO", "a.PODATEK",    "a.NETTO", "a.SKL_FP", "a.SKL_FGSP",
                                       "a.KUP",    "a.PPD",        "b.FEPRD", "b.FRPRD",  "b.FEPRC",
                                       "b.FRPRC",  "a.DO_WYPLATY", "b.FCPRC", "b.FWPRD",  "b.UBZDR"};

// Each PLA row of the month joined with its PLB row as the list window finds it (the first
// row, in the file's order, of the same PRC_ID and exactly the same LISTA; a PLA row without
// PRC_ID or LISTA has none).
QString wierszeMiesiaca(const QString& kolumny, int rok, int mies)
{
    const QString pla = db::monthTableName(db::MonthTable::PLA, rok, mies);
    const QString plb = db::monthTableName(db::MonthTable::PLB, rok, mies);
    return QStringLiteral("SELECT %1 FROM %2 AS a LEFT JOIN %3 AS b ON b.rowid = (SELECT p.rowid FROM %3 AS p WHERE "
                          "p.PRC_ID = a.PRC_ID AND p.LISTA = a.LISTA COLLATE BINARY ORDER BY p.rowid LIMIT 1)")
        .arg(kolumny, pla, plb);
}

// The month's totals summed row by row, each amount as the program reads it (its column's
// kind, Null counted 0), so that a REAL or a text another program stored counts as the list
// window shows it.
SumyMiesiaca sumyWierszami(db::Database& db, int rok, int mies)
{
    QStringList kolumny;
    for (const char* z : ZrodlaSum)
        kolumny << QLatin1String(z);
    kolumny << QStringLiteral("a.DODATKI") << QStringLiteral("a.POTRACENIA") << QStringLiteral("b.rowid IS NULL");
    SumyMiesiaca s;
    db.eachRowTyped(wierszeMiesiaca(kolumny.join(QStringLiteral(", ")), rok, mies), {}, [&](const db::RowCursor& w) {
        ++s.il_wyplat;
        for (std::size_t i = 0; i < std::size(ZrodlaSum); ++i)
            s.kwoty[i] += w.money(int(i));
        s.kwoty[15] += w.money(15) - w.money(16);
        s.brakiPLB += int(w.integer(17));
    });
    return s;
}

// The month's totals as the file holds its rows now: in one statement, the money columns'
// ten-thousandths summed exactly, Null counted 0, where every amount summed is a whole
// number or Null (the program's own rows: SQLite's SUM is then a whole number); otherwise
// row by row as the program reads each amount.
SumyMiesiaca sumyWPliku(db::Database& db, int rok, int mies)
{
    QStringList kolumny{QStringLiteral("COUNT(*)")};
    for (const char* z : ZrodlaSum)
        kolumny << QStringLiteral("SUM(%1)").arg(QLatin1String(z));
    kolumny << QStringLiteral("SUM(COALESCE(a.DODATKI, 0) - COALESCE(a.POTRACENIA, 0))")
            << QStringLiteral("SUM(b.rowid IS NULL)");
    const auto w = db.query(wierszeMiesiaca(kolumny.join(QStringLiteral(", ")), rok, mies));
    SumyMiesiaca s;
    const auto& r = w.front();
    for (std::size_t i = 0; i < s.kwoty.size(); ++i) {
        const db::Value& suma = r[1 + i];
        if (!suma.isNull() && !suma.isInt())
            return sumyWierszami(db, rok, mies); // a REAL or a text among the amounts
        s.kwoty[i] = suma.isNull() ? Currency() : Currency::fromRaw(suma.toInt());
    }
    s.il_wyplat = int(r[0].toInt());
    s.brakiPLB = r[17].isNull() ? 0 : int(r[17].toInt());
    return s;
}

} // namespace

SumyMiesiaca ZapiszSumyWPliku(db::Database& db, int rok, int mies)
{
    db::Transaction tr(db, db::Transaction::Nesting::Joined);
    // the month's tables as the file holds them: never summed as empty for want of one
    db::checkMonthTables(db, rok, mies);
    const SumyMiesiaca s = sumyWPliku(db, rok, mies);
    QStringList ustaw{QStringLiteral("il_wyplat = ?")};
    std::vector<db::Value> w{s.il_wyplat};
    for (std::size_t i = 0; i < PolaSumMiesiaca.size(); ++i) {
        ustaw << QString::fromLatin1(PolaSumMiesiaca[i]) + QStringLiteral(" = ?");
        w.emplace_back(s.kwoty[i]);
    }
    w.emplace_back(conv::formatInt(rok, 4));
    w.emplace_back(conv::formatInt(mies, 2));
    db.exec(QStringLiteral("UPDATE PLACE SET %1 WHERE rowid = (SELECT rowid FROM PLACE WHERE Rok = ? AND Mies = ? "
                           "ORDER BY rowid LIMIT 1) AND COALESCE(UPPER(akc), '') <> 'T'")
                .arg(ustaw.join(QStringLiteral(", "))),
            w);
    tr.commit();
    return s;
}

std::optional<SumyMiesiaca> ZapiszSumy(db::Database& db, db::Recordset& place, int rok, int mies)
{
    const QString r = conv::formatInt(rok, 4), m = conv::formatInt(mies, 2);
    const std::vector<db::Cond> miesiac{db::eq(QStringLiteral("Rok"), r), db::eq(QStringLiteral("Mies"), m)};
    if (!place.isOpen() || !place.locate(miesiac) || MiesiacZablokowany(place))
        return std::nullopt;
    SumyMiesiaca s;
    {
        // Read and stored under one write: what another desk stored before is replaced, the
        // totals being nobody's edit but the sum of the rows.
        db::Transaction tr(db);
        // locked at another desk since: its totals are the lock's; removed there: nothing to
        // store them in
        if (db::monthInFile(db, rok, mies).value_or(true))
            return std::nullopt;
        s = ZapiszSumyWPliku(db, rok, mies);
        tr.commit();
    }
    // The register shows the totals as stored (a register with changes of its own not sent
    // yet shows them at its next reading).
    if (!place.hasPending()) {
        place.requery();
        place.locate(miesiac);
    }
    return s;
}

} // namespace payroll
