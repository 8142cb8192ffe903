#include "core/dialogs/WyborPracownika.h"

#include "common/PolishText.h"
#include "core/NowyRekord.h"
#include "core/WierszListy.h"
#include "db/Database.h"
#include "ui/ErrorBoundary.h"

#include <map>

namespace core {

namespace {

bool jest(const QString& flaga, char16_t wartosc) { return conv::plUpper(flaga) == QString(QChar(wartosc)); }

} // namespace

bool NaLiscieWyboru(int tryb, const QString& zwoln, const QString& umowaZlec, const QString& umowaODzielo,
                    const QString& honorarium)
{
    if (!jest(zwoln, u'N'))
        return false;
    if (tryb == 1)
        return true;
    return ((tryb & 2) && jest(umowaZlec, u'T')) || ((tryb & 4) && jest(umowaODzielo, u'T'))
           || ((tryb & 8) && jest(honorarium, u'T'))
           || ((tryb & 1) && jest(umowaZlec, u'N') && jest(umowaODzielo, u'N') && jest(honorarium, u'N'));
}

std::vector<OsobaWyboru> OsobyDoWyboru(db::Database& db, int tryb)
{
    struct Zatrudnienie {
        QString zwoln, zlec, odz, hon, dzial;
    };
    // The first row of each number, as a lookup from the first row would find it.
    std::map<int, Zatrudnienie> pracpr;
    for (const auto& r : db.query(QStringLiteral(
             "SELECT PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium, dzial FROM PRACPR ORDER BY rowid")))
        pracpr.try_emplace(int(r[0].toInt()),
                           Zatrudnienie{r[1].toText(), r[2].toText(), r[3].toText(), r[4].toText(), r[5].toText()});
    std::map<int, QString> notatki;
    for (const auto& r : db.query(QStringLiteral("SELECT PRC_ID, inf_opis FROM PRACINF ORDER BY rowid")))
        notatki.try_emplace(int(r[0].toInt()), r[1].toText());

    std::vector<OsobaWyboru> osoby;
    for (const auto& r : db.query(QStringLiteral("SELECT PRC_ID, Naz, Imie_1 FROM PRACDP ORDER BY PRC_ID"))) {
        const int prc = int(r[0].toInt());
        const auto p = pracpr.find(prc);
        if (p == pracpr.end() || !NaLiscieWyboru(tryb, p->second.zwoln, p->second.zlec, p->second.odz, p->second.hon))
            continue;
        const auto n = notatki.find(prc);
        osoby.push_back(
            {prc, r[1].toText(), r[2].toText(), p->second.dzial, n == notatki.end() ? QString() : n->second});
    }
    return osoby;
}

std::vector<int> UsunieciZPliku(db::Database& db, const std::vector<int>& numery)
{
    std::vector<WartosciKlucza> klucze;
    klucze.reserve(numery.size());
    for (const int nr : numery)
        klucze.push_back({{QStringLiteral("PRC_ID"), nr}});
    const std::vector<bool> jest = WierszeWPliku(db, QStringLiteral("PRACDP"), klucze);
    std::vector<int> usunieci;
    for (std::size_t i = 0; i < numery.size(); ++i)
        if (!jest[i])
            usunieci.push_back(numery[i]);
    return usunieci;
}

bool PracownikWPliku(ui::Dialogs& dialogs, db::Database& db, int prc)
{
    bool jest = false;
    if (!ui::guarded(dialogs, [&] { jest = UsunieciZPliku(db, {prc}).empty(); }))
        return false;
    if (!jest)
        PowiedzOInnymUzytkowniku(dialogs, TekstUsunietego({QStringLiteral("pracownika nr %1").arg(prc)}));
    return jest;
}

QString KomunikatPustejListy(int tryb)
{
    switch (tryb) {
    case 2:
        return QStringLiteral("Brak pracowników zatrudnionych na umowę - zlecenie.");
    case 4:
        return QStringLiteral("Brak pracowników zatrudnionych na umowę o dzieło.");
    case 8:
        return QStringLiteral("Brak pracowników otrzymujących honoraria.");
    default:
        return QStringLiteral("Brak pracowników na liście.");
    }
}

std::vector<bool> WierszeDzialu(const std::vector<QString>& dzialy, const QString& szukany)
{
    const QString s = conv::plUpper(szukany);
    std::vector<bool> zaznaczone;
    zaznaczone.reserve(dzialy.size());
    for (const QString& d : dzialy)
        zaznaczone.push_back(conv::plUpper(d) == s);
    return zaznaczone;
}

} // namespace core
