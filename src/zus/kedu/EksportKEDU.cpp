#include "zus/kedu/EksportKEDU.h"

#include "common/CompleteFile.h"
#include "common/Format.h"
#include "config/modKonfig.h"
#include "core/AppContext.h"
#include "core/dialogs/PokazInputData.h"
#include "core/dialogs/PokazWybPr.h"
#include "core/dialogs/WyborPracownika.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "ui/Dialogs.h"
#include "zus/kedu/DokumentDRA.h"
#include "zus/kedu/RaportyKEDU.h"
#include "zus/kedu/ZgloszeniaKEDU.h"

#include <QFileInfo>
#include <optional>

namespace zus {

namespace {

const QString Zera15 = QStringLiteral("000000000000000");

bool Kod(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('3'); }

std::vector<int> Numery(db::Database& db, const QString& sql, const std::vector<db::Value>& p = {})
{
    std::vector<int> wynik;
    for (const auto& w : db.query(sql, p))
        wynik.push_back(int(w[0].toInt()));
    return wynik;
}

// The identifier of a report: proposed "01" + month + year; Cancel skips the report; an
// empty answer is refused and asked again.
std::optional<QString> Identyfikator(ui::Dialogs& dlg, const QString& typ, int mies, int rok)
{
    const QString propozycja = QStringLiteral("01") + conv::formatInt(mies, 2) + conv::formatInt(rok, 4);
    for (;;) {
        const auto odp =
            dlg.inputBox(QStringLiteral("Proszę podać identyfikator raportu ZUS ") + typ, ui::AppTitle, propozycja);
        if (!odp)
            return std::nullopt;
        if (!odp->trimmed().isEmpty())
            return *odp;
        dlg.warn(QStringLiteral("Identyfikator raportu nie może być pusty."));
    }
}

} // namespace

bool WyborKEDU::CosWybrano() const
{
    for (int i = 1; i <= 15; ++i)
        if (i != ZPA && i != ZFA && zaznaczony[std::size_t(i)])
            return true;
    return KodZPA != 0 || KodZFA != 0;
}

WyborKEDU WyborZeSlowa(const QString& slowo)
{
    WyborKEDU w;
    for (int i = 1; i <= 15; ++i) {
        const QChar c = i <= slowo.size() ? slowo[i - 1] : QChar();
        if (i == ZPA || i == ZFA) {
            const int kod = Kod(c) ? c.digitValue() : 0;
            (i == ZPA ? w.KodZPA : w.KodZFA) = kod;
        } else {
            w.zaznaczony[std::size_t(i)] = c == QLatin1Char('1');
        }
    }
    return w;
}

QString SlowoWyboru(const WyborKEDU& w)
{
    QString s;
    for (int i = 1; i <= 15; ++i) {
        if (i == ZPA || i == ZFA) {
            const int kod = i == ZPA ? w.KodZPA : w.KodZFA;
            s += kod >= 0 && kod <= 3 ? QChar(u'0' + kod) : QLatin1Char('0');
        } else {
            s += w.zaznaczony[std::size_t(i)] ? QLatin1Char('1') : QLatin1Char('0');
        }
    }
    return s;
}

QString WczytajSlowoKEDU(db::Database& db)
{
    db::Recordset kon;
    kon.openTable(db, QStringLiteral("KON"));
    QString slowo;
    config::PobierzStala(kon, 999, Zera15, &slowo);
    return slowo;
}

void ZapiszSlowoKEDU(db::Database& db, const QString& slowo)
{
    db::Recordset kon;
    kon.openTable(db, QStringLiteral("KON"));
    config::ZapiszStala(kon, 999, config::Wartosc(slowo));
}

std::vector<int> ListaPracownikowKEDU(db::Database& db)
{
    return Numery(db, QStringLiteral("SELECT d.PRC_ID FROM PRACDP d JOIN PRACPR p ON p.PRC_ID = d.PRC_ID "
                                     "WHERE p.Zwoln IS NOT NULL AND UPPER(p.Zwoln) <> 'T' ORDER BY d.PRC_ID"));
}

bool PisarzeKEDU::Jest(int pozycja) const
{
    switch (pozycja) {
    case zus::ZUA:
        return bool(ZUA);
    case zus::ZZA:
        return bool(ZZA);
    case zus::ZIUA:
        return bool(ZIUA);
    case zus::ZCNA:
        return bool(ZCNA);
    case zus::ZCZA:
        return bool(ZCZA);
    case zus::ZWUA:
        return bool(ZWUA);
    case zus::ZPA:
        return bool(ZPA);
    case zus::ZFA:
        return bool(ZFA);
    case zus::ZBA:
        return bool(ZBA);
    case zus::ZAA:
        return bool(ZAA);
    case zus::RCA:
        return bool(RCA);
    case zus::RNA:
        return bool(RNA);
    case zus::RZA:
        return bool(RZA);
    case zus::RSA:
        return bool(RSA);
    case zus::DRA:
        return bool(DRA);
    default:
        return false;
    }
}

PisarzeKEDU PisarzeProgramu(core::AppContext& ctx)
{
    PisarzeKEDU p;
    db::Database* db = ctx.Polaczenie.get();
    p.DRA = [db](PlikKEDU& plik, const QString& rokMies, const QString& idDekl) {
        DokumentDRA(plik, *db, rokMies, idDekl);
    };
    core::AppContext* c = &ctx;
    p.ZUA = [db](PlikKEDU& plik, int prcId) { DokumentZUA(plik, *db, prcId); };
    p.ZZA = [db](PlikKEDU& plik, int prcId) { DokumentZZA(plik, *db, prcId); };
    p.ZIUA = [db](PlikKEDU& plik, int prcId) { DokumentZIUA(plik, *db, prcId); };
    p.ZWUA = [db](PlikKEDU& plik, int prcId) { DokumentZWUA(plik, *db, prcId); };
    p.ZCNA = [db](PlikKEDU& plik, int prcId, const std::vector<int>& r) { DokumentZCNA(plik, *db, prcId, r); };
    p.ZCZA = [db](PlikKEDU& plik, int prcId, const std::vector<int>& r) { DokumentZCZA(plik, *db, prcId, r); };
    p.ZBA = [db](PlikKEDU& plik, const std::vector<int>& konta) { DokumentZBA(plik, *db, konta); };
    p.ZAA = [db](PlikKEDU& plik, const std::vector<int>& adresy) { DokumentZAA(plik, *db, adresy); };
    // The payer's settings as they are when the file is written.
    const config::Stale* stale = &ctx.stale;
    p.ZPA = [stale](PlikKEDU& plik, int kod) { DokumentZPA(plik, *stale, kod); };
    p.ZFA = [stale](PlikKEDU& plik, int kod) { DokumentZFA(plik, *stale, kod); };
    p.RCA = [c](PlikKEDU& plik, const RaportKEDU& r) { DokumentRCA(*c, plik, r); };
    p.RNA = [c](PlikKEDU& plik, const RaportKEDU& r) { DokumentRNA(*c, plik, r); };
    p.RZA = [c](PlikKEDU& plik, const RaportKEDU& r) { DokumentRZA(*c, plik, r); };
    p.RSA = [c](PlikKEDU& plik, const RaportKEDU& r) { DokumentRSA(*c, plik, r); };
    return p;
}

WynikKEDU PrzygotujKEDU(core::AppContext& ctx, const WyborKEDU& w, const PisarzeKEDU& p)
{
    ui::Dialogs& dlg = ctx.dlg();
    if (!w.CosWybrano()) {
        dlg.warn(QStringLiteral("Nie wybrano jakie formularze mają zostać przygotowane! Proszę zaznaczyć formularze "
                                "do przygotowania."));
        return WynikKEDU::Przerwany;
    }
    const QString folder = ctx.stale.SciezkaKDU.isEmpty() ? ctx.appDir : ctx.stale.SciezkaKDU;
    const auto plik =
        dlg.saveFileName(QString(), folder, QStringLiteral("Kolekcja Dokumentów Ubezp. (*.kdu);;Wszystkie pliki (*.*)"),
                         false); // the existing file is asked about below
    if (!plik || plik->isEmpty())
        return WynikKEDU::Przerwany;
    if (QFileInfo::exists(*plik)
        && dlg.message(QStringLiteral("Podany plik już istnieje. Czy zmienić istniejący plik ?"), ui::Icon::Exclamation,
                       ui::Buttons::YesNo)
               != ui::Answer::Yes)
        return WynikKEDU::Przerwany;
    return StworzPlik(ctx, w, *plik, p);
}

WynikKEDU StworzPlik(core::AppContext& ctx, const WyborKEDU& w, const QString& sciezka, const PisarzeKEDU& p)
{
    ui::Dialogs& dlg = ctx.dlg();
    db::Database& db = ctx.db();
    const auto wybrany = [&](int poz) { return w.zaznaczony[std::size_t(poz)] && p.Jest(poz); };

    // 1. Persons.
    int prcId = 0;
    bool osoby = false;
    for (int poz : {ZUA, ZZA, ZIUA, ZCNA, ZCZA, ZWUA, RCA, RNA, RZA, RSA})
        osoby = osoby || wybrany(poz);
    if (osoby && !dlg.ask(QStringLiteral("Czy przygotować KEDU dla wszystkich pracowników ?"))) {
        core::DaneWybPr wyb;
        wyb.TrybWyboruPr = 1;
        core::PokazWybPr(ctx, wyb);
        if (wyb.WybranyPrc == -1)
            return WynikKEDU::Przerwany;
        prcId = wyb.WybranyPrc;
    }

    // 2. The contracts' payment period. The date dialogs propose nothing of their own: each
    // opens with the day, month and year last entered during the run.
    core::DaneInputData& daty = ctx.inputData;
    QDate umowyOd, umowyDo;
    bool bezRZA = false;
    if (wybrany(RZA)) {
        daty.DataTryb = 0;
        daty.DataTytul = QStringLiteral("Umowy zlecenia od:");
        core::PokazInputData(dlg, daty, ctx.zegar.today());
        if (!daty.DataAnulowano) {
            umowyOd = QDate(daty.DataRok, daty.DataMies, daty.DataDzien);
            daty.DataTytul = QStringLiteral("Umowy zlecenia do:");
            core::PokazInputData(dlg, daty, ctx.zegar.today());
            if (!daty.DataAnulowano)
                umowyDo = QDate(daty.DataRok, daty.DataMies, daty.DataDzien);
        }
        if (daty.DataAnulowano) {
            dlg.warn(
                QStringLiteral("Nie podano okresu wypłaty umów zlecenia. Raport ZUS RZA nie zostanie przygotowany."));
            bezRZA = true;
        }
    }

    // 3. The file, built in memory.
    PlikKEDU plik(DanePlatnika(ctx.stale), ctx.zegar.today());
    try {
        plik.NaglowekKEDU();
        // The employees of the registration documents, read when one of them is chosen.
        std::optional<std::vector<int>> lista;
        const auto osobyListy = [&]() -> const std::vector<int>& {
            if (!lista)
                lista = prcId != 0 ? std::vector<int>{prcId} : ListaPracownikowKEDU(db);
            return *lista;
        };
        const auto osobowe = [&](int poz, const std::function<void(PlikKEDU&, int)>& pisz) {
            if (!wybrany(poz))
                return;
            ui::WaitCursor czekaj(dlg);
            const db::ReadTransaction odczyt(db);
            for (int n : osobyListy())
                pisz(plik, n);
        };
        osobowe(ZUA, p.ZUA);
        osobowe(ZZA, p.ZZA);
        osobowe(ZIUA, p.ZIUA);
        const auto rodzina = [&](int poz, const QString& pole,
                                 const std::function<void(PlikKEDU&, int, const std::vector<int>&)>& pisz) {
            if (!wybrany(poz))
                return;
            ui::WaitCursor czekaj(dlg);
            const db::ReadTransaction odczyt(db);
            for (int n : osobyListy())
                for (int kod : {1, 2}) {
                    const auto rod = Numery(db,
                                            QStringLiteral("SELECT ROD_ID FROM RODZINA WHERE %1 = ? AND PRC_ID = ? "
                                                           "ORDER BY ROD_ID")
                                                .arg(pole),
                                            {kod, n});
                    if (!rod.empty())
                        pisz(plik, n, rod);
                }
        };
        rodzina(ZCNA, QStringLiteral("zcna"), p.ZCNA);
        rodzina(ZCZA, QStringLiteral("zcza"), p.ZCZA);
        osobowe(ZWUA, p.ZWUA);
        if (wybrany(ZBA)) {
            ui::WaitCursor czekaj(dlg);
            const auto konta = Numery(db, QStringLiteral("SELECT NR FROM KONTA WHERE zba = 1 OR zba = 2 ORDER BY NR"));
            if (!konta.empty())
                p.ZBA(plik, konta);
        }
        if (wybrany(ZAA)) {
            ui::WaitCursor czekaj(dlg);
            const auto adresy =
                Numery(db, QStringLiteral("SELECT MP_ID FROM M_PRACY WHERE zza = '1' OR zza = '2' ORDER BY MP_ID"));
            if (!adresy.empty())
                p.ZAA(plik, adresy);
        }
        if (p.ZPA && w.KodZPA >= 1 && w.KodZPA <= 3)
            p.ZPA(plik, w.KodZPA);
        if (p.ZFA && w.KodZFA >= 1 && w.KodZFA <= 3)
            p.ZFA(plik, w.KodZFA);

        // Settlement reports: month, identifier, (RNA) the days question.
        const auto miesiac = [&](const QString& tytul) {
            daty.DataTryb = 6;
            daty.DataTytul = tytul;
            core::PokazInputData(dlg, daty, ctx.zegar.today());
            return !daty.DataAnulowano;
        };
        const auto raport = [&](int poz, const QString& typ,
                                const std::function<void(PlikKEDU&, const RaportKEDU&)>& pisz) {
            if (!wybrany(poz) || (poz == RZA && bezRZA))
                return;
            if (!miesiac(QStringLiteral("Formularz ZUS ") + typ + QStringLiteral(" na:")))
                return;
            RaportKEDU r;
            r.prcId = prcId;
            r.mies = daty.DataMies;
            r.rok = daty.DataRok;
            const auto id = Identyfikator(dlg, typ, r.mies, r.rok);
            if (!id)
                return;
            r.identyfikator = *id;
            if (poz == RNA)
                r.dniOgolne = dlg.ask(QStringLiteral("Czy dni wynikające z obowiązku pracy wyliczyć z dni ogólnych ?"));
            r.umowyOd = umowyOd;
            r.umowyDo = umowyDo;
            ui::WaitCursor czekaj(dlg);
            pisz(plik, r);
        };
        raport(RCA, QStringLiteral("RCA"), p.RCA);
        raport(RNA, QStringLiteral("RNA"), p.RNA);
        raport(RZA, QStringLiteral("RZA"), p.RZA);
        raport(RSA, QStringLiteral("RSA"), p.RSA);
        if (wybrany(DRA) && miesiac(QStringLiteral("Deklaracja DRA na:"))) {
            const QString rokMies = conv::formatInt(daty.DataRok, 4) + conv::formatInt(daty.DataMies, 2);
            for (const auto& r :
                 db.query(QStringLiteral("SELECT ID_DEKL, kedu FROM ZUS WHERE ROKMIES = ? ORDER BY ROKMIES, ID_DEKL"),
                          {rokMies}))
                if (r[1].toText().toUpper() == QLatin1String("T"))
                    p.DRA(plik, rokMies, r[0].toText());
        }

        // 5. Closing: the file whole, then the writers' changes; nothing for one person another
        // desk removed while the questions were asked.
        if (prcId != 0 && !core::PracownikWPliku(dlg, db, prcId))
            return WynikKEDU::Przerwany;
        plik.Dokument(QString());
        plik.Pracownik(0);
        plik.StopkaKEDU();
        common::writeCompleteFile(sciezka, plik.Bajty());
    } catch (const BladKEDU& e) {
        dlg.warn(e.detail());
        return WynikKEDU::Blad;
    } catch (const common::FileWriteError& e) {
        dlg.warn(e.detail());
        return WynikKEDU::Blad;
    }
    if (!plik.Zmiany().empty()) {
        try {
            db::Transaction t(db);
            for (const auto& z : plik.Zmiany())
                z.zmiana(db);
            t.commit();
        } catch (const common::Failure&) {
            // The file is in place: say what was not stored, not that nothing was done.
            QStringList komunikaty;
            for (const auto& z : plik.Zmiany())
                if (!z.gdyBlad.isEmpty() && !komunikaty.contains(z.gdyBlad))
                    komunikaty << z.gdyBlad;
            if (komunikaty.isEmpty())
                throw;
            dlg.warn(komunikaty.join(QLatin1Char('\n')));
            return WynikKEDU::Zapisany;
        }
    }
    if (plik.LiczbaDokumentowKEDU > 0) {
        dlg.info(QStringLiteral("Plik został wygenerowany."));
        return WynikKEDU::Zapisany;
    }
    dlg.warn(QStringLiteral("Nie znaleziono danych do wygenerowania wybranych deklaracji. Wygenerowany został pusty "
                            "plik."));
    return WynikKEDU::Pusty;
}

} // namespace zus
