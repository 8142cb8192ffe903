#pragma once
// A window's declaration of its boxes: which box shows which column of which table under
// which label, made once when the window is built. From it come
//   - what the boxes showed when the window last showed its record from the file
//     (zapamietaj at every showing), so that a save writes a column whose boxes are left as
//     shown only where the file still holds what was read (jakPokazane: db::Write::
//     IfStillAsRead, or the logic's baseline of values shown), and checks the others;
//   - the showing again after a save refused over another desk's change (pokazPonownie): the
//     file's values, the clerk's typing kept in the boxes he changed;
//   - the labels a refusal's box names the fields by (etykiety, core::OpisRekordu::zEtykiet):
//     the label the window shows before the box, or the one declared (a frame's title, a
//     table's column and line);
//   - the boxes the window computes from others (wyliczane): which columns a save that
//     follows the clerk's leaving one of their inputs computes from the file's row in its
//     transaction, never from the boxes (wyliczanePo).
//
//     pola_.pole(ui.txtKodZUS, QStringLiteral("KodZUS"))            // under its grid label
//          .pole(ui.optRodzaj_0, QStringLiteral("Rodzaj"), ui.fraRodzaj->title());
//     ...
//     pola_.zapamietaj();                                            // Wypisz, after filling
//     core::ZapiszLubPokazPlik(core::OpisRekordu::zEtykiet(opis, pola_.etykiety()), zapis,
//                              [&] { pola_.pokazPonownie([&] { Wypisz(); }); });
//
// A box is what ui::PokazaneWartosci notes (a line, a multi-line text, a check box or option,
// a list, a date); a box destroyed with its page is left out.
#include "ui/EtykietyPol.h"
#include "ui/PokazaneWartosci.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

class PolaOkna {
public:
    // Box `boks` shows `kolumna` of the window's table (`tabela`: of that table) under
    // `etykieta`; with none, the label the window puts before the box (EtykietaPola: its grid
    // label, accessible name, a check box's text, its frame's title), read when asked. A
    // column may have several boxes (options) and a box several columns.
    PolaOkna& pole(QWidget* boks, const QString& kolumna, const QString& etykieta = {});
    PolaOkna& pole(QWidget* boks, const QString& tabela, const QString& kolumna, const QString& etykieta);
    // A column the window shows under `etykieta` with no box of its own (a grid's column).
    PolaOkna& kolumna(const QString& tabela, const QString& kolumna, const QString& etykieta);
    // Box `boks`, declared with its column, shows a value the window computes from the
    // columns `z` of its other boxes when the clerk leaves one of their boxes (PIT-40's tax
    // due from the tax and the deductible health contribution). A save that follows such a
    // leaving computes the column from the file's row in the save's transaction, by the
    // logic's rule, so another desk's change of an input since this desk read it is counted,
    // never this desk's stale box; any other save takes the box as it shows, as every box.
    // The box carries the object names of the inputs' boxes in its property WyliczaneZ.
    PolaOkna& wyliczane(QWidget* boks, const QStringList& z);
    static constexpr const char* WyliczaneZ = "wyliczaneZ";

    // The label of a table's box: its column's header and its line's caption, "Przychód
    // (2. Dniówki obrachunkowe...)".
    static QString komorka(const QString& naglowek, const QString& wiersz);

    // The labels of the declared columns.
    EtykietyPol etykiety() const;
    // The declared boxes.
    QList<QWidget*> boksy() const;
    // The columns computed from the column(s) of `boks`: those a save that follows the
    // clerk's leaving it computes from the file (empty for a box no computed box takes).
    QStringList wyliczanePo(const QWidget* boks) const;

    // Notes what every box shows now as shown from the file; forgets it (no record shown).
    void zapamietaj() { pokazane_.zapamietaj(boksy()); }
    void wyczysc() { pokazane_.wyczysc(); }
    // The boxes the clerk changed since.
    QList<QWidget*> zmienione() const { return pokazane_.zmienione(boksy()); }
    // Whether every box of `kolumna` still shows what was noted (letter case ignored): a save
    // writes it only where the file still holds what was read.
    bool jakPokazane(const QString& kolumna) const;
    // Shows the record again with `pokaz` (which fills the boxes and calls zapamietaj), the
    // clerk's typing put back in the boxes he changed; true when some box was put back.
    bool pokazPonownie(const std::function<void()>& pokaz) { return pokazane_.pokazPonownie(boksy(), pokaz); }
    // After a deletion refused over another desk's change: shows the record with `pokaz` as
    // the file holds it (filling the boxes and calling zapamietaj) and gives each field whose
    // boxes show another value than at the showing before, by its label with what its box
    // shows now ("(puste)" for an empty text, "(brak)" for no date, a ticked option's text,
    // "tak"/"nie" for a check box): what the refusal's box lists as the file's values.
    std::vector<std::pair<QString, QString>> pokazPlik(const std::function<void()>& pokaz);

private:
    struct Pole {
        QPointer<QWidget> boks;
        QString tabela, kolumna, etykieta;
    };
    struct Wyliczane {
        QString kolumna;
        QStringList z;
    };
    std::vector<Pole> pola_;
    std::vector<Wyliczane> wyliczane_;
    PokazaneWartosci pokazane_;
};

} // namespace ui
