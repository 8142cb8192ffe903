#include "ui/ZapisPrzyWyjsciu.h"

#include "ui/ErrorBoundary.h"
#include "ui/ZamykanieOkien.h"
#include "ui/ZgloszoneBledy.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace ui {

namespace {

// The question after the refusal `odmowa` (the text just shown; null when none): the whole
// question, or only its second sentence after a refusal that said the first already.
QString PytanieZamkniecia(const QString& odmowa)
{
    static const QString ZmianyNieZapisane = QStringLiteral("Zmiany nie zostały zapisane.");
    if (!odmowa.contains(ZmianyNieZapisane))
        return PytanieBezZapisu;
    return PytanieBezZapisu.mid(ZmianyNieZapisane.size()).trimmed();
}

} // namespace

bool MoznaZamknac(const QWidget& okno, Dialogs& dlg, const std::function<bool()>& zapisz,
                  const std::function<bool()>& wpisane)
{
    // A store refused as the close began (the leave rule of the clerk's box) has been shown
    // once: the same store is not run, and refused, again, unless that refusal left nothing
    // typed (what was typed went with the record another desk removed).
    QString odmowa = OdmowaPrzyZamykaniu(okno);
    if (odmowa.isNull() || (wpisane && !wpisane())) {
        const OdpowiedzZapisu odpowiedz;
        bool zapisano = false;
        if (guarded(dlg, [&] { zapisano = zapisz(); }) && zapisano)
            return true;
        if (odpowiedz.odmowa())
            odmowa = odpowiedz.tekst();
    }
    return dlg.ask(PytanieZamkniecia(odmowa));
}

namespace {

// The row that was current when a mouse button last went down in the list.
class Nacisniecie : public QObject {
public:
    explicit Nacisniecie(QAbstractItemView& lista) : QObject(&lista), lista_(lista)
    {
        lista.viewport()->installEventFilter(this);
    }
    const QPersistentModelIndex& biezacy() const { return biezacy_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            biezacy_ = lista_.currentIndex();
        return false;
    }

private:
    QAbstractItemView& lista_;
    QPersistentModelIndex biezacy_;
};

} // namespace

void PrzyWyborze(QTreeWidget& lista, std::function<void(QTreeWidgetItem* poprzedni)> wybor)
{
    auto* nacisniecie = new Nacisniecie(lista);
    auto w = std::make_shared<std::function<void(QTreeWidgetItem*)>>(std::move(wybor));
    QObject::connect(&lista, &QTreeWidget::currentItemChanged, nacisniecie,
                     [w](QTreeWidgetItem*, QTreeWidgetItem* poprzedni) { (*w)(poprzedni); });
    // A click reaches here on the release: it counts only when its press left the current
    // row where it was (a press that moved it, or was refused, has been handled).
    QObject::connect(&lista, &QTreeWidget::itemClicked, nacisniecie, [w, nacisniecie, l = &lista](QTreeWidgetItem* it) {
        if (it && it == l->currentItem() && nacisniecie->biezacy() == l->currentIndex())
            (*w)(it);
    });
}

void CofnijWybor(QAbstractItemView& lista, const QModelIndex& wiersz)
{
    {
        const QSignalBlocker cisza(&lista);
        lista.setCurrentIndex(wiersz);
    }
    // A mouse press selects the row it hit after the change of the current row was handled.
    QPointer<QAbstractItemView> l(&lista);
    const QPersistentModelIndex p(wiersz);
    QTimer::singleShot(0, &lista, [l, p] {
        if (!l || !p.isValid() || l->currentIndex() != p || !l->selectionModel())
            return;
        const QSignalBlocker cisza(l.data());
        l->selectionModel()->select(p, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

void CofnijWybor(QTreeWidget& lista, QTreeWidgetItem* wiersz)
{
    CofnijWybor(static_cast<QAbstractItemView&>(lista), wiersz ? lista.indexFromItem(wiersz) : QModelIndex());
}

void CofnijWybor(QListWidget& lista, int wiersz)
{
    CofnijWybor(static_cast<QAbstractItemView&>(lista), lista.model()->index(wiersz, 0));
}

void CofnijStrone(QTabWidget& strony, int strona)
{
    const QSignalBlocker cisza(&strony);
    strony.setCurrentIndex(strona);
}

} // namespace ui
