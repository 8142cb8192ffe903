#include "app/Start.h"

#include "app/FullSchema.h"
#include "app/Hasla.h"
#include "app/StartRecordsets.h"
#include "app/Uruchomienie.h"
#include "app/Uzytkownicy.h"
#include "app/Wejscia.h"
#include "app/frmLogowanie.h"
#include "app/frmSplash.h"
#include "common/PolishText.h"
#include "config/modKonfig.h"
#include "core/AppContext.h"
#include "db/DataError.h"
#include "db/MonthTables.h"
#include "db/NumberKeys.h"
#include "ui/ErrorBoundary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>

namespace core {

namespace {

const QString TekstBlednegoLogowania =
    QStringLiteral("Podana nazwa użytkownika lub hasło są nieprawidłowe. Program nie zostanie uruchomiony.");

enum class WynikLogowania { Anulowano, Bledne, Poprawne };

// The login window, once; a confirmed pair is checked by `sprawdz`. On success the login
// state of ctx holds the account; cancel and a wrong pair close the connection, the wrong
// pair after its message. The typed password lives only for the check.
template <class Sprawdz>
WynikLogowania Zaloguj(AppContext& ctx, Sprawdz sprawdz)
{
    std::optional<Konto> konto;
    {
        frmLogowanie okno(ctx.BiezacyUzytkownik);
        ctx.LogowanieAnulowano = ctx.dlg().exec(okno) != QDialog::Accepted;
        if (!ctx.LogowanieAnulowano)
            konto = sprawdz(okno.uzytkownik(), okno.haslo());
        okno.ui.txtPass->clear();
    }
    if (ctx.LogowanieAnulowano) {
        ctx.BiezacyUzytkownik.clear();
        ZamknijPolaczenie(ctx);
        return WynikLogowania::Anulowano;
    }
    if (!konto) {
        ctx.PrawaUzytkownika = 0;
        ctx.dlg().warn(TekstBlednegoLogowania);
        ZamknijPolaczenie(ctx);
        return WynikLogowania::Bledne;
    }
    ctx.BiezacyUzytkownik = konto->nazwa;
    ctx.PrawaUzytkownika = konto->typ;
    return WynikLogowania::Poprawne;
}

WynikLogowania ZalogujZTabeli(AppContext& ctx)
{
    const ObliczeniaHasel& obliczenia = ctx.obliczeniaHasel ? *ctx.obliczeniaHasel : ObliczeniaProgramu();
    return Zaloguj(ctx, [&ctx, &obliczenia](const QString& nazwa, const QString& haslo) {
        return SprawdzUzytkownika(ctx.de(), nazwa, haslo, obliczenia);
    });
}

// The structure update is an administrator's function. With UZYTKOWNICY present, the
// login asked here is the run's login and only an administrator is asked about the
// update. Without the table only "Admin" with the password of MORWIK_ADMIN_PASSWORD is
// let through, for the update alone: the normal login follows it.
WynikPStart LogowanieAKTUA(AppContext& ctx)
{
    const bool tabela = db::checkProgramTable(ctx.db(), QStringLiteral("UZYTKOWNICY"), true);
    WynikLogowania wynik;
    if (tabela) {
        UtworzAdministratora(ctx.de(), ctx.limityHasla, HasloAdministratora());
        wynik = ZalogujZTabeli(ctx);
    } else {
        wynik = Zaloguj(ctx, [](const QString& nazwa, const QString& haslo) -> std::optional<Konto> {
            if (conv::plEqualsNoCase(Przytnij(nazwa), NazwaPierwszegoAdministratora)
                && Przytnij(haslo) == HasloAdministratora())
                return Konto{NazwaPierwszegoAdministratora, TypAdministratora};
            return std::nullopt;
        });
    }
    if (wynik != WynikLogowania::Poprawne)
        return WynikPStart::Zakonczony;
    if (ctx.PrawaUzytkownika == TypAdministratora
        && ctx.dlg().ask(QStringLiteral("Czy zaktualizować bezę danych programu ?")))
        AktualizujBaze(ctx, false);
    if (!tabela) {
        ctx.BiezacyUzytkownik.clear();
        return WynikPStart::Dalej;
    }
    return WynikPStart::Zalogowany;
}

} // namespace

WynikPStart PStart(AppContext& ctx)
{
    int linia = 10;
    WynikPStart wynik = WynikPStart::Dalej;
    try {
        ctx.Polaczenie = openProgramFile(ctx.SciezkaBazy);
        if (ctx.db().isReadOnly())
            throw db::DataError({}, {}, common::FailureCause::ReadOnly, ctx.SciezkaBazy);
        linia = 20;
        ctx.dataEnv = std::make_unique<DataEnvironment>(ctx.db());
        linia = 30;
        if (ctx.PrzelacznikAKTUA) {
            wynik = LogowanieAKTUA(ctx);
            if (wynik == WynikPStart::Zakonczony)
                return wynik;
        }
        linia = 40;
        // a file whose keys another program stored as texts, or declared without a number
        // kind, was refused by the opening itself (db/NumberKeys.h)
        OtworzStartoweRecordsety(ctx);
        linia = 50;
        // the settings' table, read next: one the file holds as no table is told here, after
        // this routine's line, as the start's other tables are
        ctx.de().command(QStringLiteral("KON")).requireOpen();
    } catch (const db::DataError& e) {
        QString tekst = QStringLiteral("Procedura 'PStart': błąd w lini: %1").arg(linia);
        // the cause in the clerk's words (a table the file lacks or gives to another object,
        // named; a name of SQLite's own lists the file holds; a number stored as a text), never
        // SQLite's English text alone; a database file that is not there keeps the bare line
        if (e.cause() != common::FailureCause::Other || e.kind() == db::DataError::Kind::DoorRefused
            || e.kind() == db::DataError::Kind::NotATable
            || (e.sqliteCode() < 0 && !e.message().isEmpty() && QFileInfo::exists(ctx.SciezkaBazy)))
            tekst += QStringLiteral("\n\n") + ui::failureText(std::current_exception());
        ctx.dlg().critical(tekst);
        return WynikPStart::Blad;
    }
    return wynik;
}

WynikStartu Main(AppContext& ctx, const QString& folderAplikacji, const QString& wierszPolecen, bool pokazObraz)
{
    ctx.appDir = folderAplikacji;
    ctx.PrzelacznikAKTUA = CzyPrzelacznikAKTUA(wierszPolecen);
    std::unique_ptr<frmSplash> obraz;
    if (pokazObraz) {
        obraz = std::make_unique<frmSplash>(folderAplikacji);
        obraz->show();
        QCoreApplication::processEvents();
    }
    ui::WaitCursor klepsydra(ctx.dlg());
    ctx.SciezkaBazy = UstalSciezkeBazy(folderAplikacji, ctx.dlg());

    const WynikPStart otwarcie = PStart(ctx);
    if (otwarcie == WynikPStart::Zakonczony)
        return WynikStartu::Zakonczony;
    if (otwarcie == WynikPStart::Blad)
        return WynikStartu::Blad;
    try {
        ctx.de().command(QStringLiteral("KON")).requireOpen();
        config::WczytajStale(ctx.de().rsKON, ctx.stale, folderAplikacji);
        ctx.WczytajWzory();
        if (otwarcie != WynikPStart::Zalogowany) {
            UtworzAdministratora(ctx.de(), ctx.limityHasla, HasloAdministratora());
            if (ZalogujZTabeli(ctx) != WynikLogowania::Poprawne)
                return WynikStartu::Zakonczony;
        }
    } catch (const std::exception& e) { // a database error, or a password hash that could not be made
        const auto* blad = dynamic_cast<const db::DataError*>(&e);
        if (blad && (blad->cause() != common::FailureCause::Other || !blad->notATable().isEmpty()))
            ctx.dlg().critical(ui::failureText(std::current_exception())); // the cause in Polish
        else
            ctx.dlg().critical(blad ? blad->message() : QString::fromLocal8Bit(e.what()));
        ZamknijPolaczenie(ctx);
        return WynikStartu::Blad;
    }
    ctx.FormatDaty = FormatDatySystemu();
    return WynikStartu::Uruchomiony;
}

} // namespace core
