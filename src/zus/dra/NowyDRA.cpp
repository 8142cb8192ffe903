#include "zus/dra/NowyDRA.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "core/AppContext.h"
#include "core/NowyRekord.h"
#include "core/month/DostepPlac.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/StoredDay.h"
#include "db/Transaction.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "zus/dra/RejestrDRA.h"

namespace zus {

namespace {

// The box's number written with `cyfry` digits at least (a half away from zero).
QString liczba(const Currency& v, int cyfry)
{
    return conv::formatInt(v.roundTo(0, Currency::Rounding::HalfUp).raw() / Currency::Scale, cyfry);
}

} // namespace

QString PoprawMiesiacDRA(const QString& tekst, const QDate& dzis)
{
    const std::optional<Currency> v = conv::parseNumeric(tekst);
    if (!v || *v < Currency::fromUnits(1) || *v > Currency::fromUnits(12))
        return conv::formatInt(dzis.month(), 2);
    return liczba(*v, 2);
}

QString PoprawRokDRA(const QString& tekst, const QDate& dzis)
{
    const std::optional<Currency> v = conv::parseNumeric(tekst);
    return v ? liczba(*v, 4) : conv::formatInt(dzis.year(), 4);
}

QString PoprawNumerDRA(const QString& tekst)
{
    const std::optional<Currency> v = conv::parseNumeric(tekst);
    return v ? liczba(*v, 2) : QStringLiteral("00");
}

int WartoscPolaDRA(const QString& tekst) { return conv::cInt16(conv::valMoney(tekst)).value_or(0); }

namespace {

const char* const Skladki[] = {"Feprc", "Feprd", "Frprc", "Frprd", "FcPrc", "fwprd", "Ubzdr"};

// The totals of the contributions, in the order of Skladki.
std::array<Currency*, std::size(Skladki)> kwotySkladek(SumyDRA& s)
{
    return {&s.feprc, &s.feprd, &s.frprc, &s.frprd, &s.fcprc, &s.fwprd, &s.ubzdr};
}

} // namespace

bool ZsumujPlace(db::Database& db, const config::Stale& stale, const payroll::Skladniki& skl,
                 payroll::SkladnikiMiesiaca& mies, int rok, int miesiac, SumyDRA& s,
                 std::vector<core::BrakRekordu>& braki)
{
    // The benefits' components the settings name (1 to 30), each as often as it is named.
    const std::array<std::int16_t, 5>* ustawienia[3] = {&stale.NrSklFC, &stale.NrSklFW, &stale.NrSklBP};
    core::KolumnyMiesiaca kolumny;
    kolumny.pla = {QStringLiteral("skl_fp"), QStringLiteral("skl_fgsp")};
    for (const char* k : Skladki)
        kolumny.plb << QString::fromLatin1(k);
    for (const auto* u : ustawienia)
        for (const std::int16_t n : *u)
            if (n >= 1 && n <= 30 && !kolumny.pls.contains(QStringLiteral("SP_%1").arg(n)))
                kolumny.pls << QStringLiteral("SP_%1").arg(n);
    // The headers and the month's four tables read from one state of the file, under one
    // read lock (no box is shown while it is held).
    const db::ReadTransaction odczyt(db);
    db::SharedRecordsets naglowki;
    // The rows are summed as they are put together, none kept.
    core::OdczytMiesiacaPlac miesiac_(db, naglowki, rok, miesiac, kolumny, false);
    if (miesiac_.status() == core::PlaceStatus::BrakMiesiaca)
        return false;
    payroll::WczytajSkladnikiMiesiaca(naglowki.rsPLACE, naglowki.rsPLACEN, mies);
    const bool zablokowany =
        naglowki.rsPLACE.text(QStringLiteral("akc")).compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;

    // The columns looked up once: the contributions, the funds, and each benefit component
    // that counts, as often as the settings name it, with the total it goes to.
    std::array<core::KolumnaPlac, std::size(Skladki)> skladki;
    for (std::size_t i = 0; i < skladki.size(); ++i)
        skladki[i] = miesiac_.kolumna(core::TabelaPlac::PLB, QString::fromLatin1(Skladki[i]));
    const core::KolumnaPlac fp = miesiac_.kolumna(core::TabelaPlac::PLA, QStringLiteral("skl_fp"));
    const core::KolumnaPlac fgsp = miesiac_.kolumna(core::TabelaPlac::PLA, QStringLiteral("skl_fgsp"));
    Currency* sumy[3] = {&s.wypFc, &s.wypFw, &s.wypBp};
    std::vector<std::pair<core::KolumnaPlac, Currency*>> swiadczenia;
    for (int i = 0; i < 5; ++i)
        for (int u = 0; u < 3; ++u) {
            const int n = (*ustawienia[u])[std::size_t(i)];
            if (n < 1 || n > 30)
                continue;
            if (zablokowany ? mies.AktSpMies[std::size_t(n)] : skl.AktSp[std::size_t(n)])
                swiadczenia.emplace_back(miesiac_.kolumna(core::TabelaPlac::PLS, QStringLiteral("SP_%1").arg(n)),
                                         sumy[u]);
        }
    const auto doSkladek = kwotySkladek(s);
    miesiac_.przejdz([&](const core::WierszPlac& w) {
        for (std::size_t i = 0; i < skladki.size(); ++i)
            *doSkladek[i] += w.kwota(skladki[i]);
        s.fp += w.kwota(fp);
        s.fgsp += w.kwota(fgsp);
        for (const auto& [k, suma] : swiadczenia)
            *suma += w.kwota(k);
    });
    braki.insert(braki.end(), miesiac_.pominiete().begin(), miesiac_.pominiete().end());
    return true;
}

void ZsumujUmowy(db::Database& db, int rok, int miesiac, SumyDRA& s)
{
    const QDate od(rok, miesiac, 1);
    const QDate do_(rok, miesiac, conv::daysInMonth(rok, miesiac));
    const auto doSkladek = kwotySkladek(s);
    // the contributions in the order of Skladki, then the funds
    db.eachRowTyped(QStringLiteral("SELECT Feprc, Feprd, Frprc, Frprd, FcPrc, fwprd, Ubzdr, Fp, Fgsp FROM UZL WHERE ")
                        + db::storedDay(QStringLiteral("DATA_WYP")) + QStringLiteral(" BETWEEN ? AND ?"),
                    {od, do_}, [&](const db::RowCursor& c) {
                        const auto kwota = [&c](int i) { return c.value(i).toMoney(); };
                        for (std::size_t i = 0; i < doSkladek.size(); ++i)
                            *doSkladek[i] += kwota(int(i));
                        s.fp += kwota(7);
                        s.fgsp += kwota(8);
                    });
}

QString NumerySkladnikow(const std::array<std::int16_t, 5>& nr)
{
    QString t;
    for (const std::int16_t n : nr)
        t += conv::formatInt(n, 2);
    return t;
}

namespace {

// The new row added to the register and sent, inside the caller's transaction.
void wpiszNowa(db::Recordset& rsZUS, const config::Stale& st, const QString& rokMies, const QString& idDekl, int rok,
               int miesiac, const SumyDRA& s)
{
    const std::int16_t zasilki[10] = {st.NrSklSwiadRech, st.NrSklZasChor, st.NrSklZasOp,  st.NrSklZasMac,
                                      st.NrSklZasPor,    st.NrSklZasWyr,  st.NrSklZasPog, st.NrSklZasRodz,
                                      st.NrSklZasPiel,   st.NrSklZasWych};
    const auto ustaw = [&rsZUS](const char* pole, const db::Value& v) { rsZUS.setValue(QString::fromLatin1(pole), v); };
    rsZUS.addNew();
    ustaw("ROKMIES", rokMies);
    ustaw("dzial", QString());
    for (std::size_t i = 0; i < ZasilkiDRA.size(); ++i)
        rsZUS.setValue(ZasilkiDRA[i], int(zasilki[i]));
    ustaw("termin", 0);
    ustaw("ID_DEKL", idDekl);
    ustaw("zndpokon", QString());
    ustaw("il_ub", 0);
    ustaw("sr_il_ub", 0.0);
    ustaw("zpchr", st.CzyStatusZPCHR ? "T" : "N");
    for (const QString& k : KwotyDRA)
        rsZUS.setValue(k, Currency());
    ustaw("Feprc", s.feprc);
    ustaw("Feprd", s.feprd);
    ustaw("Frprc", s.frprc);
    ustaw("Frprd", s.frprd);
    ustaw("FcPrc", s.fcprc);
    ustaw("fwprd", s.fwprd);
    ustaw("fwprc", s.fwprc);
    ustaw("ubzdrprd", s.ubzdr);
    ustaw("fp_skl", s.fp);
    ustaw("fgsp_skl", s.fgsp);
    ustaw("id_deklarp", QString());
    ustaw("kedu", "T");
    ustaw("fw_stopa", st.StawkaFWPrd);
    ustaw("WypFc", s.wypFc);
    ustaw("wypfw", s.wypFw);
    ustaw("wypbudpan", s.wypBp);
    ustaw("rok_tyt", conv::formatInt(rok, 4));
    ustaw("mies_tyt", conv::formatInt(miesiac, 2));
    ustaw("inf_opis", QString());
    ustaw("fc_zas", NumerySkladnikow(st.NrSklFC));
    ustaw("fw_zas", NumerySkladnikow(st.NrSklFW));
    ustaw("bp_zas", NumerySkladnikow(st.NrSklBP));
    rsZUS.updateBatch();
}

} // namespace

bool DodajDRA(db::Recordset& rsZUS, const config::Stale& st, int rok, int miesiac, int nr, const SumyDRA& s)
{
    db::Database& db = *rsZUS.database();
    static const QString tabela = QStringLiteral("ZUS");
    const QString rokMies = conv::formatInt(rok, 4) + conv::formatInt(miesiac, 2);
    const QString idDekl = conv::formatInt(nr, 2);
    return core::DodajJesliWolny(
        db, tabela,
        [&] {
            return core::JestWPliku(db, tabela,
                                    {{QStringLiteral("ROKMIES"), rokMies}, {QStringLiteral("ID_DEKL"), idDekl}});
        },
        [&] { wpiszNowa(rsZUS, st, rokMies, idDekl, rok, miesiac, s); });
}

std::optional<QString> NowyDRA(core::AppContext& ctx, const DaneDRAIn& d)
{
    ui::Dialogs& dlg = ctx.dlg();
    if (d.DRAInMies == 0 || d.DRAInRok == 0)
        return std::nullopt;
    const std::optional<KluczDRA> klucz =
        KluczZTekstow(QString::number(d.DRAInRok), QString::number(d.DRAInMies), QString::number(d.DRAInNr));
    if (!klucz) {
        dlg.warn(QStringLiteral("Nieprawidłowy rok, miesiąc lub numer deklaracji."));
        return std::nullopt;
    }
    if (ctx.rs.rsZUS.exists(
            {db::eq(QStringLiteral("ROKMIES"), klucz->rokMies), db::eq(QStringLiteral("ID_DEKL"), klucz->idDekl)})) {
        dlg.warn(QStringLiteral("Podana pozycja jest już na liście !"));
        return std::nullopt;
    }
    SumyDRA s;
    std::vector<core::BrakRekordu> braki;
    if (!ZsumujPlace(ctx.db(), ctx.stale, ctx.skladniki, ctx.skladnikiMies, d.DRAInRok, d.DRAInMies, s, braki)) {
        if (!dlg.ask(QStringLiteral("Nie znaleziono podanego miesiąca na liście płac. Czy utworzyć pustą pozycję na "
                                    "liście DRA ?")))
            return std::nullopt;
    }
    for (const core::BrakRekordu& b : braki)
        dlg.critical(core::KomunikatBraku(b));
    ZsumujUmowy(ctx.db(), d.DRAInRok, d.DRAInMies, s);
    if (!DodajDRA(ctx.rs.rsZUS, ctx.stale, d.DRAInRok, d.DRAInMies, d.DRAInNr, s))
        dlg.warn(QStringLiteral("Podana pozycja jest już na liście !"));
    // the register as the file holds it, another desk's new declarations listed too (that of
    // this month and number among them, shown in place of the one refused)
    ctx.rs.rsZUS.requery();
    return EtykietaDRA(*klucz);
}

} // namespace zus
