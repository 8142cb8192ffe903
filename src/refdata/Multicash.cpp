#include "refdata/Multicash.h"

#include "common/CompleteFile.h"
#include "common/Encoding.h"
#include "common/Failure.h"
#include "common/FieldFit.h"
#include "common/Format.h"
#include "common/PolishText.h"
#include "config/Stale.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "zus/PolaKEDU.h"

#include <algorithm>

namespace refdata {

namespace {

// A text as a field may hold it: quotes, line breaks and other control characters become
// blanks (a comma too where the field is not quoted).
QString czysty(QString t, bool wCudzyslowie = true)
{
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == u'"' || (!wCudzyslowie && u == u','))
            c = QLatin1Char(' ');
    }
    return t;
}

QString wCudzyslowie(const QString& t) { return QLatin1Char('"') + czysty(t) + QLatin1Char('"'); }

// The parts of a field joined by "|", each upper-cased; a "|" inside a part (a name, a
// street, the details) becomes a blank, so the field keeps its number of parts.
QString czesci(const QStringList& teksty)
{
    QStringList duze;
    for (const QString& t : teksty)
        duze << conv::plUpper(t).replace(QLatin1Char('|'), QLatin1Char(' '));
    return duze.join(QLatin1Char('|'));
}

bool jestCyfra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const QString NiezapisanyPlik = QStringLiteral(" Plik nie został zapisany.");

QString tekst(const db::Recordset& rs, const char* pole)
{
    const db::Value v = rs.value(QString::fromLatin1(pole));
    return v.isNull() ? QString() : v.toText();
}

} // namespace

QString OczyscNumerKonta(const QString& konto)
{
    const qsizetype i = konto.indexOf(QLatin1Char('-'));
    return i < 0 ? QString() : konto.mid(i + 1);
}

QString NumerKontaMCS(const QString& konto) { return OczyscNumerKonta(konto).remove(QLatin1Char(' ')); }

bool KontoOdbiorcyPoprawne(const QString& konto)
{
    if (!konto.contains(QLatin1Char('-')))
        return false;
    bool cyfra = false;
    for (const QChar c : NumerKontaMCS(konto)) {
        if (jestCyfra(c))
            cyfra = true;
        else if (c != QLatin1Char('-'))
            return false;
    }
    return cyfra;
}

bool KontoZleceniodawcyPoprawne(const QString& konto)
{
    const QStringView bank = QStringView(konto).left(konto.indexOf(QLatin1Char('-')));
    return KontoOdbiorcyPoprawne(konto) && bank.size() == 8 && std::all_of(bank.begin(), bank.end(), jestCyfra);
}

QString LiniaMCS(const ParametryMCS& p, const config::Stale& stale, const OdbiorcaMCS& o)
{
    const QString szczegoly = czysty(p.SzczegolyMCS);
    const QStringList pola = {
        QStringLiteral("110"),
        zus::DataRRRRMMDD(p.DataPlatnMCS),
        zus::KwotaKEDU(o.Kwota, 15),
        czysty(p.KontoMCS.left(8), false),
        QStringLiteral("0"),
        wCudzyslowie(NumerKontaMCS(p.KontoMCS)),
        wCudzyslowie(NumerKontaMCS(o.Konto)),
        wCudzyslowie(czesci({stale.MCSNazwa1, stale.MCSNazwa2, stale.MCSUlica, stale.MCSKod})),
        wCudzyslowie(czesci({o.Linia1, o.Linia2, o.Linia3, o.Linia4})),
        QStringLiteral("0"),
        czysty(o.KontoBank.left(8), false),
        wCudzyslowie(
            czesci({szczegoly.mid(0, 35), szczegoly.mid(35, 35), szczegoly.mid(70, 35), szczegoly.mid(105, 35)})),
        QStringLiteral("\"\""),
        QStringLiteral("\"\""),
        QStringLiteral("\"  \""),
        QStringLiteral("\"|||||\""),
    };
    return pola.join(QLatin1Char(','));
}

QString NazwaPlikuMCS(const QDate& wystawienie, int paczka)
{
    return conv::formatInt(wystawienie.year() % 100, 2) + conv::formatInt(wystawienie.month(), 2)
           + conv::formatInt(wystawienie.day(), 2) + conv::formatInt(paczka, 2);
}

