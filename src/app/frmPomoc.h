#pragma once
// The help window: the topics of the help file on the left, the chosen topic's text on
// the right; it opens at the topic asked for. PokazPomoc is how every window shows its
// topic (through the main window's PokazTematPomocy while it is open).
#include "app/PlikPomocy.h"
#include "ui_frmPomoc.h"

#include <QDialog>
#include <vector>

namespace core {

struct AppContext;

class frmPomoc : public QDialog {
    Q_OBJECT
public:
    frmPomoc(std::vector<TematPomocy> tematy, int temat, QWidget* parent = nullptr);

    // The number of the topic shown; 0 when the file has no topic of the number asked.
    int temat() const { return temat_; }
    void PokazTemat(int numer);

    Ui::frmPomoc ui;

private:
    std::vector<TematPomocy> tematy_;
    int temat_ = 0;
};

// Shows topic `temat` of the application folder's Help.hlp in the help window (modal,
// through the dialog layer); a file that cannot be read is reported instead.
void PokazPomoc(AppContext& ctx, int temat, QWidget* rodzic = nullptr);

} // namespace core
