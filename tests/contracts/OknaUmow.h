#pragma once
// The fixture of the contract windows' tests: a full in-memory database with one tax office
// (2), a second one (5), a payer's account (2), contractor 1 "Jan Kowalski" (office 2, every
// contract kind, the rates of the worked example: contributions 9,76 / 9,76 / 6,50 / 6,50 /
// 2,45 / 1,62 / 2,45 / 0,15, health 7,75, costs 20, tax 19), the payer's settings, today
// 26-02-2002 and a printer that records what it is given.
#include "contracts/Umowy.h"
#include "contracts/ui/OknoUmow.h"
#include "report/PreviewDialog.h"
#include "support/WindowTest.h"
#include "support/WydrukTest.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace testumowy {

using contracts::OknoUmow;
using contracts::Rodzaj;

inline Currency zl(const char* t) { return *Currency::parse(QString::fromUtf8(t)); }

using testsupport::teksty;

class OknaUmow : public testsupport::WydrukTest {
protected:
    OknaUmow() : WydrukTest(QDate(2002, 2, 26)) {}
    void SetUp() override
    {
        WydrukTest::SetUp();
        ctx.stale.DaneFirmy[0] = QStringLiteral("Morwik Sp. z o.o.");
        ctx.stale.DaneFirmy[1] = QStringLiteral("Biuro Płac");
        ctx.stale.DaneFirmy[4] = QStringLiteral("ul. Długa 5");
        ctx.stale.DaneFirmy[3] = QStringLiteral("26-600 Radom");
        ctx.stale.MiastoDok = QStringLiteral("Radom");
        db().exec("INSERT INTO US (US_ID, Nazwa, ulica, nr_domu, Kod, miasto, BANK, KONTO) VALUES (2, "
                  "'Urząd Skarbowy Radom', 'Zielona', '1', '26-600', 'Radom', 'NBP', '10101010-12')");
        db().exec("INSERT INTO US (US_ID, Nazwa) VALUES (5, 'Drugi Urząd')");
        db().exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (2, 'PKO', 'PKO BP', '10201010-99', 1)");
        osoba(1, "Kowalski");
        for (Rodzaj r : {Rodzaj::Zlecenie, Rodzaj::Dzielo, Rodzaj::Honorarium})
            OknoUmow::NowyId(r) = 0;
    }

