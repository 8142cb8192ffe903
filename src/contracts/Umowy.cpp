/*
 * Does the data work of the three registers. Rejestr describes each table, and NowaUmowa adds a
 * contract filled from the person's PRACDP and PRACPR rows. ZapiszUmowe writes a window's edits,
 * UsunUmowe deletes a row, and the Tekst helpers format stored fields for display. Each write runs
 * inside a db::Transaction committed only at its end. ZapiszUmowe writes in two passes. It first
 * writes what the window holds, skipping computed amounts the clerk did not leave. It then reads
 * the row again and reruns the box rule on the amounts the file now holds.
 */
#include "contracts/Umowy.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "common/PolishText.h"
#include "core/KwotaSlownie.h"
#include "core/NowyRekord.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/WriteAsShown.h"

#include <algorithm>

namespace contracts {

namespace {

// The highest key accepted; WolnyNumer and NowaUmowa give up above it.
constexpr int NajwiekszyNumer = 32767;

// The contribution rates every contract of mandate or for specific work copies from PRACPR,
// by the field of the contract that receives it.
constexpr std::array<std::pair<const char*, const char*>, 9> StawkiSkladek{{{"wskfeprd", "wuzfeprd"},
                                                                            {"wskfeprc", "wuzfeprc"},
                                                                            {"wskfrprd", "wuzfrprd"},
                                                                            {"wskfrprc", "wuzfrprc"},
                                                                            {"wskfcprc", "wuzfcprc"},
                                                                            {"wskfwprd", "wuzfwprd"},
                                                                            {"wskfp", "wuzfp"},
                                                                            {"wskfgsp", "wuzfgsp"},
                                                                            {"wskubzdr", "wuzubzdr"}}};

// The amounts a new contract of mandate or for specific work starts at 0 (the fee's are the
// first five).
constexpr std::array<const char*, 14> Kwoty{"Brutto", "koszt_uz", "Podatek", "Netto", "przelewem", "Feprd", "Feprc",
                                            "Frprd",  "Frprc",    "FcPrc",   "fwprd", "Fp",        "Fgsp",  "Ubzdr"};

QString s(const char* t) { return QString::fromLatin1(t); }

// The words of an amount as the table keeps them: at most 200 characters.
QString slownie(Currency kwota) { return core::KwotaSlownie(kwota).left(200); }

// The field of the amount in words stored beside Brutto and Netto; "" for the others.
QString poleSlownie(const QString& pole)
{
    // The field name matches without regard to case.
    if (pole.compare(QLatin1String("Brutto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Slownie2");
    if (pole.compare(QLatin1String("Netto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Slownie");
    return {};
}

} // namespace

const OpisRejestru& Rejestr(Rodzaj r)
{
    // Indexed by the value of Rodzaj, so the entries must follow the enum's order: Zlecenie,
    // Dzielo, Honorarium.
    static const std::array<OpisRejestru, 3> rejestry{{
        {Rodzaj::Zlecenie, QStringLiteral("UZL"), QStringLiteral("UZLID"), QStringLiteral("uzl_nr"), 2,
         QStringLiteral("k_uz_uzl"), QStringLiteral("st_pod_uzl")},
        {Rodzaj::Dzielo, QStringLiteral("UOD"), QStringLiteral("UODID"), QStringLiteral("uod_nr"), 4,
         QStringLiteral("k_uz_uod"), QStringLiteral("st_pod_uod")},
        {Rodzaj::Honorarium, QStringLiteral("HON"), QStringLiteral("HONID"), QStringLiteral("hon_nr"), 8,
         QStringLiteral("k_uz_hon"), QStringLiteral("st_pod_hon")},
    }};
    return rejestry[std::size_t(r)];
}

TekstyDaty TekstyDialoguDaty(Rodzaj r)
{
    switch (r) {
    case Rodzaj::Zlecenie:
        return {QStringLiteral("Umowa - zlecenie"), QStringLiteral("Podaj datę zawarcia umowy - zlecenia:")};
    case Rodzaj::Dzielo:
        return {QStringLiteral("Umowa o dzieło"), QStringLiteral("Podaj datę zawarcia umowy o dzieło:")};
    case Rodzaj::Honorarium:
        return {QStringLiteral("Honoraria"), QStringLiteral("Podaj datę dla honorarium:")};
    }
    return {};
}

std::optional<int> WolnyNumer(const db::Recordset& rs, const QString& klucz)
{
    // Probes upward from 1 with one exists call per number and returns the first key missing.
    // nullopt means every number from 1 to 32767 is taken.
    for (int n = 1; n <= NajwiekszyNumer; ++n)
        if (!rs.exists({db::eq(klucz, n)}))
            return n;
    return std::nullopt;
}

std::vector<PozycjaListy> ListaUmow(db::Recordset& rs, const OpisRejestru& o)
{
    std::vector<PozycjaListy> lista;
    // Sorts by contract date, then by number. The loop leaves the recordset at eof.
    rs.setSort(QStringLiteral("DATA_ZAW, ") + o.numer);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista.push_back(
            {int(rs.integer(o.klucz)), rs.date(QStringLiteral("data_zaw")), rs.text(QStringLiteral("Naz"))});
    return lista;
}

QString DataListy(const QDate& d) { return conv::formatDate(d); }

QString NazwiskoListy(const QString& naz) { return conv::plUpper(naz); }

std::optional<int> NowaUmowa(db::Database& db, db::Recordset& rs, const OpisRejestru& o, int prcId,
                             const QDate& dataZaw)
{
    // his rows by their key
    const auto wDp = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}});
    const auto wPr = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}});
    const auto osoba = db.query(QStringLiteral("SELECT Naz, Imie_1 FROM PRACDP") + wDp.sql, wDp.wartosci);
    QStringList kolumny{QStringLiteral("us_id"), o.kuzPracownika, o.podPracownika};
    if (o.rodzaj != Rodzaj::Honorarium)
        for (const auto& [pole, zrodlo] : StawkiSkladek)
            kolumny << s(zrodlo);
    const auto pr = db.query(QStringLiteral("SELECT ") + kolumny.join(QStringLiteral(", "))
                                 + QStringLiteral(" FROM PRACPR") + wPr.sql,
                             wPr.wartosci);
    // With no PRACDP row the names are empty. With no PRACPR row every source reads Null, so the
    // office becomes 0 and every rate 0. In the PRACPR result, index 0 is us_id, 1 and 2 are the
    // cost and tax rates, and 3 onward are the contribution rates.
    const auto tekstOsoby = [&](int i) { return osoba.empty() ? QString() : osoba.front()[std::size_t(i)].toText(); };
    const auto zPr = [&](int i) { return pr.empty() ? db::Value() : pr.front()[std::size_t(i)]; };
    const auto stawka = [&](int i) { return zPr(i).isNull() ? Currency() : zPr(i).toMoney(); };

    // the lowest id free among the file's rows, read under the adding transaction's lock:
    // two desks adding at once store two contracts
    db::Transaction tx(db);
    core::ZajmijPlik(db, o.tabela);
    const int id = core::NajnizszyWolny(core::NumeryWPliku(db, o.tabela, o.klucz));
    // A key above the limit returns before addNew, with the transaction never committed.
    if (id > NajwiekszyNumer)
        return std::nullopt;
    rs.addNew();
    rs.setValue(o.klucz, id);
    rs.setValue(o.numer, QString());
    rs.setValue(QStringLiteral("prc_id"), prcId);
    rs.setValue(QStringLiteral("Naz"), tekstOsoby(0));
    rs.setValue(QStringLiteral("Imie"), tekstOsoby(1));
    // A Null office is stored as 0, not as Null.
    rs.setValue(QStringLiteral("us_id"), zPr(0).isNull() ? db::Value(0) : db::Value(int(zPr(0).toInt())));
    for (const char* t : {"us_nazwa", "inf_opis", "przedm", "Slownie2", "Slownie"})
        rs.setValue(s(t), QString());
    rs.setValue(QStringLiteral("data_zaw"), dataZaw);
    rs.setValue(QStringLiteral("data_wyp"), db::Value());
    rs.setValue(QStringLiteral("wskkuz"), stawka(1));
    rs.setValue(QStringLiteral("wskpod"), stawka(2));
    // Writes the first 5 amounts for a fee and all 14 for the other registers.
    const int kwot = o.rodzaj == Rodzaj::Honorarium ? 5 : 14;
    for (int i = 0; i < kwot; ++i)
        rs.setValue(s(Kwoty[std::size_t(i)]), Currency());
    if (o.rodzaj != Rodzaj::Honorarium) {
        rs.setValue(QStringLiteral("data_od"), db::Value());
        rs.setValue(QStringLiteral("data_do"), db::Value());
        for (std::size_t i = 0; i < StawkiSkladek.size(); ++i)
            rs.setValue(s(StawkiSkladek[i].first), stawka(int(i) + 3));
    }
    if (o.rodzaj == Rodzaj::Dzielo)
        for (const char* t : {"os1", "os2", "powierzono"})
            rs.setValue(s(t), QString());
    if (o.rodzaj == Rodzaj::Zlecenie) {
        // A new contract of mandate starts in package 0 and unsent.
        rs.setValue(QStringLiteral("paczka"), 0);
        rs.setValue(QStringLiteral("wys_mcs"), QStringLiteral("N"));
    }
    rs.updateBatch();
    tx.commit();
    return id;
}

