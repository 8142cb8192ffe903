#include "app/Hasla.h"

#include <sodium.h>

#include <stdexcept>

namespace core {

static_assert(LimityProgramu.operacje == crypto_pwhash_OPSLIMIT_INTERACTIVE
                  && LimityProgramu.pamiec == crypto_pwhash_MEMLIMIT_INTERACTIVE,
              "the program hashes passwords with libsodium's interactive limits");

namespace {

void przygotujSodium()
{
    static const bool gotowe = sodium_init() >= 0;
    if (!gotowe)
        throw std::runtime_error("libsodium cannot be initialised");
}

// The hash an unknown name's password is checked against: a random password's, made at
// the program's own cost, so that the check takes as long as for a real account.
QByteArray& skrotZastepczy()
{
    static QByteArray skrot;
    return skrot;
}

int& liczbaObliczen()
{
    static int n = 0;
    return n;
}

} // namespace

QString Przytnij(const QString& tekst)
{
    qsizetype od = 0;
    qsizetype doZnaku = tekst.size();
    while (od < doZnaku && tekst.at(od) == QLatin1Char(' '))
        ++od;
    while (doZnaku > od && tekst.at(doZnaku - 1) == QLatin1Char(' '))
        --doZnaku;
    return tekst.mid(od, doZnaku - od);
}

QString SkrotHasla(const QString& haslo, const LimityHasla& limity)
{
    przygotujSodium();
    const QByteArray bajty = haslo.toUtf8();
    char skrot[crypto_pwhash_STRBYTES];
    ++liczbaObliczen();
    if (crypto_pwhash_str(skrot, bajty.constData(), static_cast<unsigned long long>(bajty.size()), limity.operacje,
                          limity.pamiec)
        != 0)
        throw std::runtime_error("crypto_pwhash_str: out of memory");
    return QString::fromLatin1(skrot);
}

void PrzygotujSkrotZastepczy()
{
    if (!skrotZastepczy().isEmpty())
        return;
    przygotujSodium();
    unsigned char losowe[32];
    randombytes_buf(losowe, sizeof losowe);
    skrotZastepczy() =
        SkrotHasla(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(losowe), sizeof losowe).toBase64()),
                   LimityProgramu)
            .toLatin1();
}

void ZapomnijSkrotZastepczy() { skrotZastepczy().clear(); }

int LiczbaObliczenHasel() { return liczbaObliczen(); }

bool HasloPasuje(const QString& haslo, const QString& skrot)
{
    przygotujSodium();
    const QByteArray bajty = haslo.toUtf8();
    const auto sprawdz = [&](const QByteArray& zapisany) {
        ++liczbaObliczen();
        return crypto_pwhash_str_verify(zapisany.constData(), bajty.constData(),
                                        static_cast<unsigned long long>(bajty.size()))
               == 0;
    };
    const QByteArray zapisany = skrot.toLatin1();
    if (zapisany.isEmpty() || zapisany.size() >= crypto_pwhash_STRBYTES
        || !zapisany.startsWith(QByteArrayLiteral("$argon2"))) {
        // No hash to check against: the same verification is done on the stand-in hash
        // (made now only when the start has not made it yet).
        PrzygotujSkrotZastepczy();
        sprawdz(skrotZastepczy());
        return false;
    }
    return sprawdz(zapisany);
}

QString HasloAdministratora() { return Przytnij(qEnvironmentVariable("MORWIK_ADMIN_PASSWORD")); }

} // namespace core
