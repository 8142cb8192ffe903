#include "ui/ZegarOkien.h"

namespace ui {

namespace {
const common::Clock* zarejestrowany = nullptr;
// What a control made where no run registered its clock (a test of the control alone) asks:
// a clock of the machine's date, so that today is read through a clock everywhere.
const common::Clock zegarMaszyny;
} // namespace

QDate dzisiaj() { return (zarejestrowany ? *zarejestrowany : zegarMaszyny).today(); }

ZegarOkien::ZegarOkien(const common::Clock& zegar) : zegar_(&zegar) { zarejestrowany = zegar_; }

ZegarOkien::~ZegarOkien()
{
    if (zarejestrowany == zegar_)
        zarejestrowany = nullptr;
}

} // namespace ui
