#pragma once
// The program's help file `Help.hlp` in the application folder: a UTF-8 text of our own
// format, one topic per window, reached by its topic number (1 the main window, 40 the
// employees, 250 the program constants, ...).
//
//     # a comment line (only before the first topic)
//     @40 Pracownicy
//     First paragraph of the topic, on one or more lines.
//
//     Second paragraph.
//     @60 Listy płac
//     ...
//
// A line "@<number> <title>" opens a topic; the lines up to the next such line are its
// text, trimmed of blank lines at both ends. Lines within a paragraph are joined with a
// blank; an empty line separates paragraphs.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace core {

inline const QString PlikPomocyNazwa = QStringLiteral("Help.hlp");

struct TematPomocy {
    int numer = 0;
    QString tytul;
    QStringList akapity; // paragraphs
};

// The topics of a help text, in file order.
std::vector<TematPomocy> CzytajPomoc(const QString& tekst);
// The topics of a help file; none when it cannot be read.
std::vector<TematPomocy> WczytajPlikPomocy(const QString& sciezka);
// The topic of that number.
std::optional<TematPomocy> ZnajdzTemat(const std::vector<TematPomocy>& tematy, int numer);

} // namespace core