namespace {

// One field the window writes: its value, and whether it follows another field written
// beside it (an amount's words), so that it is written only where the file still holds what
// was read.
struct ZapisPola {
    QString pole;
    // Holds the field's value as it will be stored.
    db::Value wartosc;
    // Set for a field derived from another one written beside it, such as an amount's words or a
    // default flag.
    bool wtorne = false;
};

// An amount box's text as its field (and an amount's words) store it.
void polaKwoty(std::vector<ZapisPola>& out, const QString& pole, const QString& tekst)
{
    // Brutto and Netto are always written, with 0 and empty words when the text is no number.
    // Other amounts are written only when they parse, so an unreadable box keeps the stored value.
    const std::optional<Currency> kwota = conv::parseNumeric(tekst, 2);
    const QString slowa = poleSlownie(pole);
    if (!slowa.isEmpty()) {
        out.push_back({pole, kwota.value_or(Currency())});
        out.push_back({slowa, kwota ? slownie(*kwota) : QString(), true});
    } else if (kwota) {
        out.push_back({pole, *kwota});
    }
}

// The fields `z` writes into the current row of `rs`; of the amounts its leavings compute,
// only the boxes the clerk left.
std::vector<ZapisPola> polaZapisu(const db::Recordset& rs, const OpisRejestru& o, const ZapisUmowy& z)
{
    std::vector<ZapisPola> out;
    for (const auto& [pole, tekst] : z.teksty)
        out.push_back({pole, tekst});
    for (const auto& [pole, data] : z.daty)
        out.push_back({pole, data});
    if (z.urzad) {
        // The office number comes from NumerUrzedu; the name is cut to 20 characters, the size of
        // us_nazwa.
        out.push_back({QStringLiteral("us_id"), NumerUrzedu(*z.urzad)});
        out.push_back({QStringLiteral("us_nazwa"), z.urzad->left(20)});
    }
    const auto obliczane = [&z](const QString& pole) {
        return std::find(z.wyliczane.begin(), z.wyliczane.end(), pole) != z.wyliczane.end();
    };
    // Index i of z.kwoty is compared with the box indexes in z.wyjscia. An amount is written when
    // the clerk left its box or when it is not among the computed ones. The rest are written in
    // ZapiszUmowe's second pass.
    for (std::size_t i = 0; i < z.kwoty.size(); ++i) {
        const bool opuszczone =
            std::any_of(z.wyjscia.begin(), z.wyjscia.end(), [i](const auto& w) { return std::size_t(w.first) == i; });
        if (opuszczone || !obliczane(z.kwoty[i].first))
            polaKwoty(out, z.kwoty[i].first, z.kwoty[i].second);
    }
    if (z.paczka) {
        // The package is parsed to four decimals and converted to a 16-bit integer. Text that is
        // no number, or a value that does not fit, gives 0.
        const std::optional<std::int16_t> n = conv::cInt16(conv::parseNumeric(*z.paczka, 4).value_or(Currency()));
        out.push_back({QStringLiteral("paczka"), int(n.value_or(0))});
    }
    if (o.rodzaj == Rodzaj::Zlecenie) {
        // Only contracts of mandate carry the flag. With no flag from the window, a Null stored
        // flag is written as "N", marked as derived.
        if (z.wyslane)
            out.push_back({QStringLiteral("wys_mcs"), *z.wyslane});
        else if (rs.isNull(QStringLiteral("wys_mcs")))
            out.push_back({QStringLiteral("wys_mcs"), QStringLiteral("N"), true});
    }
    return out;
}

} // namespace

