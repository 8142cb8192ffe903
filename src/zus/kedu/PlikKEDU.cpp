#include "zus/kedu/PlikKEDU.h"

#include "common/Encoding.h"
#include "common/FieldFit.h"
#include "common/Format.h"
#include "config/Stale.h"
#include "zus/PolaKEDU.h"

#include <algorithm>

namespace zus {

namespace {

const QString NiezapisanyPlik = QStringLiteral(" Plik nie został zapisany.");

QString Spacje(int n) { return QString(n, QLatin1Char(' ')); }

void KoniecLinii(QByteArray& bajty) { conv::DopiszBajty(bajty, "\r\n", 2); }

} // namespace

DanePlatnikaKEDU DanePlatnika(const config::Stale& s)
{
    DanePlatnikaKEDU d;
    d.skrot = s.DaneFirmy[2];
    d.nip = s.DaneFirmy[6];
    d.regon = s.DaneFirmy[7];
    const auto tekst = [&](int nr) {
        const config::Wartosc& w = s.DanePlatnikaOsoby[std::size_t(nr - 311)];
        return w.rodzaj() == config::Rodzaj::T ? w.tekst() : QString();
    };
    d.nazwisko = tekst(311);
    d.imie = tekst(312);
    d.seria = tekst(317);
    d.numer = tekst(318);
    d.pesel = tekst(319);
    const config::Wartosc& ur = s.DanePlatnikaOsoby[315 - 311];
    if (ur.rodzaj() == config::Rodzaj::D)
        d.urodzony = ur.data().value_or(QDate());
    return d;
}

PlikKEDU::PlikKEDU(DanePlatnikaKEDU platnik, QDate dzis) : platnik_(std::move(platnik)), dzis_(dzis) {}

QString PlikKEDU::Miejsce(bool wNawiasie) const
{
    QString m = QStringLiteral("dokument ZUS ") + typ_;
    if (!blok_.isEmpty())
        m += QStringLiteral(", blok %1, wiersz %2").arg(blok_).arg(wNawiasie ? wiersz_ : wiersz_ + 1);
    QString kto;
    if (prc_ != 0)
        kto = QStringLiteral("pracownik nr %1").arg(prc_);
    else if (!deklaracja_.isEmpty())
        kto = QStringLiteral("deklaracja ") + deklaracja_;
    if (!kto.isEmpty())
        m += wNawiasie ? QStringLiteral(", ") + kto : QStringLiteral(" (") + kto + QStringLiteral(")");
    return m;
}

void PlikKEDU::Linia(const QString& tekst)
{
    ++wiersz_;
    const auto sterujacy = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0); };
    // A control character becomes a blank (the text is copied only when it has one).
    QString t;
    QStringView linia = tekst;
    if (std::any_of(tekst.begin(), tekst.end(), sterujacy)) {
        t = tekst;
        std::replace_if(t.begin(), t.end(), sterujacy, QLatin1Char(' '));
        linia = t;
    }
    const qsizetype zly = conv::appendEncoded(bajty_, linia, conv::CodePage::Iso88592);
    if (zly >= 0)
        throw BladKEDU(conv::ZnakPozaKodem(linia, zly, conv::CodePage::Iso88592, Miejsce(true)) + NiezapisanyPlik);
    KoniecLinii(bajty_);
}

void PlikKEDU::Blok(const QString& tag)
{
    blok_ = tag;
    wiersz_ = 0;
    Linia(QStringLiteral("<") + tag + QStringLiteral(">"));
}

void PlikKEDU::KoniecBloku()
{
    Linia(QStringLiteral("</") + blok_ + QStringLiteral(">"));
    blok_.clear();
    wiersz_ = 0;
}

BladKEDU PlikKEDU::KwotaNieMiesciSie(Currency a) const
{
    return BladKEDU(conv::NieMiesciSie(conv::generalForm(a), Miejsce(false)) + NiezapisanyPlik);
}

QString PlikKEDU::Kwota(Currency a, int w, bool ujemna) const
{
    if (std::optional<QString> pole = conv::KwotaWPolu(a, w, ujemna))
        return *pole;
    throw KwotaNieMiesciSie(a);
}

void PlikKEDU::SprawdzLiczbe(std::int64_t n, int cyfry, const QString& wartosc) const
{
    std::int64_t granica = 1;
    for (int i = 0; i < cyfry; ++i)
        granica *= 10;
    if (n < 0 || n >= granica)
        throw BladKEDU(conv::NieMiesciSie(wartosc.isEmpty() ? QString::number(n) : wartosc, Miejsce(false))
                       + NiezapisanyPlik);
}

