#include "hrdocs/ui/DrukUmowy.h"

#include "common/Format.h"
#include "config/Stale.h"
#include "core/NowyRekord.h"
#include "core/ReportData.h"

namespace hrdocs {

namespace {

using report::Align;
using report::Item;

const QString Data = QStringLiteral("dd-mm-yyyy");

Item napis(const char* nazwa, QRect r, const char* tekst)
{
    return Item::label(QString::fromLatin1(nazwa), r, QString::fromUtf8(tekst));
}

Item pole(const char* nazwa, QRect r, const char* kolumna, const QString& maska = {})
{
    return Item::field(QString::fromLatin1(nazwa), r, QString::fromLatin1(kolumna), maska);
}

report::Report zbuduj()
{
    report::Report r(QStringLiteral("dtrUMOP"), QStringLiteral("Umowa o pracę"));
    r.printsWithoutRows = true;
    const int w = r.bandWidth();
    const int lewa = 3000; // left edge of the values of the numbered terms
    const int wartosci = w - lewa;
    r.addSection(report::SectionKind::ReportHeader, QStringLiteral("ReportHeader"), 0);
    r.addSection(report::SectionKind::PageHeader, QStringLiteral("PageHeader"), 0);
    report::Section& d = r.addSection(report::SectionKind::Detail, QStringLiteral("UMOP_Detail"), 12200);
    // the employer's stamp
    d.add(Item::hline(QStringLiteral("Line1"), 0, 1100, 3600, true))
        .add(napis("Label1", {0, 1150, 3600, 240}, "(pieczęć nagłówkowa pracodawcy)").aligned(Align::Center))
        .add(pole("txtREGEKD", {0, 1500, 3600, 240}, "REGEKD").aligned(Align::Center))
        .add(Item::hline(QStringLiteral("Line2"), 0, 1760, 3600, true))
        .add(napis("Label2", {0, 1790, 3600, 240}, "Numer REGON - EKD").aligned(Align::Center))
        // title and parties
        .add(napis("Label3", {0, 2350, w, 360}, "UMOWA O PRACĘ")
                 .withFont({QStringLiteral("Arial"), 12, true})
                 .aligned(Align::Center))
        .add(napis("Label4", {0, 2770, 1400, 240}, "zawarta w dniu:"))
        .add(pole("txtDATA_UMOWY", {1450, 2770, 1300, 240}, "DATA_UMOWY", Data))
        .add(napis("Label5", {2800, 2770, 800, 240}, "między:"))
        // the 200 characters the contract takes, whole in four lines of any letters
        .add(pole("txtNAZWAFIRMY", {0, 3030, w, 760}, "NAZWAFIRMY").keptWhole())
        .add(napis("Label6", {0, 3800, 400, 240}, "a"))
        .add(pole("txtIMNAZ", {450, 3800, w - 450, 240}, "IMNAZ"))
        .add(napis("Label7", {0, 4100, 400, 240}, "ul.:"))
        .add(pole("txtADR1", {450, 4100, w - 450, 240}, "ADR1"))
        .add(pole("txtADR2", {450, 4350, w - 450, 240}, "ADR2"))
        .add(pole("txtNAJAKICZAS", {0, 4750, w, 240}, "NAJAKICZAS"))
        // terms
        .add(napis("Label8", {0, 5150, w, 240}, "1. Strony ustalają następujące warunki zatrudnienia:"))
        .add(napis("Label9", {300, 5450, lewa - 350, 240}, "1) Rodzaj umówionej pracy:"))
        .add(pole("txtZAWOD_2", {lewa, 5450, wartosci, 240}, "ZAWOD_2"))
        .add(pole("txtSPECJALN", {lewa, 5700, wartosci, 240}, "SPECJALN"))
        .add(napis("Label10", {300, 6000, lewa - 350, 240}, "2) Miejsce wykonywania pracy:"))
        .add(pole("txtLINIA_1", {lewa, 6000, wartosci, 240}, "LINIA_1"))
        .add(pole("txtLINIA_2", {lewa, 6250, wartosci, 240}, "LINIA_2"))
        .add(pole("txtMPADR1", {lewa, 6500, wartosci, 240}, "MPADR1"))
        .add(pole("txtMPADR2", {lewa, 6750, wartosci, 240}, "MPADR2"))
        .add(napis("Label11", {300, 7100, lewa - 350, 240}, "3) Wymiar czasu pracy:"))
        .add(pole("txtETATSTR", {lewa, 7100, wartosci, 240}, "ETATSTR"))
        .add(napis("Label12", {300, 7400, lewa - 350, 240}, "4) Wynagrodzenie:"))
        .add(napis("Label13", {600, 7700, lewa - 650, 240}, "a) stawka płacy zasadniczej:"))
        .add(pole("txtPLACA_ZAS", {lewa, 7700, 2000, 240}, "PLACA_ZAS", QStringLiteral("# ##0,00 \"zł\"")))
        .add(napis("Label14", {600, 8000, lewa - 650, 240}, "słownie:"))
        .add(pole("txtSLOWNIE", {lewa, 8000, wartosci, 480}, "SLOWNIE"))
        .add(napis("Label15", {600, 8550, w - 600, 240},
                   "b) premie i dodatki  na  zasadach i  warunkach  określonych w przepisach o wynagrodzeniu"))
        .add(napis("Label16", {300, 8900, w - 300, 240}, "5. Inne warunki zatrudnienia:"))
        .add(pole("txtWARZATR", {300, 9200, w - 300, 760}, "WARZATR").keptWhole())
        // start of work and signatures
        .add(napis("Label17", {0, 10100, lewa - 350, 240}, "2. Dzień rozpoczęcia pracy:"))
        .add(pole("txtDATA_ZATR", {lewa, 10100, 1500, 240}, "DATA_ZATR", Data))
        .add(Item::hline(QStringLiteral("Line3"), 0, 11600, 3600, true))
        .add(Item::hline(QStringLiteral("Line4"), w - 3600, 11600, 3600, true))
        .add(napis("Label18", {0, 11650, 3600, 240}, "(data i podpis pracownika)").aligned(Align::Center))
        .add(napis("Label20", {w - 3600, 11650, 3600, 240}, "(podpis pracodawcy lub osoby upoważnionej)")
                 .aligned(Align::Center))
        // set at print time
        .add(napis("Label19", {w - 4000, 0, 4000, 240}, "Miejscowość, dnia").aligned(Align::Right));
    r.addSection(report::SectionKind::PageFooter, QStringLiteral("PageFooter"), 0);
    r.addSection(report::SectionKind::ReportFooter, QStringLiteral("ReportFooter"), 0);
    r.validate();
    return r;
}

} // namespace

const report::Report& dtrUMOP()
{
    static const report::Report layout = zbuduj();
    return layout;
}

report::PrintResult DrukujUmowe(core::DataEnvironment& de, const config::Stale& stale, report::PrintServices& services,
                                int prcId, int umId, const std::function<bool()>& wPliku)
{
    // the contract by its key
    const auto umowa = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}, {QStringLiteral("UM_ID"), umId}},
                                           QStringLiteral("UMOP."));
    const QString tekst = de.command(QStringLiteral("UMOP")).def().baseText + QStringLiteral(" AND (") + umowa.warunek
                          + QStringLiteral(")");
    const QString miejscowosc = stale.MiastoDok + QStringLiteral(", dnia ") + conv::formatDate(services.today);
    return core::printCommands(de, stale, services, report::PrintGroup::Others,
                               {{.command = QStringLiteral("UMOP"),
                                 .text = core::CommandText{tekst, umowa.wartosci},
                                 .startUp = core::GdyWPliku(wPliku,
                                                            [&miejscowosc] {
                                                                return std::optional(
                                                                    report::ReportRun(dtrUMOP()).setCaption(
                                                                        QStringLiteral("Label19"), miejscowosc));
                                                            }),
                                 .directRange = report::PageRange::firstPage()}});
}

} // namespace hrdocs
