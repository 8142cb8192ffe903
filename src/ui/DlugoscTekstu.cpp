#include "ui/DlugoscTekstu.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace ui {

void OgraniczDlugosc(QPlainTextEdit& pole, int maks)
{
    QPlainTextEdit* p = &pole;
    QObject::connect(p, &QPlainTextEdit::textChanged, p, [p, maks] {
        const QString t = p->toPlainText();
        if (t.size() <= maks)
            return;
        const QSignalBlocker cisza(p);
        p->setPlainText(t.left(maks));
        p->moveCursor(QTextCursor::End);
    });
}

} // namespace ui
