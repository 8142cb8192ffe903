#include "core/AppContext.h"
#include "employees/PolaStron.h"
#include "employees/ui/RodzinyObslugi.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "ui_StronaZUS1.h"

#include <QAbstractItemView>

namespace employees {
namespace {

// The health-fund box is as wide as a code (855 twips); its list as wide as the full names
// of the funds (3800 twips).
constexpr int SzerokoscKasy = 855;
constexpr int SzerokoscListyKas = 3800;

int zTwipow(const QWidget* w, int twipy) { return twipy * w->logicalDpiX() / 1440; }

// Page 8 "ZUS (1)": insurance title, disability and incapacity, health fund, obligation
// dates, insured risks (PRACZUS).
class StronaZUS1 final : private FormularzStrony<Ui::StronaZUS1>, public StronaPol {
public:
    explicit StronaZUS1(StronaKontekst& k)
        : FormularzStrony(k, 8), StronaPol(k, 8, TabelaPracownika::PRACZUS, ui.txt_9_imie1, ui.txt_9_imie2)
    {
        Ui::StronaZUS1& u = ui;
        pola.tekst(u.txt_9_kodtytub, QStringLiteral("kod_tyt_ub"));
        deklaracja_.pole(u.cbo_9_kodkasych, QStringLiteral("PRACZUS"), QStringLiteral("kod_k_ch"), {});
        pola.tekst(u.txt_9_prawoemre, QStringLiteral("emer_rent"));
        pola.tekst(u.txt_9_stopniep, QStringLiteral("st_niespr"));
        pola.tekst(u.txt_9_opisniezd, QStringLiteral("opisniezd"));
        pola.data(u.dt_9_stopniepod, QStringLiteral("niespr_od"));
        pola.data(u.dt_9_stopniepdo, QStringLiteral("niespr_do"));
        pola.tekst(u.txt_9_stopniezd, QStringLiteral("st_niezdpr"));
        pola.data(u.dt_9_stopniezdod, QStringLiteral("niezdpr_od"));
        pola.data(u.dt_9_stopniezddo, QStringLiteral("niezdpr_do"));
        pola.data(u.dt_9_dataprzystch, QStringLiteral("dat_k_ch"));
        pola.data(u.dt_9_datapowspol, QStringLiteral("pocz_ub_sp"));
        pola.data(u.dt_9_datapowzdrow, QStringLiteral("pocz_ub_zd"));
        pola.tekst(u.txt_9_kodpokrew, QStringLiteral("kod_pokr"));
        pola.flaga(u.chk_9_fe, QStringLiteral("podlega_fe"));
        pola.flaga(u.chk_9_fr, QStringLiteral("podlega_fr"));
        pola.flaga(u.chk_9_fc, QStringLiteral("podlega_fc"));
        pola.flaga(u.chk_9_fw, QStringLiteral("podlega_fw"));
        pola.flaga(u.chk_9_ubzdr, QStringLiteral("podlega_uz"));
        pola.flaga(u.chk_9_wspgosp, QStringLiteral("wsp_gosp"));

        QComboBox* kasa = u.cbo_9_kodkasych;
        kasa->clear();
        kasa->addItems(KasyChorych());
        kasa->setFixedWidth(zTwipow(kasa, SzerokoscKasy));
        kasa->view()->setMinimumWidth(zTwipow(kasa, SzerokoscListyKas));
    }

    void Czysc() override
    {
        StronaPol::Czysc();
        ui.cbo_9_kodkasych->setCurrentIndex(-1);
        ui.cbo_9_kodkasych->setEditText(QString());
    }

    void Wypisz() override
    {
        StronaPol::Wypisz();
        const db::Recordset& zus = tabela();
        // The stored code as it is: the list is not searched, nothing is added to it.
        if (zus.onRow())
            ui.cbo_9_kodkasych->setEditText(zus.text(QStringLiteral("kod_k_ch")));
    }

    void Zapisz(ZapisPracownika& zapis) override
    {
        ZmianyTabeli& zus = zmiany(zapis);
        pola.Zapisz(zus);
        zus.ustaw(QStringLiteral("kod_k_ch"), KodKasyChorych(ui.cbo_9_kodkasych->currentText()));
    }

    void Podlacz() override
    {
        Ui::StronaZUS1& u = ui;
        for (QLineEdit* box : {u.txt_9_kodtytub, u.txt_9_prawoemre, u.txt_9_stopniep, u.txt_9_stopniezd,
                               u.txt_9_opisniezd, u.txt_9_kodpokrew}) {
            k.rodziny.zmiana(box);
            k.rodziny.zaznaczanie(box);
        }
        for (ui::OptionalDateEdit* data : {u.dt_9_stopniepod, u.dt_9_stopniepdo, u.dt_9_stopniezdod, u.dt_9_stopniezddo,
                                           u.dt_9_dataprzystch, u.dt_9_datapowspol, u.dt_9_datapowzdrow})
            k.rodziny.zmiana(data);
        for (QCheckBox* flaga : {u.chk_9_fe, u.chk_9_fr, u.chk_9_fc, u.chk_9_fw, u.chk_9_ubzdr, u.chk_9_wspgosp})
            k.rodziny.zmiana(flaga);

        // The health fund: typing (and the cut below) marks the page modified; a fund chosen
        // from the list puts its full text into the box, which keeps only the code once the
        // box is left. Opening the list is not leaving the box.
        QComboBox* kasa = u.cbo_9_kodkasych;
        k.rodziny.zmiana(kasa->lineEdit());
        k.rodziny.przyWyjsciu(kasa, [kasa] {
            if (kasa->view()->isVisible())
                return;
            const QString kod = KodKasyChorych(kasa->currentText());
            if (kod != kasa->currentText())
                kasa->setEditText(kod);
        });
    }
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneZUS1(StronaKontekst& k) { return std::make_unique<StronaZUS1>(k); }

} // namespace employees
