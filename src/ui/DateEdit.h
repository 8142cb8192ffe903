#pragma once
// The program's date picker (a date shown in sections, with a calendar): a mouse click
// selects the whole section it hits (day, month or year), and the digits the clerk types
// make one run, which the picker reads as one date when the run ends. A run starts with the
// first digit, in the section clicked, or else where the caret or the selection stands (the
// first section after Tab or when a window opens on the picker, the last after Shift+Tab),
// however the picker got the focus:
//  - the run ends at its eighth digit, at any other key (a shortcut included), at a click or
//    when the picker loses the focus;
//  - eight digits read as ddMMyyyy, whichever section the run started in;
//  - a shorter run fills its section and the sections after it (two digits of the
//    day, two of the month, four of the year), a section it only began holding what was
//    typed; digits past the last section are not taken;
//  - a date that does not exist (31/02) or a year outside common::PierwszyRok..OstatniRok
//    leaves the date as it was before the run.
// While the run lasts its digits are shown over the date, and date() still gives the date
// from before the run; the change signals come once, when the run ends. A date the program
// sets is shown as it is, in any year Qt's picker holds (100-9999: no narrower minimum or
// maximum moves it), and stays as it is unless the clerk changes it. The display format
// holds dd, MM and yyyy, in any order, with separators between them. In Qt Designer: a
// QDateEdit promoted to ui::DateEdit, header "ui/DateEdit.h".
#include <QDateEdit>
#include <QString>

#include <vector>

namespace ui {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    explicit DateEdit(const QDate& date, QWidget* parent = nullptr);

    // Ends the run of digits now, as any other key would: the run is read as one date and
    // the change signals come. Nothing happens without a run. A window's closing calls it
    // before the window reads its boxes (ui/ZamykanieOkien.h).
    void zakonczWpis() { zakonczSerie(); }

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void focusOutEvent(QFocusEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void wheelEvent(QWheelEvent* ev) override;

private:
    // A section of the shown date: which, where in the text, how many digits.
    struct Czesc {
        Section sekcja;
        int od;
        int dlugosc;
    };
    // The sections in display order; empty when the format is not one of fixed-width
    // dd, MM and yyyy (the run is then left to Qt's own typing).
    std::vector<Czesc> czesci() const;
    Section sekcjaKursora() const; // the section the caret (a selection's start) stands in
    void zacznijSerie();
    void pokazSerie();
    void zakonczSerie();

    bool seria_ = false;
    int kliknieta_ = 0; // the index in czesci() of the section the run started in
    QString cyfry_;
};

} // namespace ui
