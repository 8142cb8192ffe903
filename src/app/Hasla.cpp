#include "app/Hasla.h"

#include "common/Failure.h"

#include <sodium.h>

namespace core {

static_assert(LimityProgramu.operacje == crypto_pwhash_OPSLIMIT_INTERACTIVE
                  && LimityProgramu.pamiec == crypto_pwhash_MEMLIMIT_INTERACTIVE,
              "the program hashes passwords with libsodium's interactive limits");

namespace {

void przygotujSodium()
{
    static const bool gotowe = sodium_init() >= 0;
    if (!gotowe)
        throw common::Failure(common::FailureCause::Other,
                              QStringLiteral("nie można uruchomić biblioteki obliczającej skróty haseł (libsodium)"));
}

class Argon2id final : public ObliczeniaHasel {
public:
    QByteArray skrot(const QByteArray& haslo, const LimityHasla& limity) const override
    {
        przygotujSodium();
        char skrot[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(skrot, haslo.constData(), static_cast<unsigned long long>(haslo.size()), limity.operacje,
                              limity.pamiec)
            != 0)
            // libsodium fails here only where the system gives it no memory for the hash
            throw common::Failure(common::FailureCause::Other,
                                  QStringLiteral("zabrakło pamięci do obliczenia skrótu hasła"));
        return QByteArray(skrot);
    }
    bool pasuje(const QByteArray& skrot, const QByteArray& haslo) const override
    {
        przygotujSodium();
        return crypto_pwhash_str_verify(skrot.constData(), haslo.constData(),
                                        static_cast<unsigned long long>(haslo.size()))
               == 0;
    }
};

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

const char SkrotZastepczy[] =
    "$argon2id$v=19$m=65536,t=2,p=1$rsExfCCo85g0+MNhafTjlQ$aKZVJNybEjY2BJsCEvV2oue/ySvrS8IEjBCB4J2/9aI";

const ObliczeniaHasel& ObliczeniaProgramu()
{
    static const Argon2id obliczenia;
    return obliczenia;
}

QString SkrotHasla(const QString& haslo, const LimityHasla& limity, const ObliczeniaHasel& obliczenia)
{
    return QString::fromLatin1(obliczenia.skrot(haslo.toUtf8(), limity));
}

bool HasloPasuje(const QString& haslo, const QString& skrot, const ObliczeniaHasel& obliczenia)
{
    const QByteArray bajty = haslo.toUtf8();
    const QByteArray zapisany = skrot.toLatin1();
    if (zapisany.isEmpty() || zapisany.size() >= crypto_pwhash_STRBYTES
        || !zapisany.startsWith(QByteArrayLiteral("$argon2"))) {
        // No hash to check against: the same check is done on the stand-in hash.
        obliczenia.pasuje(QByteArray(SkrotZastepczy), bajty);
        return false;
    }
    return obliczenia.pasuje(zapisany, bajty);
}

QString HasloAdministratora() { return Przytnij(qEnvironmentVariable("MORWIK_ADMIN_PASSWORD")); }

} // namespace core