    void osoba(int prc, const char* naz, const char* konto = "11112222-333")
    {
        db().exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1, ulica, nr_domu, nr_miesz, Kod, miasto) "
                  "VALUES (?, ?, 'Jan', 'Polna', '5', NULL, '26-600', 'Radom')",
                  {prc, QString::fromUtf8(naz)});
        db().exec("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium, us_id, konto, k_uz_uzl, "
                  "st_pod_uzl, k_uz_uod, st_pod_uod, k_uz_hon, st_pod_hon, wuzfeprd, wuzfeprc, wuzfrprd, wuzfrprc, "
                  "wuzfcprc, wuzfwprd, wuzfp, wuzfgsp, wuzubzdr) VALUES (?, 'N', 'T', 't', 'T', 2, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {prc, konto, zl("20"), zl("19"), zl("20"), zl("19"), zl("20"), zl("19"), zl("9,76"), zl("9,76"),
                   zl("6,5"), zl("6,5"), zl("2,45"), zl("1,62"), zl("2,45"), zl("0,15"), zl("7,75")});
    }

    // A contract of mandate as the window makes and saves it: the worked example's bill
    // (gross 1000,00 down to net 689,34), made on `zaw`, paid out on `wyp`.
    void umowaUZL(int id, const char* nr, QDate zaw, const db::Value& wyp = QDate(2002, 2, 26),
                  const char* przelewem = "0", int prc = 1, const char* naz = "Kowalski")
    {
        db().exec("INSERT INTO UZL (UZLID, uzl_nr, prc_id, Naz, Imie, us_id, us_nazwa, inf_opis, przedm, data_zaw, "
                  "data_wyp, Brutto, Slownie2, koszt_uz, Podatek, Netto, Slownie, przelewem, Feprd, Feprc, Frprd, "
                  "Frprc, FcPrc, fwprd, Fp, Fgsp, Ubzdr, wskkuz, wskpod, wskfeprd, wskfeprc, wskfrprd, wskfrprc, "
                  "wskfcprc, wskfwprd, wskfp, wskfgsp, wskubzdr, paczka, wys_mcs) VALUES (?, ?, ?, ?, 'Jan', 2, "
                  "'2. Urząd Skarbowy R', '', 'Prace porządkowe', ?, ?, ?, 'jeden tysiąc złotych zero groszy', ?, ?, "
                  "?, 'sześćset osiemdziesiąt dziewięć złotych trzydzieści cztery grosze', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'N')",
                  {id,          nr,           prc,           QString::fromUtf8(naz),
                   zaw,         wyp,          zl("1000"),    zl("162,58"),
                   zl("60,56"), zl("689,34"), zl(przelewem), zl("97,6"),
                   zl("97,6"),  zl("65"),     zl("65"),      zl("24,5"),
                   zl("16,2"),  zl("24,5"),   zl("1,5"),     zl("63"),
                   zl("20"),    zl("19"),     zl("9,76"),    zl("9,76"),
                   zl("6,5"),   zl("6,5"),    zl("2,45"),    zl("1,62"),
                   zl("2,45"),  zl("0,15"),   zl("7,75")});
    }
    db::Value pole(const QString& tabela, int id, const QString& nazwa)
    {
        const QString klucz = tabela == "UZL" ? "UZLID" : tabela == "UOD" ? "UODID" : "HONID";
        return db().scalar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(nazwa, tabela, klucz), {id});
    }

    template <class T = QWidget>
    static T* c(QWidget& w, const QString& nazwa)
    {
        T* x = w.findChild<T*>(nazwa);
        EXPECT_NE(nullptr, x) << nazwa.toStdString();
        return x;
    }
    static QLineEdit* t(QWidget& w, const QString& nazwa) { return c<QLineEdit>(w, nazwa); }
    static QStringList wiersze(QWidget& w)
    {
        QStringList out;
        auto* l = c<QTreeWidget>(w, "lvwLista");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(0) + "|" + l->topLevelItem(i)->text(1);
        return out;
    }
    // A click on list row `wiersz` (also on the row already shown).
    static void kliknij(QWidget& w, int wiersz)
    {
        // the clerk's mouse click on the shown window's list
        w.show();
        auto* l = c<QTreeWidget>(w, "lvwLista");
        const QRect r = l->visualItemRect(l->topLevelItem(wiersz));
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Types `tekst` into box `nazwa` and leaves it, as Tab does.
    static void wpisz(QWidget& w, const QString& nazwa, const QString& tekst)
    {
        QLineEdit* box = t(w, nazwa);
        windowtest::focusIn(*box);
        box->selectAll();
        windowtest::typeText(*box, tekst);
        windowtest::focusOut(*box);
    }
    static void krzyzyk(QDialog& w)
    {
        w.show();
        w.close();
    }
    // The picker choosing person `prc`, then the date dialog confirming its date.
    void nowy(int prc)
    {
        dialogs.expectWindow("frmWybPr", [prc](QDialog& p) {
            auto* l = p.findChild<QTreeWidget*>("lvwLista");
            l->setCurrentItem(l->findItems(QString("%1").arg(prc, 3, 10, QChar('0')), Qt::MatchExactly, 0).value(0));
            p.findChild<QPushButton*>("cmdWybierz")->click();
        });
        dialogs.expectWindow("frmUZLData", [](QDialog& d) { d.findChild<QPushButton*>("cmdDalej")->click(); });
    }
};

} // namespace testumowy
