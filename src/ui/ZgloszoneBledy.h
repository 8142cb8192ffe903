#pragma once
// What the clerk is told while a window commits his typing (the leave rules of his box, a
// store before an action or a close): a failure the error boundary shows (ui::reportFailure),
// or the sentence that his action met a record another desk removed or changed
// (core::PowiedzOInnymUzytkowniku). Either ends the action that committed, as a refusal: the
// call that commits opens an `OdpowiedzZapisu` for its run, and what was told while it lived
// is that call's answer (ui/ZamykanieOkien.h, ui/ZapisPrzyWyjsciu.h). What is told outside any
// commit is kept nowhere.
#include <QString>

namespace ui {

class OdpowiedzZapisu {
public:
    OdpowiedzZapisu();
    ~OdpowiedzZapisu();
    OdpowiedzZapisu(const OdpowiedzZapisu&) = delete;
    OdpowiedzZapisu& operator=(const OdpowiedzZapisu&) = delete;

    // Whether a refusal was told while this commit ran, and the text of the last (null: none).
    bool odmowa() const { return !tekst_.isNull(); }
    const QString& tekst() const { return tekst_; }

private:
    friend void zglosOdmowe(const QString& tekst);
    QString tekst_;
    OdpowiedzZapisu* zewnetrzna_; // the commit this one runs within (none: outermost)
};

// Tells every commit now running that `tekst`, just shown to the clerk through the dialogs,
// refused his action: a failure reported, or a sentence that a record he met was removed or
// changed by another desk.
void zglosOdmowe(const QString& tekst);

} // namespace ui