QString PlikKEDU::Liczba(std::int64_t n, int cyfry, const QString& wartosc) const
{
    SprawdzLiczbe(n, cyfry, wartosc);
    QByteArray b;
    conv::DopiszZZerami(b, n, cyfry);
    return QString::fromLatin1(b);
}

void PlikKEDU::LiniaKwoty(Currency a, int w, bool ujemna)
{
    if (!conv::DopiszKwoteWPolu(bajty_, a, w, ujemna))
        throw KwotaNieMiesciSie(a);
    ++wiersz_;
    KoniecLinii(bajty_);
}

void PlikKEDU::LiniaLiczb(std::initializer_list<PoleLiczby> pola)
{
    for (const PoleLiczby& p : pola)
        SprawdzLiczbe(p.n, p.cyfry, {});
    for (const PoleLiczby& p : pola)
        conv::DopiszZZerami(bajty_, p.n, p.cyfry);
    ++wiersz_;
    KoniecLinii(bajty_);
}

void PlikKEDU::LiniaAscii(std::string_view tekst)
{
    ++wiersz_;
    conv::DopiszBajty(bajty_, tekst.data(), qsizetype(tekst.size()));
    KoniecLinii(bajty_);
}

void PlikKEDU::NaglowekKEDU()
{
    Linia(QStringLiteral("<!DOCTYPE KEDU PUBLIC '-//ZUS//DTD KEDU 1.0//PL' ["));
    Linia(QStringLiteral("<!ENTITY wersja '001.000'>"));
    Linia(QStringLiteral("<!ENTITY strona.kodowa 'ISO 8859-2'>]>"));
    Linia(QStringLiteral("<KEDU>"));
    Linia(QStringLiteral("<naglowek.KEDU>"));
    for (int i = 0; i < 4; ++i)
        Linia(Spacje(30));
    Linia(Spacje(19));
    Linia(QStringLiteral("</naglowek.KEDU>"));
}

void PlikKEDU::StopkaKEDU()
{
    Linia(QStringLiteral("<stopka.KEDU>"));
    Linia(QStringLiteral("</stopka.KEDU>"));
    Linia(QStringLiteral("</KEDU>"));
}

void PlikKEDU::NaglowekDokumentu(const QString& typ)
{
    Linia(QStringLiteral("<ZUS") + typ + QStringLiteral(".DP>"));
    Linia(QStringLiteral("<naglowek.DP>"));
    for (int i = 0; i < 8; ++i)
        Linia(Spacje(30));
    Linia(Spacje(5));
    Linia(QStringLiteral("</naglowek.DP>"));
}

void PlikKEDU::StopkaDokumentu(const QString& typ)
{
    Linia(QStringLiteral("<stopka.DP>"));
    Linia(QStringLiteral("</stopka.DP>"));
    Linia(QStringLiteral("</ZUS") + typ + QStringLiteral(".DP>"));
}

void PlikKEDU::BlokDIPL()
{
    const DanePlatnikaKEDU& p = platnik_;
    Blok(QStringLiteral("DIPL"));
    Linia(PoleKEDU(TylkoCyfry(p.nip), 10));
    Linia(PoleKEDU(p.regon, 14));
    Linia(PoleKEDU(p.pesel, 11));
    Linia(Spacje(1));
    Linia(PoleKEDU(p.seria.trimmed() + p.numer.trimmed(), 9));
    Linia(PoleKEDU(p.skrot, 31));
    Linia(PoleKEDU(p.nazwisko, 31));
    Linia(PoleKEDU(p.imie, 22));
    Linia(DataKEDU(p.urodzony));
    Linia(QString(16, QLatin1Char('0')));
    Linia(QString(16, QLatin1Char('0')));
    Linia(QStringLiteral("00"));
    KoniecBloku();
}

void PlikKEDU::DokumentKEDU(const QString& typ, const std::function<void()>& tresc)
{
    Dokument(typ);
    NaglowekDokumentu(typ);
    Linia(QStringLiteral("<ZUS") + typ + QStringLiteral(">"));
    tresc();
    Linia(QStringLiteral("</ZUS") + typ + QStringLiteral(">"));
    StopkaDokumentu(typ);
    ++LiczbaDokumentowKEDU;
}

} // namespace zus