QString SciezkaPlikuMCS(const QString& katalog, const QString& nazwa)
{
    const bool konczySie = katalog.endsWith(QLatin1Char('/')) || katalog.endsWith(QLatin1Char('\\'));
    return katalog + (konczySie ? QString() : QStringLiteral("/")) + nazwa + QStringLiteral(".pli");
}

PlikMCS::PlikMCS(db::Database& db, const ParametryMCS& p, const config::Stale& stale)
    : p_(p), stale_(stale), dp_(std::make_unique<db::Recordset>()), pr_(std::make_unique<db::Recordset>())
{
    dp_->openQuery(db, QStringLiteral("SELECT PRC_ID, Imie_1, Naz, ulica, nr_domu, nr_miesz, Kod, miasto FROM PRACDP"));
    pr_->openQuery(db, QStringLiteral("SELECT PRC_ID, konto FROM PRACPR"));
    if (!KontoZleceniodawcyPoprawne(p.KontoMCS))
        blad_ = conv::NieMiesciSie(QLatin1Char('"') + p.KontoMCS + QLatin1Char('"'),
                                   QStringLiteral("rachunek zleceniodawcy"))
                + NiezapisanyPlik;
}

PlikMCS::~PlikMCS() = default;

PlikMCS::Wynik PlikMCS::PrzelewMCSDlaPracownika(int prcId, Currency kwota)
{
    const db::Cond klucz = db::eq(QStringLiteral("PRC_ID"), prcId);
    if (!dp_->findFirst(klucz) || !pr_->findFirst(klucz))
        return Wynik::BrakOsoby;
    OdbiorcaMCS o;
    o.Kwota = kwota;
    o.Konto = tekst(*pr_, "konto");
    o.KontoBank = o.Konto;
    if (!KontoOdbiorcyPoprawne(o.Konto)) {
        pominiete_.push_back({prcId, tekst(*dp_, "Naz"), tekst(*dp_, "Imie_1")});
        return Wynik::BledneKonto;
    }
    o.Linia1 = tekst(*dp_, "Imie_1") + QLatin1Char(' ') + tekst(*dp_, "Naz");
    o.Linia2 =
        tekst(*dp_, "ulica") + QLatin1Char(' ') + tekst(*dp_, "nr_domu") + QLatin1Char('/') + tekst(*dp_, "nr_miesz");
    o.Linia3 = tekst(*dp_, "Kod") + QLatin1Char(' ') + tekst(*dp_, "miasto");
    ZapiszPrzelewMCS(o, prcId);
    return Wynik::Zapisano;
}

void PlikMCS::ZapiszPrzelewMCS(const OdbiorcaMCS& o, int prcId)
{
    if (blad_)
        return;
    // The amount must fit its 15 digits of grosze whole and not be below 0: a cut amount
    // would pay the wrong sum, so the file is not written at all.
    if (!conv::KwotaWPolu(o.Kwota, 15)) {
        blad_ = conv::NieMiesciSie(conv::generalForm(o.Kwota), QStringLiteral("przelew, pracownik nr %1").arg(prcId))
                + NiezapisanyPlik;
        return;
    }
    linie_.push_back({prcId, LiniaMCS(p_, stale_, o)});
}

std::optional<QString> PlikMCS::Zapisz(const QString& sciezka) const
{
    if (blad_)
        return blad_;
    QByteArray bajty;
    for (const Linia& l : linie_) {
        const qsizetype zly = conv::firstUnencodable(l.tekst, conv::CodePage::Windows1250);
        if (zly >= 0)
            return conv::ZnakPozaKodem(l.tekst, zly, conv::CodePage::Windows1250,
                                       QStringLiteral("przelew, pracownik nr %1").arg(l.prcId))
                   + NiezapisanyPlik;
        bajty += conv::toWindows1250(l.tekst);
        bajty += "\r\n";
    }
    try {
        common::writeCompleteFile(sciezka, bajty);
    } catch (const common::FileWriteError& e) {
        return e.detail(); // "Nie można zapisać pliku " + the path + "."
    }
    return std::nullopt;
}

QString KomunikatPominietych(const std::vector<PlikMCS::Pominiety>& pominiete)
{
    if (pominiete.empty())
        return {};
    QString t = QStringLiteral("Pominięte przelewy (brak lub błędny numer konta):");
    for (const PlikMCS::Pominiety& p : pominiete)
        t +=
            QLatin1Char('\n') + conv::formatInt(p.prcId, 3) + QLatin1Char(' ') + p.nazwisko + QLatin1Char(' ') + p.imie;
    return t;
}

} // namespace refdata
