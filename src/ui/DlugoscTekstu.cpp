#include "ui/DlugoscTekstu.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace ui {

namespace {

qsizetype wspolnyPoczatek(const QString& a, const QString& b, qsizetype najwyzej)
{
    qsizetype n = 0;
    while (n < najwyzej && a[n] == b[n])
        ++n;
    return n;
}

qsizetype wspolnyKoniec(const QString& a, const QString& b, qsizetype najwyzej)
{
    qsizetype n = 0;
    while (n < najwyzej && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// Where the letters a change added end in `po` (the text after it), and how many there are.
// Typing and pasting leave the caret right after what they added, so the caret anchors the
// change where the same letters repeat; any other change is read from the common start and
// end of the two texts.
struct Dodane {
    qsizetype koniec;
    qsizetype ile;
};

Dodane dodane(const QString& przed, const QString& po, qsizetype kursor)
{
    const qsizetype zaKursorem = po.size() - kursor;
    if (zaKursorem <= przed.size() && QStringView(po).sliced(kursor) == QStringView(przed).last(zaKursorem)) {
        const qsizetype poczatek = wspolnyPoczatek(przed, po, std::min(kursor, przed.size() - zaKursorem));
        return {kursor, kursor - poczatek};
    }
    const qsizetype poczatek = wspolnyPoczatek(przed, po, std::min(przed.size(), po.size()));
    const qsizetype koniec = wspolnyKoniec(przed, po, std::min(przed.size(), po.size()) - poczatek);
    return {po.size() - koniec, po.size() - koniec - poczatek};
}

} // namespace

void OgraniczDlugosc(QPlainTextEdit& pole, int maks)
{
    QPlainTextEdit* p = &pole;
    auto przed = std::make_shared<QString>(p->toPlainText());
    QObject::connect(p, &QPlainTextEdit::textChanged, p, [p, maks, przed] {
        const QString po = p->toPlainText();
        // The program's own text comes whole (setPlainText is not an edit the clerk can undo).
        const qsizetype wolno = std::max<qsizetype>(maks, przed->size());
        if (po.size() <= wolno || !p->document()->isUndoRedoEnabled()) {
            *przed = po;
            return;
        }
        const Dodane d = dodane(*przed, po, p->textCursor().position());
        const qsizetype nadmiar = std::min(po.size() - wolno, d.ile);
        const QSignalBlocker cisza(p);
        QTextCursor k = p->textCursor();
        k.joinPreviousEditBlock();
        k.setPosition(int(d.koniec - nadmiar));
        k.setPosition(int(d.koniec), QTextCursor::KeepAnchor);
        k.removeSelectedText();
        k.endEditBlock();
        p->setTextCursor(k);
        *przed = p->toPlainText();
    });
}

} // namespace ui
