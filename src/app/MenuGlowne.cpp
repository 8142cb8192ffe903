#include "app/MenuGlowne.h"

#include "app/Uzytkownicy.h"
#include "config/Stale.h"

namespace core {

Akcja AkcjaMenu(const QString& nazwa)
{
    struct Pozycja {
        const char* nazwa;
        Akcja akcja;
    };
    static const Pozycja menu[] = {
        {"mnuPlik_koniec", Akcja::Koniec},
        {"mnuPrac_wszyscy", Akcja::PracWszyscy},
        {"mnuPrac_pracujacy", Akcja::PracPracujacy},
        {"mnuPrac_zwoln", Akcja::PracZwolnieni},
        {"mnuPrac_uzl", Akcja::PracUZL},
        {"mnuPrac_uod", Akcja::PracUOD},
        {"mnuPrac_hon", Akcja::PracHON},
        {"mnuPrac_Umop", Akcja::UmowyOPrace},
        {"mnuPlace_place", Akcja::Place},
        {"mnuPlace_nadg", Akcja::Nadgodziny},
        {"mnuPlace_skladniki", Akcja::SkladnikiPlac},
        {"mnuZlecenia_uzl", Akcja::UZL},
        {"mnuZlecenia_uod", Akcja::UOD},
        {"mnuZlecenia_hon", Akcja::HON},
        {"mnuDniwolne_ogolne", Akcja::DniWolne},
        {"mnuDniwolne_prac", Akcja::DniWolnePr},
        {"mnuDniwolne_transport", Akcja::TrDoPr},
        {"mnuNieob_urlopy", Akcja::RejUrl},
        {"mnuNieob_L4", Akcja::RejZwoln},
        {"mnuAdresy_US", Akcja::US},
        {"mnuAdresy_dzia", Akcja::MPRACY},
        {"mnuAdresy_kontab", Akcja::Konta},
        {"mnuAnalizy_ListaDokDRA", Akcja::ListaDRA},
        {"mnuAnalizy_wydrukiZUS", Akcja::WydrukiZUS},
        {"mnuAnalizy_zbiorzamies", Akcja::ZbiorowkaMies},
        {"mnuAnalizy_zbiorzarok", Akcja::ZbiorowkaRok},
        {"mnuAnalizy_PIT4", Akcja::PIT4},
        {"mnuPIT8B", Akcja::PIT8B},
        {"mnuAnalizy_PIT11", Akcja::PIT11},
        {"mnuPIT40", Akcja::PIT40},
        {"mnuKonfig_stale", Akcja::StaleProgramu},
        {"mnuKonfig_haslo", Akcja::Haslo},
        {"mnuKonfig_arch", Akcja::Archiwum},
        {"mnuKonfig_admin_aktua", Akcja::Aktualizuj},
        {"mnuKonfig_admin_strukt", Akcja::Struktura},
        {"mnuLogUsers", Akcja::ListaUzytkownikow},
        {"mnuHelp", Akcja::Pomoc},
        {"mnuPomoc_Oprog", Akcja::OProgramie},
    };
    for (const Pozycja& p : menu)
        if (nazwa == QLatin1String(p.nazwa))
            return p.akcja;
    return Akcja::Brak;
}

int TrybListyPrac(Akcja a)
{
    const int n = int(a) - int(Akcja::PracWszyscy);
    return n >= 0 && n <= 5 ? n : -1;
}

Akcja AkcjaPrzycisku(int przycisk, const config::Stale& s)
{
    switch (przycisk) {
    case 1:
        return Akcja::PracWszyscy;
    case 3:
        return Akcja::Place;
    case 4:
        if (s.AktywneUmowyZlecenia)
            return Akcja::UZL;
        if (s.AktywneUmowyODzielo)
            return Akcja::UOD;
        if (s.AktywneHonoraria)
            return Akcja::HON;
        return Akcja::Brak;
    case 6:
        return Akcja::DniWolne;
    case 7:
        return Akcja::RejUrl;
    case 9:
        return Akcja::US;
    case 13:
        return Akcja::StaleProgramu;
    case 15:
        return Akcja::Koniec;
    default:
        return Akcja::Brak; // separators; 11 acts only through its items
    }
}

Akcja AkcjaPozycji(int przycisk, int pozycja)
{
    using A = Akcja;
    auto z = [pozycja](std::initializer_list<Akcja> lista) {
        return pozycja >= 1 && pozycja <= int(lista.size()) ? lista.begin()[pozycja - 1] : Akcja::Brak;
    };
    switch (przycisk) {
    case 1:
        return z({A::PracWszyscy, A::PracPracujacy, A::PracZwolnieni, A::PracUZL, A::PracUOD, A::PracHON});
    case 3:
        return z({A::Place, A::Nadgodziny, A::SkladnikiPlac});
    case 4:
        return z({A::UZL, A::UOD, A::HON});
    case 6:
        return z({A::DniWolne, A::DniWolnePr, A::TrDoPr});
    case 7:
        return z({A::RejUrl, A::RejZwoln});
    case 9:
        return z({A::US, A::MPRACY, A::Konta});
    case 11:
        return z(
            {A::ListaDRA, A::WydrukiZUS, A::ZbiorowkaMies, A::ZbiorowkaRok, A::PIT4, A::PIT8B, A::PIT11, A::PIT40});
    case 13:
        return z({A::StaleProgramu, A::Haslo});
    default:
        return A::Brak;
    }
}

std::vector<StanMenu> UstalUprawnienia(int prawa, const config::Stale& s)
{
    const bool A = prawa == TypAdministratora;
    const bool P = A || (prawa & PrawoKadry);
    const bool Q = A || (prawa & PrawoPlace);
    const bool umowy = s.AktywneUmowyZlecenia || s.AktywneUmowyODzielo || s.AktywneHonoraria;
    auto m = [](const char* nazwa, bool w) { return StanMenu{QString::fromLatin1(nazwa), 0, 0, w}; };
    auto t = [](int przycisk, int pozycja, bool w) { return StanMenu{QString(), przycisk, pozycja, w}; };
    return {
        m("mnuPrac", P),
        t(1, 0, P),
        m("mnuPlace", Q),
        t(3, 0, Q),
        m("mnuPlace_nadg", s.AktRejNadg),
        t(3, 2, s.AktRejNadg),
        m("mnuZlecenia", Q),
        t(4, 0, Q && umowy),
        m("mnuZlecenia_uzl", s.AktywneUmowyZlecenia),
        t(4, 1, s.AktywneUmowyZlecenia),
        m("mnuZlecenia_uod", s.AktywneUmowyODzielo),
        t(4, 2, s.AktywneUmowyODzielo),
        m("mnuZlecenia_hon", s.AktywneHonoraria),
        t(4, 3, s.AktywneHonoraria),
        m("mnuDniwolne", Q),
        t(6, 0, Q && s.AktRejPrzepDni),
        m("mnuDniwolne_ogolne", s.AktRejPrzepDni),
        m("mnuDniwolne_prac", s.OsobHarPrac),
        t(6, 2, Q && s.OsobHarPrac),
        m("mnuDniwolne_transport", s.OsobHarPrac),
        t(6, 3, Q && s.OsobHarPrac),
        m("mnuNieob", Q),
        t(7, 0, Q),
        m("mnuAdresy", Q),
        t(9, 0, Q),
        m("mnuAnalizy", Q),
        t(11, 0, Q),
        m("mnuKonfig_stale", Q),
        t(13, 0, Q),
        m("mnuKonfig_admin", A),
    };
}

} // namespace core
