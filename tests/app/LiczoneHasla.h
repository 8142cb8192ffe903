#pragma once
// The program's password computations, counted: what a test puts into
// AppContext::obliczeniaHasel (or hands to HasloPasuje) to see how many hashes and checks a
// run made, and against which hashes it checked.
#include "app/Hasla.h"

#include <QByteArrayList>

namespace testapp {

class LiczoneHasla final : public core::ObliczeniaHasel {
public:
    QByteArray skrot(const QByteArray& haslo, const core::LimityHasla& limity) const override
    {
        ++skroty;
        return core::ObliczeniaProgramu().skrot(haslo, limity);
    }
    bool pasuje(const QByteArray& skrot, const QByteArray& haslo) const override
    {
        sprawdzone << skrot;
        return core::ObliczeniaProgramu().pasuje(skrot, haslo);
    }
    int ile() const { return skroty + int(sprawdzone.size()); }

    mutable int skroty = 0;
    mutable QByteArrayList sprawdzone; // the hashes checked against, in order
};

} // namespace testapp
