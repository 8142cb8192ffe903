#pragma once
// The six pages of the DRA register window, each with its own form (StronaDRA0.ui ..
// StronaDRA5.ui: "Ogólne", "Ubezpieczenia (em, re)", "Ubezpieczenia (ch, wy)",
// "Świadczenia", "Zestawienia składek", "Konieczne dopłaty"). A page only holds its
// controls; the window reaches the boxes by their names (zus/dra/RejestrDRA.h, PolaDRA).
#include "ui_StronaDRA0.h"
#include "ui_StronaDRA1.h"
#include "ui_StronaDRA2.h"
#include "ui_StronaDRA3.h"
#include "ui_StronaDRA4.h"
#include "ui_StronaDRA5.h"

#include <QWidget>

namespace zus {

template <class Formularz>
class StronaDRA : public QWidget {
public:
    explicit StronaDRA(QWidget* parent = nullptr) : QWidget(parent) { ui.setupUi(this); }
    Formularz ui;
};

} // namespace zus
