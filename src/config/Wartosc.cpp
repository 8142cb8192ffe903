#include "config/Wartosc.h"

#include <stdexcept>

namespace config {

namespace {

template <typename T, typename V>
const T& pobierz(const V& v, const char* rodzaj)
{
    if (const T* p = std::get_if<T>(&v))
        return *p;
    throw std::logic_error(std::string("Wartosc: ustawienie nie jest rodzaju ") + rodzaj);
}

} // namespace

Wartosc::Wartosc(std::optional<QDate> v)
{
    if (v && v->isValid())
        v_ = *v;
}

Rodzaj Wartosc::rodzaj() const
{
    switch (v_.index()) {
    case 1:
        return Rodzaj::W;
    case 2:
        return Rodzaj::A;
    case 3:
        return Rodzaj::F;
    case 4:
        return Rodzaj::T;
    default:
        return Rodzaj::D;
    }
}

std::int16_t Wartosc::calkowita() const { return pobierz<std::int16_t>(v_, "W"); }
Currency Wartosc::kwota() const { return pobierz<Currency>(v_, "A"); }
bool Wartosc::flaga() const { return pobierz<bool>(v_, "F"); }
const QString& Wartosc::tekst() const { return pobierz<QString>(v_, "T"); }

std::optional<QDate> Wartosc::data() const
{
    if (brak())
        return std::nullopt;
    return pobierz<QDate>(v_, "D");
}

} // namespace config
