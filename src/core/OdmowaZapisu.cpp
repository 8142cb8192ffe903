#include "core/OdmowaZapisu.h"

#include "common/Format.h"
#include "ui/EtykietaPola.h"

#include <QStringList>

#include <memory>

namespace core {

namespace {

const QString NieZapisano = QStringLiteral("Zmiany nie zostały zapisane.");

QString stanRekordow(const std::vector<RekordOdmowy>& rekordy)
{
    bool zmienione = false, usuniete = false;
    for (const RekordOdmowy& r : rekordy) {
        zmienione = zmienione || r.stan != RekordOdmowy::Stan::Usuniety;
        usuniete = usuniete || r.stan != RekordOdmowy::Stan::Zmieniony;
    }
    const bool jeden = rekordy.size() == 1;
    if (zmienione && usuniete)
        return jeden ? QStringLiteral("został zmieniony lub usunięty")
                     : QStringLiteral("zostały zmienione lub usunięte");
    if (usuniete)
        return jeden ? QStringLiteral("został usunięty") : QStringLiteral("zostały usunięte");
    return jeden ? QStringLiteral("został zmieniony") : QStringLiteral("zostały zmienione");
}

} // namespace

QString TekstOdmowy(const std::vector<RekordOdmowy>& rekordy, bool usuniecie, const QString& ponownie)
{
    if (rekordy.empty())
        return QStringLiteral("Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. ")
               + NieZapisano;
    QStringList opisy;
    for (const RekordOdmowy& r : rekordy)
        if (!r.opis.isEmpty() && !opisy.contains(r.opis))
            opisy << r.opis;
    const bool jeden = rekordy.size() == 1;
    QString tekst = (jeden ? QStringLiteral("Rekord") : QStringLiteral("Rekordy"));
    if (!opisy.isEmpty())
        tekst += QLatin1Char(' ') + opisy.join(QStringLiteral(", "));
    const bool wszystkieUsuniete = std::all_of(
        rekordy.begin(), rekordy.end(), [](const RekordOdmowy& r) { return r.stan == RekordOdmowy::Stan::Usuniety; });
    tekst += QLatin1Char(' ') + stanRekordow(rekordy) + QStringLiteral(" przez innego użytkownika po odczytaniu. ");
    if (usuniecie && wszystkieUsuniete)
        return tekst
               + (jeden ? QStringLiteral("Nie trzeba go już usuwać.") : QStringLiteral("Nie trzeba ich już usuwać."));
    tekst += usuniecie ? (jeden ? QStringLiteral("Rekord nie został usunięty.")
                                : QStringLiteral("Rekordy nie zostały usunięte."))
                       : NieZapisano;

    QStringList pola;
    for (const RekordOdmowy& r : rekordy)
        for (const auto& [etykieta, wartosc] : r.pola)
            pola << (jeden || r.opis.isEmpty() ? etykieta : etykieta + QStringLiteral(" (") + r.opis + QLatin1Char(')'))
                        + QStringLiteral(": ") + wartosc;
    // one field: "pole", "swoją zmianę", "w tym samym polu"; more (or none named): the plural
    const bool jednoPole = pola.size() == 1;
    if (usuniecie) {
        if (!pola.isEmpty())
            tekst += (jednoPole ? QStringLiteral("\nInny użytkownik zmienił pole rekordu. W bazie jest teraz:\n")
                                : QStringLiteral("\nInny użytkownik zmienił pola rekordu. W bazie jest teraz:\n"))
                     + pola.join(QLatin1Char('\n'));
        return tekst
               + (jeden ? QStringLiteral("\nOkno pokazuje teraz rekord taki, jak jest w bazie: usuń go ponownie, "
                                         "jeśli nadal ma zostać usunięty.")
                        : QStringLiteral("\nOkno pokazuje teraz rekordy takie, jak są w bazie: usuń je ponownie, "
                                         "jeśli nadal mają zostać usunięte."));
    }
    if (!pola.isEmpty())
        tekst +=
            (jednoPole ? QStringLiteral("\nInny użytkownik zmienił też pole zmienione tutaj. W bazie jest teraz:\n")
                       : QStringLiteral("\nInny użytkownik zmienił też pola zmienione tutaj. W bazie jest teraz:\n"))
            + pola.join(QLatin1Char('\n'));

    if (wszystkieUsuniete)
        tekst += QStringLiteral("\nZmian nie można już zapisać: wyjdź bez zapisywania.");
    else if (jednoPole)
        tekst +=
            QLatin1Char('\n') + (ponownie.isEmpty() ? QStringLiteral("Zapisz ponownie") : ponownie)
            + QStringLiteral(", aby wpisać swoją zmianę w miejsce zmiany innego użytkownika w tym samym polu (jego "
                             "zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby zachować jego "
                             "zmiany.");
    else
        tekst += QLatin1Char('\n') + (ponownie.isEmpty() ? QStringLiteral("Zapisz ponownie") : ponownie)
                 + QStringLiteral(", aby wpisać swoje zmiany w miejsce zmian innego użytkownika w tych samych polach "
                                  "(jego zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby "
                                  "zachować jego zmiany.");
    return tekst;
}

QString TekstWartosci(const db::Value& v)
{
    switch (v.type()) {
    case db::ValueType::Null:
        return QStringLiteral("(brak)");
    case db::ValueType::Money:
        return conv::formatFixed(v.toMoney(), 2).replace(QLatin1Char('.'), QLatin1Char(','));
    case db::ValueType::Text:
        return v.toText().isEmpty() ? QStringLiteral("(puste)") : v.toText();
    default:
        return v.toText(); // a date dd-mm-yyyy, a number in the regional form
    }
}

OpisRekordu OpisRekordu::staly(const QString& opis)
{
    return {[opis](const db::ConflictRow&) { return opis; }, {}};
}

OpisRekordu OpisRekordu::staly(const QString& opis, const std::vector<std::pair<QString, QString>>& etykiety)
{
    ui::EtykietyPol e;
    for (const auto& [nazwa, napis] : etykiety)
        e.dodaj(QString(), nazwa, napis);
    return zEtykiet(opis, e);
}

OpisRekordu OpisRekordu::zEtykiet(const QString& opis, const ui::EtykietyPol& etykiety)
{
    OpisRekordu o = staly(opis);
    o.pole = [etykiety](const QString& tabela, const db::ConflictField& pole) {
        return etykiety.etykieta(tabela, pole.name);
    };
    return o;
}

OpisRekordu OpisStalych(std::function<QString(int numer)> etykieta)
{
    // a setting is a row of its own: the row refused tells which, the label names it
    auto numer = std::make_shared<int>(-1);
    OpisRekordu o;
    o.rekord = [numer](const db::ConflictRow& w) {
        *numer = -1;
        for (const auto& [kolumna, wartosc] : w.key)
            if (kolumna.compare(QLatin1String("Num"), Qt::CaseInsensitive) == 0)
                *numer = int(wartosc.toInt());
        return QStringLiteral("stałych programu");
    };
    o.pole = [numer, etykieta = std::move(etykieta)](const QString&, const db::ConflictField&) {
        if (*numer < 0)
            return QString();
        const QString e = etykieta ? etykieta(*numer) : QString();
        return !e.isEmpty() ? e : QStringLiteral("stała nr ") + QString::number(*numer);
    };
    return o;
}

QString TekstOdmowy(const db::DataError& e, const OpisRekordu& opis)
{
    const auto etykieta = [&opis](const QString& tabela, const db::ConflictField& pole) {
        const QString e = opis.pole ? opis.pole(tabela, pole) : QString();
        return e.isEmpty() ? pole.name : e;
    };
    std::vector<RekordOdmowy> rekordy;
    for (const db::ConflictRow& w : e.conflicts()) {
        RekordOdmowy r;
        r.opis = opis.rekord ? opis.rekord(w) : QString();
        r.stan = w.gone ? RekordOdmowy::Stan::Usuniety : RekordOdmowy::Stan::Zmieniony;
        for (const db::ConflictField& p : w.fields)
            r.pola.emplace_back(etykieta(w.table, p), TekstWartosci(p.inFile));
        rekordy.push_back(std::move(r));
    }
    // a refusal without its rows (a writer that checks the file itself): the window's record
    if (rekordy.empty() && opis.rekord)
        rekordy.push_back({opis.rekord(db::ConflictRow{}), RekordOdmowy::Stan::Nieznany, {}});
    return TekstOdmowy(rekordy, opis.usuniecie, opis.ponownie);
}

QString TekstOdmowyReguly(const db::DataError& e, const OpisRekordu& opis)
{
    // the record first: a window may name its fields by the row it names
    db::ConflictRow wiersz;
    wiersz.table = e.ruleTable();
    const QString rekord = opis.rekord ? opis.rekord(wiersz) : QString();
    QStringList pola;
    for (const QString& kolumna : e.ruleColumns())
        if (const QString etykieta =
                opis.pole ? opis.pole(e.ruleTable(), db::ConflictField{kolumna, {}, {}}) : QString();
            !etykieta.isEmpty() && !pola.contains(etykieta))
            pola << etykieta;
    return db::DataError::ruleText(rekord.isEmpty() ? db::DataError::ruleRecord() : QStringLiteral("Rekord ") + rekord,
                                   e.rule(), pola);
}

} // namespace core