bool ZapiszUmowe(db::Database& db, db::Recordset& rs, const OpisRejestru& o, int id, const ZapisUmowy& z,
                 const std::function<bool(const QString&)>& jakPokazane)
{
    // A missing row returns false before any transaction starts.
    if (!rs.locate({db::eq(o.klucz, id)}))
        return false;
    db::Transaction tx(db);
    for (const ZapisPola& p : polaZapisu(rs, o, z))
        rs.setValue(p.pole, p.wartosc, db::writeAsShown(jakPokazane && (p.wtorne || jakPokazane(p.pole))));
    rs.updateBatch();
    // The second pass runs only when boxes were left and a rule is given.
    if (!z.wyjscia.empty() && z.regula) {
        // the bill as the file holds it now, another desk's amounts and rates among it
        rs.readAgain(db::eq(o.klucz, id));
        // A row that is gone after the reread throws a conflict, leaving the transaction
        // uncommitted.
        if (!rs.locate({db::eq(o.klucz, id)}))
            throw db::DataError::conflict(db.path());
        std::vector<QString> teksty;
        for (const auto& [pole, tekst] : z.kwoty)
            teksty.push_back(TekstKwoty(rs, pole));
        // Boxes are applied in the order they were left. The rule runs after each one, so a later
        // box sees the results of the earlier ones. at throws on an index outside the bill.
        for (const auto& [i, tekst] : z.wyjscia) {
            teksty.at(std::size_t(i)) = tekst;
            z.regula(teksty, i);
        }
        std::vector<ZapisPola> wyliczone;
        // Only the computed amounts are written from the recomputed texts. The boxes the clerk
        // left were written in the first pass.
        for (std::size_t i = 0; i < z.kwoty.size(); ++i)
            if (std::find(z.wyliczane.begin(), z.wyliczane.end(), z.kwoty[i].first) != z.wyliczane.end())
                polaKwoty(wyliczone, z.kwoty[i].first, teksty[i]);
        for (const ZapisPola& p : wyliczone)
            rs.setValue(p.pole, p.wartosc, db::Write::Checked);
        rs.updateBatch();
    }
    tx.commit();
    return true;
}

