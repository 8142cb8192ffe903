#include "core/dialogs/frmPath.h"

#include "common/PolishText.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui/Dialogs.h"
#include "ui/ZaznaczTekst.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

const QString Wyzej = QStringLiteral("..");

QString czysta(const QString& sciezka) { return QDir::cleanPath(QDir::fromNativeSeparators(sciezka)); }

bool jestKatalogiem(const QString& sciezka)
{
    const QFileInfo f(sciezka);
    return !sciezka.trimmed().isEmpty() && f.isAbsolute() && f.isDir();
}

} // namespace

QStringList PodkatalogiPath(const QString& katalog)
{
    QStringList nazwy = QDir(katalog).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    conv::plSort(nazwy);
    return nazwy;
}

frmPath::frmPath(ui::Dialogs& dialogs, DanePath& dane, const QString& katalogProgramu, const QString& katalogDomowy,
                 QWidget* parent)
    : OknoDialogu(parent), dialogs_(dialogs), dane_(dane)
{
    ui.setupUi(this);
    przyciskAnuluj(ui.cmdAnuluj);
    ui::BezZaznaczaniaPrzyWejsciu(*ui.Path); // the path box keeps the caret
    // In place of drive letters: the root of the file system and the user's home folder.
    ui.Drive1->addItem(QStringLiteral("/"), QStringLiteral("/"));
    const QString dom = czysta(katalogDomowy);
    if (!dom.isEmpty() && dom != QLatin1String("/"))
        ui.Drive1->addItem(QDir::toNativeSeparators(dom), dom);

    const QString start = jestKatalogiem(dane_.SciezkaStart) ? czysta(dane_.SciezkaStart) : czysta(katalogProgramu);
    const int naDysku = ui.Drive1->count() > 1 && (start == dom || start.startsWith(dom + QLatin1Char('/'))) ? 1 : 0;
    ui.Drive1->setCurrentIndex(naDysku);
    pokazKatalog(start);

    connect(ui.Drive1, &QComboBox::activated, this, &frmPath::zmianaDysku);
    connect(ui.Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        pokazKatalog(item->text() == Wyzej ? QFileInfo(katalog_).path() : QDir(katalog_).filePath(item->text()));
    });
    connect(ui.cmdOK, &QPushButton::clicked, this, [this] { zamknij(true); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(false); });
    detail::UstawOkno(*this);
    ui.Dir1->setFocus();
}

void frmPath::zmianaDysku(int indeks) { pokazKatalog(ui.Drive1->itemData(indeks).toString()); }

void frmPath::pokazKatalog(const QString& sciezka)
{
    katalog_ = czysta(sciezka);
    ui.Dir1->clear();
    if (katalog_ != QLatin1String("/"))
        ui.Dir1->addItem(Wyzej);
    ui.Dir1->addItems(PodkatalogiPath(katalog_));
    ui.Path->setText(QDir::toNativeSeparators(katalog_));
}

bool frmPath::sprawdz()
{
    if (jestKatalogiem(ui.Path->text()))
        return true;
    dialogs_.warn(QStringLiteral("Podany katalog nie istnieje."));
    ui.Path->setFocus();
    return false;
}

void frmPath::zapisz(bool potwierdzono)
{
    dane_.SciezkaOK = potwierdzono;
    dane_.SciezkaWybrana = potwierdzono ? QDir::toNativeSeparators(czysta(ui.Path->text())) : QString();
}

void PokazPath(ui::Dialogs& dialogs, DanePath& dane, const QString& katalogProgramu)
{
    frmPath okno(dialogs, dane, katalogProgramu, QDir::homePath());
    dialogs.exec(okno);
}

} // namespace core
