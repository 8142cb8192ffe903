#include "ui/ZegarOkien.h"

namespace ui {

namespace {
const common::Clock* zarejestrowany = nullptr;
}

QDate dzisiaj() { return zarejestrowany ? zarejestrowany->today() : QDate::currentDate(); }

ZegarOkien::ZegarOkien(const common::Clock& zegar) : zegar_(&zegar) { zarejestrowany = zegar_; }

ZegarOkien::~ZegarOkien()
{
    if (zarejestrowany == zegar_)
        zarejestrowany = nullptr;
}

} // namespace ui
