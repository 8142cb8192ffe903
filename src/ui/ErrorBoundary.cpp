#include "ui/ErrorBoundary.h"
#include "ui/ZgloszoneBledy.h"

#include "common/Failure.h"
#include "common/FailureWords.h"

#include <new>
#include <utility>

namespace ui {

namespace {

const QString notDone = QStringLiteral("Operacja nie została wykonana");

QString withCause(const QString& cause)
{
    QString text = common::leadAndCause(notDone + QLatin1Char(':'), cause);
    if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('!')) && !text.endsWith(QLatin1Char('?')))
        text += QLatin1Char('.');
    return text;
}

// The clerk's words of a cause, then on the next lines the file it concerns when known;
// SQLite's own text is left out, as the words say what happened.
QString withFile(const QString& text, const common::Failure& f)
{
    return f.file().isEmpty() ? text : text + QStringLiteral("\n\n") + f.file();
}

QString textOf(const common::Failure& f)
{
    using common::FailureCause;
    switch (f.cause()) {
    case FailureCause::Locked:
        return withFile(
            QStringLiteral(
                "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana."),
            f);
    case FailureCause::FileWrite:
    case FailureCause::Conflict:
    case FailureCause::MonthLocked:
    case FailureCause::Taken:
    case FailureCause::Constraint:
        return f.detail();
    case FailureCause::OneComputer:
        return withFile(f.detail(), f);
    case FailureCause::MoneyRange:
        return withCause(common::causeWords(f.cause()));
    case FailureCause::Corrupt: {
        // the data layer's own sentence where it names what is damaged (two tables on one
        // page of the file), never SQLite's text
        const QString words = common::causeWords(f.cause());
        return withFile(withCause(f.detail().startsWith(words + QLatin1Char(':')) ? f.detail() : words), f);
    }
    case FailureCause::Other:
        return f.detail().isEmpty() ? notDone + QLatin1Char('.') : withCause(f.detail());
    case FailureCause::MissingTable:
    case FailureCause::MissingColumn:
        return withFile(f.detail().isEmpty() ? notDone + QLatin1Char('.') : withCause(f.detail()), f);
    default:
        return withFile(withCause(common::causeWords(f.cause())), f);
    }
}

// A record refused by a rule of the file that no window named ("Ten rekord nie został
// zapisany: ..."): named by the title of the window the clerk works in, where one is shown.
QString inWindow(const QString& text, const common::Failure& f, const QString& title)
{
    using common::FailureCause;
    if ((f.cause() != FailureCause::Taken && f.cause() != FailureCause::Constraint) || title.trimmed().isEmpty()
        || !text.startsWith(common::TenRekord + QLatin1Char(' ')))
        return text;
    return QStringLiteral("W oknie „") + title.trimmed() + QStringLiteral("” ") + common::TenRekord.toLower()
           + text.mid(common::TenRekord.size());
}

} // namespace

QString failureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const common::Failure& f) {
        return textOf(f);
    } catch (const std::bad_alloc&) {
        return withCause(QStringLiteral("zabrakło pamięci"));
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        return what.isEmpty() ? notDone + QLatin1Char('.') : withCause(what);
    } catch (...) {
        return notDone + QLatin1Char('.');
    }
}

namespace {
// The commits running now, the innermost first (one thread runs the windows).
OdpowiedzZapisu* biezaca = nullptr;
} // namespace

OdpowiedzZapisu::OdpowiedzZapisu() : zewnetrzna_(std::exchange(biezaca, this)) {}

OdpowiedzZapisu::~OdpowiedzZapisu() { biezaca = zewnetrzna_; }

void reportFailure(Dialogs& dlg, const std::exception_ptr& failure)
{
    QString text = failureText(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const common::Failure& f) {
        text = inWindow(text, f, dlg.activeWindowTitle());
    } catch (...) {
    }
    zglosOdmowe(text);
    dlg.message(text, Icon::Critical, Buttons::Ok, ErrorTitle);
}

void zglosOdmowe(const QString& tekst)
{
    for (OdpowiedzZapisu* o = biezaca; o; o = o->zewnetrzna_)
        o->tekst_ = tekst;
}

} // namespace ui
