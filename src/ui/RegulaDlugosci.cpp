/*
 * Implements the shared length-limit rules: Miejsce gives the room an edit has, and every check
 * that follows passes that room to Mieszczace, which walks a text and says how many of its UTF-16
 * units fit. The key, input-method and drop helpers only gather what the event brings and compare
 * it with that room. PodmienWklejanie hooks the limiter's own paste into a box's standard menu.
 */
#include "ui/RegulaDlugosci.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace ui::dlugosc {

qsizetype Miejsce(qsizetype dlugosc, qsizetype usuniete, int maks)
{
    // Example: maks 10, dlugosc 12, usuniete 2 gives 12 - 12 + 2 = 2; maks 10, dlugosc 4, usuniete
    // 1 gives 10 - 4 + 1 = 7.
    return std::max<qsizetype>(maks, dlugosc) - dlugosc + usuniete;
}

qsizetype Mieszczace(QStringView tekst, qsizetype miejsce, Wiersze wiersze)
{
    const bool wiele = wiersze == Wiersze::Wiele;
    qsizetype i = 0;
    qsizetype znaki = 0;
    while (i < tekst.size()) {
        const bool para = i + 1 < tekst.size()
                          && ((wiele && tekst[i] == u'\r' && tekst[i + 1] == u'\n')
                              || (tekst[i].isHighSurrogate() && tekst[i + 1].isLowSurrogate()));
        const qsizetype jednostki = para ? 2 : 1;
        // In a box of several lines a lone "\r" and a "\r\n" each count as one character; a
        // surrogate pair counts as one character over two units. Example: "a\r\nb" with room 2
        // stops at 3.
        const qsizetype ile = wiele && tekst[i] == u'\r' ? 1 : jednostki;
        if (znaki + ile > miejsce)
            break;
        znaki += ile;
        i += jednostki;
    }
    return i;
}

bool Piszacy(const QKeyEvent& k, Wiersze wiersze)
{
    const QString t = k.text();
    if (t.isEmpty())
        return false;
    // Any key matching a standard key in this enum range is taken as an editing shortcut, not
    // typing, even though it carries text.
    for (int s = QKeySequence::HelpContents; s <= QKeySequence::Cancel; ++s)
        if (k.matches(QKeySequence::StandardKey(s)))
            return false;
    // as Qt's text boxes judge a key's text
    const QChar c = t.front();
    if (c.category() == QChar::Other_Format)
        return true;
    if (k.modifiers() == Qt::ControlModifier || k.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
           || (c.isHighSurrogate() && t.size() > 1 && t[1].isLowSurrogate())
           || (wiersze == Wiersze::Wiele && c == u'\t');
}

QClipboard::Mode TrybWklejania(const QKeyEvent& k)
{
    return k.key() == Qt::Key_Insert && k.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                   && QGuiApplication::clipboard()->supportsSelection()
               ? QClipboard::Selection
               : QClipboard::Clipboard;
}

bool PrzytnijZatwierdzenie(QInputMethodEvent& e, qsizetype miejsce, Wiersze wiersze)
{
    const QString tekst = e.commitString();
    if (tekst.isEmpty())
        return false;
    // The units the commit replaces are removed first, so they add to its room.
    const qsizetype n = Mieszczace(tekst, miejsce + e.replacementLength(), wiersze);
    if (n == tekst.size())
        return false;
    // The event is refused only when it brings nothing else; otherwise its commit is cut, possibly
    // to nothing, and its preedit and replacement still apply.
    if (n == 0 && e.replacementLength() == 0 && e.preeditString().isEmpty() && e.attributes().isEmpty())
        return true;
    e.setCommitString(tekst.first(n), e.replacementStart(), e.replacementLength());
    return false;
}

bool UpuszczenieSieMiesci(const QDropEvent& e, std::initializer_list<const QObject*> wlasne, qsizetype dlugosc,
                          qsizetype zaznaczone, int maks, Wiersze wiersze)
{
    const QMimeData* dane = e.mimeData();
    if (!dane || !dane->hasText())
        return true; // nothing the box takes as text
    const bool przeniesienie =
        e.dropAction() == Qt::MoveAction && std::find(wlasne.begin(), wlasne.end(), e.source()) != wlasne.end();
    const QString tekst = dane->text();
    return Mieszczace(tekst, Miejsce(dlugosc, przeniesienie ? zaznaczone : 0, maks), wiersze) == tekst.size();
}

void PodmienWklejanie(QMenu& menu, const std::function<void()>& wklej)
{
    // A box of several lines names its menu's actions; a one-line box gives its "Paste" the
    // text Qt translates for it (the shortcut may follow after a Tab).
    QAction* stara = menu.findChild<QAction*>(QStringLiteral("edit-paste"));
    if (!stara) {
        const QString wklejTekst = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* a : menu.actions())
            if (a->text().section(QLatin1Char('\t'), 0, 0) == wklejTekst)
                stara = a;
    }
    if (!stara)
        return;
    auto* nowa = new QAction(stara->icon(), stara->text(), &menu);
    nowa->setObjectName(QStringLiteral("edit-paste"));
    nowa->setEnabled(stara->isEnabled());
    QObject::connect(nowa, &QAction::triggered, &menu, wklej);
    // The new action goes in before the old one is deleted, so it keeps that place in the menu.
    menu.insertAction(stara, nowa);
    delete stara;
}

} // namespace ui::dlugosc
