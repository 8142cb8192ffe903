#pragma once
// The windows of sick pay and leave pay: the monthly bases of sick pay (frmWykazPodstawL4),
// the monthly bases of the daily leave rate (frmWykazPodstaw) and the choice of the
// component for a further leave period (frmNrSkladnikaURL). Each shows what the logic
// computed (payroll/calc/Nieobecnosci.h) and hands back what the user accepts;
// OknaNieobecnosciListy gives the functions an interactive run of sick or leave pay calls.
#include "core/dialogs/OknoDialogu.h"
#include "payroll/calc/Nieobecnosci.h"
#include "ui_frmNrSkladnikaURL.h"
#include "ui_frmWykazPodstaw.h"
#include "ui_frmWykazPodstawL4.h"

#include <optional>
#include <utility>

namespace ui {
class Dialogs;
}

namespace payroll {

// "Wykaz miesięcznych podstaw do L-4": the months' bases and the average base, which the
// user may change. However it closes, the result is the computed average gross and the
// typed average base (both 0 when the box holds no number).
class frmWykazPodstawL4 : public core::detail::OknoDialogu {
    Q_OBJECT
public:
    explicit frmWykazPodstawL4(const PodstawaL4& podstawa, QWidget* parent = nullptr);
    std::pair<Currency, Currency> Wynik() const { return wynik_; }

private:
    void zapisz(bool potwierdzono) override;
    Ui::frmWykazPodstawL4 ui;
    Currency sredniaBrutto_;
    std::pair<Currency, Currency> wynik_;
};

// "Wykaz miesięcznych podstaw do urlopu": the months' amounts, the days worked and the
// daily rate, which the user may change; the result is the typed rate (0 when no number).
class frmWykazPodstaw : public core::detail::OknoDialogu {
    Q_OBJECT
public:
    explicit frmWykazPodstaw(const SredniaDniowka& srednia, QWidget* parent = nullptr);
    Currency Wynik() const { return wynik_; }

private:
    void zapisz(bool potwierdzono) override;
    Ui::frmWykazPodstaw ui;
    Currency wynik_;
};

// "Wyliczanie urlopu": the component number for a leave period, proposed `nr`. The result
// is the number chosen ("&Dalej", Enter), nullopt when skipped ("&Pomiń", Esc, close box).
class frmNrSkladnikaURL : public core::detail::OknoDialogu {
    Q_OBJECT
public:
    frmNrSkladnikaURL(const OkresUrlopu& okres, int nr, QWidget* parent = nullptr);
    std::optional<int> Wynik() const { return wynik_; }

private:
    void opusc();
    void zapisz(bool potwierdzono) override;
    Ui::frmNrSkladnikaURL ui;
    int proponowany_;
    std::optional<int> wynik_;
};

// The windows of an interactive run, shown modally through the dialog layer.
OknaNieobecnosci OknaNieobecnosciListy(ui::Dialogs& dialogs, QWidget* rodzic);

} // namespace payroll
