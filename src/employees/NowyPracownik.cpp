#include "employees/NowyPracownik.h"

#include "common/FailureWords.h"
#include "common/NumberReading.h"
#include "core/NowyRekord.h"
#include "db/DataError.h"
#include "db/Transaction.h"
#include "employees/EmployeeSchema.h"
#include "employees/ListaPracownikow.h"
#include "employees/PokazanyPracownik.h"
#include "ui/ErrorBoundary.h"

#include <algorithm>
#include <set>

namespace employees {
namespace {

const QString PrcIdNowego = QStringLiteral("PRC_ID");

// Settings 20-25: the rates proposed for a new employee.
Currency stawka(const config::Stale& st, long long ustawienie)
{
    switch (ustawienie) {
    case 20:
        return st.StawkaPodpFE;
    case 21:
        return st.StawkaPodpFR;
    case 22:
        return st.StawkaPodpFC;
    case 23:
        return st.StawkaPodpFP;
    case 24:
        return st.StawkaPodpFGSP;
    case 25:
        return st.StawkaPodpUBZD;
    }
    throw db::DataError(QStringLiteral("Nieznane ustawienie stawki nowego pracownika: %1").arg(ustawienie));
}

db::Value wartoscNowego(const EmployeeColumn& k, const DaneNowego& d, const config::Stale& st,
                        const MaskiSkladnikow& maski)
{
    const QString nazwa = QString::fromUtf16(k.name);
    const NewValue& v = k.newValue;
    switch (v.source) {
    case NewValue::Source::Key:
        return d.nr;
    case NewValue::Source::Typed:
        return nazwa.compare(u"Naz", Qt::CaseInsensitive) == 0 ? d.nazwisko : d.imie;
    case NewValue::Source::Null:
        return db::null;
    case NewValue::Source::Text:
        return QString::fromUtf16(v.str);
    case NewValue::Source::Integer:
        return std::int64_t(v.number);
    case NewValue::Source::Money:
        return Currency::fromUnits(v.number);
    case NewValue::Source::Setting:
        return stawka(st, v.number);
    case NewValue::Source::ActiveMask:
        return nazwa.compare(u"dod", Qt::CaseInsensitive) == 0 ? int(maski.dod) : int(maski.pot);
    }
    return db::null;
}

// oi_zua of the new employee's PRACZUS row: 1 social and health insurance, 2 social only.
void UstawZgloszenieZUA(db::SharedRecordsets& rs, int nr, int oiZua)
{
    if (!rs.rsPRACZUS.findFirst(db::eq(PrcIdNowego, nr)))
        return;
    rs.rsPRACZUS.setValue(QStringLiteral("oi_zua"), oiZua);
    rs.rsPRACZUS.updateBatch();
}

// Whether a row of the file's PRACDP holds employee number `nr`: the one rule of
// core::JestWPliku. The proposal and the check of the number typed both ask this, and nothing
// else.
bool NumerWPliku(db::Database& db, int nr)
{
    return core::JestWPliku(db, QStringLiteral("PRACDP"), {{PrcIdNowego, nr}});
}

} // namespace

int WolnyNrPracownika(const QStringList& numeryNaLiscie, const std::function<bool(int)>& wolnyWPliku)
{
    std::vector<int> zajete;
    zajete.reserve(std::size_t(numeryNaLiscie.size()));
    for (const QString& t : numeryNaLiscie)
        if (const auto n = NumerPozycji(t))
            zajete.push_back(*n);
    return core::NajnizszyWolny(zajete, wolnyWPliku);
}

MaskiSkladnikow MaskiAktywnych(const payroll::Skladniki& sk)
{
    MaskiSkladnikow m;
    for (int n = 1; n <= 30; ++n)
        if (sk.AktSp[n])
            m.dod |= std::int32_t(1) << (n - 1);
    for (int n = 1; n <= 15; ++n)
        if (sk.AktSm[n])
            m.pot = std::int16_t(m.pot | (1 << (n - 1)));
    return m;
}

bool ZapiszNowegoPracownika(const Rejestracja& r, const DaneNowego& dane)
{
    const MaskiSkladnikow maski = MaskiAktywnych(r.skladniki);
    const QString& pierwsza = EmployeeTables[0]; // PRACDP
    // Each table is added to and sent before the next one is touched, so a failure leaves
    // no unsent row behind: the guard restores every recordset that sent.
    return core::DodajJesliWolny(
        r.db, pierwsza, [&] { return NumerWPliku(r.db, dane.nr); },
        [&] {
            const auto recordsety = RecordsetyPracownika(r.rs);
            const db::Cond numer = db::eq(PrcIdNowego, dane.nr);
            for (int i = 0; i < EmployeeTables.size(); ++i) {
                const QString& tabela = EmployeeTables[i];
                db::Recordset& rs = *recordsety[i];
                // rows of an employee of this number another desk deleted since they were
                // read leave, so that the recordset holds the new employee's row alone
                if (rs.exists({numer}) && !rs.hasPending() && !rs.hasFilter())
                    rs.readAgain(numer);
                rs.addNew();
                for (const EmployeeColumn& k : employeeColumns(tabela))
                    rs.setValue(QString::fromUtf16(k.name), wartoscNowego(k, dane, r.stale, maski));
                rs.updateBatch();
            }
        });
}

std::optional<int> NowyPracownik(const Rejestracja& r, const QStringList& numeryNaLiscie, const ZapytajONowego& zapytaj,
                                 const std::function<void()>& poZajetym)
{
    // the lowest number free in the list and in the file (an employee another desk registered
    // since the list was read included): each number free in the list asked of the file by
    // its key, from the lowest up, until one is free there too; a number refused in this
    // registration is never proposed again
    std::set<int> odrzucone;
    const auto propozycja = [&] {
        return WolnyNrPracownika(numeryNaLiscie,
                                 [&](int nr) { return !odrzucone.contains(nr) && !NumerWPliku(r.db, nr); });
    };
    DaneNowego dane;
    for (;;) {
        dane = zapytaj(propozycja());
        if (dane.nr == 0)
            return std::nullopt;
        // Checked by the file whatever the list and the recordsets show: a number can be in
        // PRACDP without being listed, and listed or read after another desk deleted him.
        const bool zajety = NumerWPliku(r.db, dane.nr);
        if (!zajety) {
            if (dane.nazwisko.isEmpty())
                return std::nullopt;
            try {
                if (ZapiszNowegoPracownika(r, dane))
                    break;
            } catch (const db::DataError&) {
                r.dialogs.critical(common::leadAndCause(QStringLiteral("Nowy pracownik nie został zarejestrowany."),
                                                        ui::failureText(std::current_exception()), QLatin1Char('\n')));
                return std::nullopt;
            }
        }
        // another desk registered that number since the list was read: the list read again
        const auto naLiscie = [&](const QString& t) { return NumerPozycji(t) == dane.nr; };
        if (poZajetym && (!zajety || std::none_of(numeryNaLiscie.begin(), numeryNaLiscie.end(), naLiscie)))
            poZajetym();
        odrzucone.insert(dane.nr);
        if (r.dialogs.message(TekstNumerIstnieje, ui::Icon::Critical, ui::Buttons::YesNo, QStringLiteral("Błąd !"))
            != ui::Answer::Yes)
            return std::nullopt;
    }

    if (r.dialogs.ask(TekstZgloszenieSpoleczne)) {
        const int oiZua = r.dialogs.ask(TekstZgloszenieZdrowotne) ? 1 : 2;
        try {
            UstawZgloszenieZUA(r.rs, dane.nr, oiZua);
        } catch (const db::DataError& e) {
            r.dialogs.critical(common::leadAndCause(QStringLiteral("Nie zapisano zgłoszenia do ubezpieczeń."),
                                                    e.message(), QLatin1Char('\n')));
        }
    }
    return dane.nr;
}

QString NumerNowegoPoWyjsciu(const QString& tekst, int propozycja)
{
    const auto v = conv::parseNumeric(tekst);
    if (v && *v == v->roundTo(0) && *v >= Currency() && *v <= Currency::fromUnits(9999))
        return QString::number(v->raw() / Currency::Scale);
    return QString::number(propozycja);
}

} // namespace employees
