#pragma once
// The social-insurance document file (KEDU, *.kdu) as it is built: lines of text in
// ISO-8859-2, each ended with CR LF, written as bytes straight into one buffer (a field's
// characters encoded one by one, its padding put in one step) and written whole at the end
// of the run (the previous file stays as it was until then). The frame every document shares: the
// collection's header and footer, the document envelope, the payer block DIPL, the count of
// documents. Each line is checked as it is added: a control character becomes a blank, and
// a character ISO-8859-2 lacks stops the run with BladKEDU naming the document, block,
// line and person. The checked formatters (Kwota, Liczba) stop the run the same way for a
// value that would not fit its field, instead of cutting it.
#include "common/Currency.h"
#include "common/Failure.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace config {
struct Stale;
}
namespace db {
class Database;
}

namespace zus {

// A value or character the file cannot take: the run stops and the file is not written.
class BladKEDU : public common::Failure {
public:
    explicit BladKEDU(const QString& tekst) : Failure(common::FailureCause::Other, tekst) {}
};

// The payer's data of the block DIPL, as the settings hold them at the time of writing.
struct DanePlatnikaKEDU {
    QString nip;      // 306
    QString regon;    // 307
    QString pesel;    // 319
    QString seria;    // 317
    QString numer;    // 318
    QString skrot;    // 302
    QString nazwisko; // 311
    QString imie;     // 312
    QDate urodzony;   // 315 (invalid: none)
};
DanePlatnikaKEDU DanePlatnika(const config::Stale& stale);

class PlikKEDU {
public:
    PlikKEDU(DanePlatnikaKEDU platnik, QDate dzis);
    // One file, written through its own buffer's end: not copied.
    PlikKEDU(const PlikKEDU&) = delete;
    PlikKEDU& operator=(const PlikKEDU&) = delete;

    // Where the lines now added belong, for the messages: the document type ("RCA"), and
    // either the person's number (0: none) or the declaration's label ("20020301").
    void Dokument(const QString& typ) { typ_ = typ; }
    void Pracownik(int prcId)
    {
        prc_ = prcId;
        deklaracja_.clear();
    }
    void Deklaracja(const QString& etykieta)
    {
        deklaracja_ = etykieta;
        prc_ = 0;
    }

    // One line of text. Throws BladKEDU for a character ISO-8859-2 lacks.
    void Linia(QStringView tekst);
    void Linia(const QString& tekst) { Linia(QStringView(tekst)); }
    // A block's opening tag "<TAG>"; the lines after it count from 2 in the messages.
    void Blok(const QString& tag);
    // The block's closing tag "</TAG>".
    void KoniecBloku();

    // Checked fields: an amount 0 or more (negative only with `ujemna`) whose whole grosze
    // fit `w` characters, written as KwotaKEDU; a whole number 0 or more of at most
    // `cyfry` digits, zero-padded. Anything else throws BladKEDU.
    QString Kwota(Currency a, int w, bool ujemna = false) const;
    QString Liczba(std::int64_t n, int cyfry, const QString& wartosc = {}) const;
    // The same fields written straight as one line of digits: LiniaKwoty(a, w) writes
    // Linia(Kwota(a, w)); LiniaLiczb({{n1, c1}, {n2, c2}}) writes Linia(Liczba(n1, c1) +
    // Liczba(n2, c2)).
    void LiniaKwoty(Currency a, int w, bool ujemna = false);
    struct PoleLiczby {
        std::int64_t n;
        int cyfry;
    };
    void LiniaLiczb(std::initializer_list<PoleLiczby> pola);
    // A line of printable ASCII characters (no control character, nothing to encode).
    void LiniaAscii(std::string_view tekst);
    // Text fields written straight as one line: LiniaPol({{t1, w1}, {t2, w2}}) writes
    // Linia(PoleKEDU(t1, w1) + PoleKEDU(t2, w2)), the same bytes and the same stop, without
    // a text of its own.
    struct PoleTekstu {
        QStringView tekst;
        int w;
    };
    void LiniaPol(std::initializer_list<PoleTekstu> pola);
    void LiniaPola(QStringView tekst, int w) { LiniaPol({{tekst, w}}); }

    // The frame.
    void NaglowekKEDU();
    void StopkaKEDU();
    void NaglowekDokumentu(const QString& typ);
    void StopkaDokumentu(const QString& typ);
    void BlokDIPL();
    // The whole envelope: head, "<ZUS"+T+">", the blocks `tresc` writes, "</ZUS"+T+">",
    // foot, and the count raised by 1.
    void DokumentKEDU(const QString& typ, const std::function<void()>& tresc);

    // The file's bytes so far.
    const QByteArray& Bajty();
    qsizetype Rozmiar() const { return zapisane_; }
    // Room for `bajtow` more bytes of the file, so that a long document grows it once
    // instead of step by step as its lines come.
    void Zarezerwuj(qsizetype bajtow)
    {
        if (pojemnosc_ - zapisane_ < bajtow)
            Powieksz(bajtow);
    }
    QDate Dzis() const { return dzis_; }

    // Database changes a writer asks for; the run applies them, in one transaction, only
    // after the file is in place. When that transaction fails, the run shows the changes'
    // messages (`gdyBlad`) instead of its own; a change without one lets the failure through.
    struct Zmiana {
        std::function<void(db::Database&)> zmiana;
        QString gdyBlad;
    };
    void PoZapisie(std::function<void(db::Database&)> zmiana, QString gdyBlad = {})
    {
        zmiany_.push_back({std::move(zmiana), std::move(gdyBlad)});
    }
    const std::vector<Zmiana>& Zmiany() const { return zmiany_; }

    std::int32_t LiczbaDokumentowKEDU = 0;
    std::int32_t LiczbaRachunkowZBA = 0;
    std::int32_t LiczbaAdresowZAA = 0;

private:
    QString Miejsce(bool wNawiasie) const;
    BladKEDU KwotaNieMiesciSie(Currency a) const;
    void SprawdzLiczbe(std::int64_t n, int cyfry, const QString& wartosc) const;
    // The stop for a line whose text (as Linia is given it) holds a character ISO-8859-2
    // lacks.
    [[noreturn]] void ZnakPozaKodem(QStringView linia) const;
    // A block's opening or closing tag as a line.
    void Znacznik(bool zamykajacy, QStringView tag);

    // The room for `n` more bytes after those written: a line is written there and then
    // counted (Zapisane), so that a line that stops the run leaves nothing behind.
    char* Wolne(qsizetype n)
    {
        if (pojemnosc_ - zapisane_ < n)
            Powieksz(n);
        return poczatek_ + zapisane_;
    }
    void Zapisane(const char* koniec) { zapisane_ = koniec - poczatek_; }
    void Powieksz(qsizetype n);

    DanePlatnikaKEDU platnik_;
    QDate dzis_;
    // The buffer is kept at its whole capacity (pojemnosc_ bytes from poczatek_), of which
    // the first zapisane_ are the file; Bajty() cuts it to them.
    QByteArray bajty_;
    char* poczatek_ = nullptr;
    qsizetype pojemnosc_ = 0;
    qsizetype zapisane_ = 0;
    QString typ_;
    int prc_ = 0;
    QString deklaracja_;
    QString blok_;
    int wiersz_ = 0;
    std::vector<Zmiana> zmiany_;
};

} // namespace zus
