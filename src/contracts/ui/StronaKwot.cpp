#include "contracts/ui/StronaKwot.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace contracts {

StronaKwot ZbudujStroneKwot(QWidget& strona)
{
    // caption, rate box (or none), amount box
    const struct {
        const char* napis;
        int wsk;
        Pole kwota;
    } wiersze[] = {
        {"Należność brutto:", -1, Brutto},
        {"FE pracodawcy", WskFEPRD, FEPRD},
        {"FE pracownika", WskFEPRC, FEPRC},
        {"FR pracodawcy", WskFRPRD, FRPRD},
        {"FR pracownika", WskFRPRC, FRPRC},
        {"FC", WskFC, FC},
        {"FW", WskFW, FW},
        {"FP", WskFP, FP},
        {"FGŚP", WskFGSP, FGSP},
        {"Ub. zdrowotne", WskUbZdr, UbZdr},
        {"Koszt uzyskania", WskKuz, Kuz},
        {"Podatek", WskPod, Pod},
        {"Należność netto:", -1, Netto},
        {"Przelewem:", -1, Przel},
    };
    StronaKwot s{};
    auto* uklad = new QGridLayout(&strona);
    const auto pole = [&](int p) {
        auto* t = new QLineEdit(&strona);
        t->setObjectName(QString::fromLatin1(PolaRachunku()[std::size_t(p)].kontrolka));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setMaximumWidth(110);
        s.pola[std::size_t(p)] = t;
        s.kolejnosc.push_back(t);
        return t;
    };
    int r = 0;
    for (const auto& w : wiersze) {
        const QString napis = QString::fromUtf8(w.napis);
        uklad->addWidget(new QLabel(napis, &strona), r, 0);
        if (w.wsk >= 0) {
            uklad->addWidget(pole(w.wsk), r, 1);
            uklad->addWidget(new QLabel(QStringLiteral("%:"), &strona), r, 2);
            s.etykiety[std::size_t(w.wsk)] = napis + QStringLiteral(" %:");
        }
        uklad->addWidget(pole(w.kwota), r, 3);
        s.etykiety[std::size_t(w.kwota)] = napis;
        ++r;
    }
    uklad->setRowStretch(r, 1);
    return s;
}

} // namespace contracts