bool UsunUmowe(db::Database& db, db::Recordset& rs, const OpisRejestru& o, int id)
{
    if (!rs.locate({db::eq(o.klucz, id)}))
        return false;
    db::Transaction tx(db);
    // The delete is sent and committed within its own transaction.
    rs.deleteRow();
    rs.updateBatch();
    tx.commit();
    return true;
}

QString TekstKwoty(const db::Recordset& rs, const QString& pole)
{
    const db::Value v = rs.value(pole);
    // A Null amount displays as zero.
    return conv::formatFixed(v.isNull() ? Currency() : v.toMoney());
}

QString TekstPaczki(const db::Recordset& rs)
{
    const db::Value v = rs.value(QStringLiteral("paczka"));
    // A Null package displays as "0", and a Null flag as "N".
    return v.isNull() ? QStringLiteral("0") : QString::number(v.toInt());
}

QString TekstWyslania(const db::Recordset& rs)
{
    const db::Value v = rs.value(QStringLiteral("wys_mcs"));
    return v.isNull() ? QStringLiteral("N") : v.toText();
}

int NumerUrzedu(const QString& tekst)
{
    // Text that is empty or does not start with a digit gives 0. Otherwise the value read by
    // valMoney is converted to a 32-bit integer, and one that does not fit gives 0.
    if (tekst.isEmpty() || !tekst.front().isDigit())
        return 0;
    return conv::cInt32(conv::valMoney(tekst)).value_or(0);
}

} // namespace contracts
