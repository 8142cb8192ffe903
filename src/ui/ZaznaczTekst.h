#pragma once
// Text-box helpers that nearly every window uses: the whole text selected when a box gains
// the focus (or, where a window says so, never selected on entry), and for the dd/mm/yyyy pay-period boxes the selection of the ten date
// characters and the putting back of a text corrected by the typing aid. The date rules
// themselves work on plain text (core/Rozne.h: MaskaDaty, SprawdzDate); a window wires
//   textChanged: if (auto p = core::MaskaDaty(box->text())) ui::PoprawTekst(*box, p->tekst, p->kursor);
//   focus out:   if (!core::SprawdzDate(box->text())) box->clear();
#include <QString>
#include <Qt>

class QLineEdit;
class QPlainTextEdit;

namespace ui {

// Selects the whole text (start 0, length the text's length).
void ZaznaczTekst(QLineEdit& box);
// What a box does when it gains the focus for `powod`: selects the whole text now and once
// more after the event that gave the focus, so that a mouse click into the box (which places
// the caret after the focus has come) leaves the whole text selected, as Tab does. Focus the
// program gives (a page or tab shown, a box focused by a rule) is not the clerk's own entry:
// the clerk's first click into the box then selects the whole text as well, instead of
// putting the caret into it; once the clerk has clicked or typed there, a click places the
// caret as usual. Focus that returns with the window (a message box closed) does nothing.
void ZaznaczPoWejsciu(QLineEdit& box, Qt::FocusReason powod);
// The same for a box of several lines (notes, addresses).
void ZaznaczPoWejsciu(QPlainTextEdit& box, Qt::FocusReason powod);
// A box that selects its whole text each time it is entered (ZaznaczPoWejsciu), by Tab, a
// mouse click or the program (not when the focus only comes back with the window, e.g.
// after a message box).
void ZaznaczPrzyWejsciu(QLineEdit& box);
void ZaznaczPrzyWejsciu(QPlainTextEdit& box);
// A box whose text is not selected when it is entered: Tab leaves the caret where it was,
// as a click puts it where the mouse is.
void BezZaznaczaniaPrzyWejsciu(QLineEdit& box);
// Shows the start of a text the program has put into a box narrower than the text.
void PokazPoczatek(QLineEdit& box);
// Selects characters 1-10 of a date box.
void ZaznaczDate(QLineEdit& box);
// Replaces the text and puts the caret at `kursor` (counted from 0). Setting the text
// raises the box's change signal again, as typing does.
void PoprawTekst(QLineEdit& box, const QString& tekst, int kursor);

} // namespace ui
