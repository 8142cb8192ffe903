#pragma once
// How the employee pages turn a field of the employee tables into what a control shows and
// back: the "T"/"N" flags, the option groups that store the index of their chosen option,
// the amounts and rates kept with two decimals, and the code list of the regional health
// funds. Plain functions over values; the pages bind their controls to them
// (PowiazaniaPol.h).
#include "common/Currency.h"
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace employees {

// A flag counts as set when its text, upper-cased, is "T": "T" and "t" are set; "N", "",
// any other text and no value are not.
bool FlagaUstawiona(const db::Value& pole);
// What a flag's control saves: "T" when set, "N" otherwise.
QString FlagaDoZapisu(bool ustawiona);

// The option an option group of `ileOpcji` buttons shows for a stored code: the code itself
// when it is one of the indexes 0 .. ileOpcji-1; option 0 for any other value and for no
// value (7 -> 0, -1 -> 0, Null -> 0).
int OpcjaPola(const db::Value& pole, int ileOpcji);
// What an option group saves: the index of the last selected button, 0 when none is
// selected (a cleared page saves 0).
int OpcjaDoZapisu(const std::vector<bool>& wybrane);

// An amount or rate shown with the format "0.00" and a decimal comma (150 -> "150,00",
// 2,456 -> "2,46"); nullopt for a field without a value (its box keeps the cleared text).
std::optional<QString> KwotaDoPokazania(const db::Value& pole);
// A typed amount or rate as saved: the number in the Polish numeric form (decimal comma,
// blanks around, a sign) rounded to two decimals, half to even ("2,456" -> 2,46,
// "2,125" -> 2,12, "2,375" -> 2,38). A text that is not a number saves 0; the number rule of
// the box normally turns it into "0" before any save.
Currency KwotaDoZapisu(const QString& tekst);

// The 17 items of the health-fund list ("Kod kasy chorych:"), in list order: the
// three-character code, " - " and the fund's name ("01R - DOLNOŚLĄSKA RKCH" ..
// "17B - BKCH SŁUŻB MUNDUROWYCH").
const QStringList& KasyChorych();
// The health-fund box's text as kept: its first three characters ("14R - WARMIŃSKO-MAZURSKA
// RKCH" -> "14R", "ABCDEF" -> "ABC"); a text of up to three characters stays as it is. The
// box is cut so on leaving it and again when the page is saved, so no longer text reaches
// `kod_k_ch`.
QString KodKasyChorych(const QString& tekst);

} // namespace employees
