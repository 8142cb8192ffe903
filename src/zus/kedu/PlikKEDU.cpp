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

QString SpacjeKEDU(int n) { return QString(n, QLatin1Char(' ')); }

// A character of a line written as a blank: a control character of either range.
bool Sterujacy(char16_t u) { return u < 0x20 || (u >= 0x7F && u < 0xA0); }

// The characters of `tekst` as ISO-8859-2 bytes at `do_`, a control character as a blank;
// false at the first character the code page lacks.
bool Koduj(char* do_, QStringView tekst)
{
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char16_t u = tekst[i].unicode();
        if (u < 0x80) {
            do_[i] = Sterujacy(u) ? ' ' : char(u);
        } else if (u < 0xA0) {
            do_[i] = ' ';
        } else {
            const int b = conv::byteOf(u, conv::CodePage::Iso88592);
            if (b < 0)
                return false;
            do_[i] = char(b);
        }
    }
    return true;
}

char* KoniecLinii(char* p)
{
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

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

const QByteArray& PlikKEDU::Bajty()
{
    bajty_.truncate(zapisane_);
    // the next line grows it back to its capacity (copied first when the bytes given out
    // are still shared)
    pojemnosc_ = zapisane_;
    return bajty_;
}

void PlikKEDU::Powieksz(qsizetype n)
{
    bajty_.truncate(zapisane_);
    const qsizetype potrzeba = zapisane_ + n;
    if (bajty_.capacity() < potrzeba)
        bajty_.reserve(std::max({potrzeba, 2 * bajty_.capacity(), qsizetype(4096)}));
    bajty_.resize(bajty_.capacity());
    poczatek_ = bajty_.data();
    pojemnosc_ = bajty_.size();
}

void PlikKEDU::ZnakPozaKodem(QStringView linia) const
{
    QString t = linia.toString();
    std::replace_if(
        t.begin(), t.end(), [](QChar c) { return Sterujacy(c.unicode()); }, QLatin1Char(' '));
    throw BladKEDU(conv::ZnakPozaKodem(t, conv::firstUnencodable(t, conv::CodePage::Iso88592), conv::CodePage::Iso88592,
                                       Miejsce(true))
                   + NiezapisanyPlik);
}

void PlikKEDU::Linia(QStringView tekst)
{
    ++wiersz_;
    char* p = Wolne(tekst.size() + 2);
    if (!Koduj(p, tekst))
        ZnakPozaKodem(tekst);
    Zapisane(KoniecLinii(p + tekst.size()));
}

void PlikKEDU::LiniaPol(std::initializer_list<PoleTekstu> pola)
{
    ++wiersz_;
    qsizetype dl = 2;
    for (const PoleTekstu& pole : pola)
        dl += std::max(pole.w, 0);
    char* p = Wolne(dl);
    for (const PoleTekstu& pole : pola) {
        if (pole.w <= 0)
            continue;
        const QStringView t = pole.tekst.first(std::min<qsizetype>(pole.tekst.size(), pole.w));
        if (!Koduj(p, t)) {
            QString linia;
            for (const PoleTekstu& q : pola)
                linia += PoleKEDU(q.tekst.toString(), q.w);
            ZnakPozaKodem(linia);
        }
        p = std::fill_n(p + t.size(), pole.w - t.size(), ' ');
    }
    Zapisane(KoniecLinii(p));
}

void PlikKEDU::Znacznik(bool zamykajacy, QStringView tag)
{
    ++wiersz_;
    char* p = Wolne(tag.size() + 5);
    *p++ = '<';
    if (zamykajacy)
        *p++ = '/';
    if (!Koduj(p, tag))
        ZnakPozaKodem((zamykajacy ? QStringLiteral("</") : QStringLiteral("<")) + tag.toString() + QLatin1Char('>'));
    p += tag.size();
    *p++ = '>';
    Zapisane(KoniecLinii(p));
}

void PlikKEDU::Blok(const QString& tag)
{
    blok_ = tag;
    wiersz_ = 0;
    Znacznik(false, tag);
}

void PlikKEDU::KoniecBloku()
{
    Znacznik(true, blok_);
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
    char* p = Wolne(64 + 2);
    const int n = conv::ZapiszKwoteWPolu(p, a, w, ujemna);
    if (n < 0)
        throw KwotaNieMiesciSie(a);
    ++wiersz_;
    Zapisane(KoniecLinii(p + n));
}

void PlikKEDU::LiniaLiczb(std::initializer_list<PoleLiczby> pola)
{
    for (const PoleLiczby& p : pola)
        SprawdzLiczbe(p.n, p.cyfry, {});
    char* p = Wolne(64 * qsizetype(pola.size()) + 2);
    for (const PoleLiczby& pole : pola)
        p += conv::ZapiszZZerami(p, pole.n, pole.cyfry);
    ++wiersz_;
    Zapisane(KoniecLinii(p));
}

void PlikKEDU::LiniaAscii(std::string_view tekst)
{
    ++wiersz_;
    char* p = Wolne(qsizetype(tekst.size()) + 2);
    Zapisane(KoniecLinii(std::copy(tekst.begin(), tekst.end(), p)));
}

void PlikKEDU::NaglowekKEDU()
{
    Linia(QStringLiteral("<!DOCTYPE KEDU PUBLIC '-//ZUS//DTD KEDU 1.0//PL' ["));
    Linia(QStringLiteral("<!ENTITY wersja '001.000'>"));
    Linia(QStringLiteral("<!ENTITY strona.kodowa 'ISO 8859-2'>]>"));
    Linia(QStringLiteral("<KEDU>"));
    Linia(QStringLiteral("<naglowek.KEDU>"));
    for (int i = 0; i < 4; ++i)
        Linia(SpacjeKEDU(30));
    Linia(SpacjeKEDU(19));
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
        Linia(SpacjeKEDU(30));
    Linia(SpacjeKEDU(5));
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
    Linia(SpacjeKEDU(1));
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
