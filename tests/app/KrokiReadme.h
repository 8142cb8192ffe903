#pragma once
// The README's first month of payroll as the clerk reads it: the example's table of
// employees, its numbered steps and its notes, each step's text on one line. The walk test
// takes what it types from here, so a step changed or removed in the README fails it.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace testapp {

class KrokiReadme {
public:
    struct Pracownik {
        int nr = 0;
        QString imie, nazwisko, placa; // "Płaca zasadnicza:" as typed: "4300,00"
    };
    struct Pytanie {
        QString tekst;
        bool tak = false;
    };

    // Reads `plik`; ok() is false, and blad() says why, when it cannot be read or holds no
    // first month.
    explicit KrokiReadme(const QString& plik)
    {
        QFile f(plik);
        if (!f.open(QIODevice::ReadOnly)) {
            blad_ = QStringLiteral("cannot read ") + plik;
            return;
        }
        const QStringList linie = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        const qsizetype poczatek = linie.indexOf(QStringLiteral("## A first month of payroll"));
        if (poczatek < 0) {
            blad_ = plik + QStringLiteral(" has no section \"A first month of payroll\"");
            return;
        }
        static const QRegularExpression numer(QStringLiteral("^(\\d+)\\. (.*)$"));
        static const QRegularExpression wiersz(QStringLiteral("^\\| (\\d+) \\| (\\S+) (\\S+) \\| ([\\d ]+,\\d\\d) zł"));
        std::map<int, QString>* gdzie = &kroki_;
        QString* biezacy = nullptr;
        for (qsizetype i = poczatek + 1; i < linie.size(); ++i) {
            const QString& l = linie[i];
            if (l.startsWith(QStringLiteral("## ")))
                break;
            if (l.startsWith(QStringLiteral("### "))) {
                biezacy = nullptr;
                if (l == QStringLiteral("### Notes"))
                    gdzie = &uwagi_;
                continue;
            }
            if (const auto m = wiersz.match(l); m.hasMatch()) {
                QString placa = m.captured(4);
                placa.remove(QLatin1Char(' '));
                pracownicy_.push_back({m.captured(1).toInt(), m.captured(2), m.captured(3), placa});
                continue;
            }
            if (const auto m = numer.match(l); m.hasMatch()) {
                biezacy = &(*gdzie)[m.captured(1).toInt()];
                *biezacy = m.captured(2);
            } else if (biezacy && l.startsWith(QLatin1Char(' '))) {
                *biezacy += QLatin1Char(' ') + l.trimmed();
            } else if (!l.trimmed().isEmpty()) {
                biezacy = nullptr; // a paragraph between the steps
            }
        }
        if (kroki_.empty())
            blad_ = plik + QStringLiteral(" has no numbered step in its first month");
    }

    bool ok() const { return blad_.isEmpty(); }
    const QString& blad() const { return blad_; }
    const std::vector<Pracownik>& pracownicy() const { return pracownicy_; }

    // The text of step `n`; empty when the README has no such step.
    QString krok(int n) const { return tekst(kroki_, n); }
    QString uwaga(int n) const { return tekst(uwagi_, n); }

    // What the step types after the caption `podpis` (written with its quotes in the
    // README): a number ("9,76", "4 300,00" as "4300,00"), a date (dd-mm-yyyy), or else the
    // text up to the next comma, semicolon or bracket. Empty when the step has no such value.
    static QString poPodpisie(const QString& krok, const QString& podpis)
    {
        const qsizetype i = krok.indexOf(QLatin1Char('"') + podpis + QLatin1Char('"'));
        if (i < 0)
            return {};
        const QString reszta = krok.mid(i + podpis.size() + 2);
        static const QRegularExpression wartosc(
            QStringLiteral("^:? (\\d\\d-\\d\\d-\\d{4}|\\d{1,3}(?: \\d{3})*(?:,\\d+)?(?![\\d-])"
                           "|[^\\d\"(,;][^,;(]*?(?= \\(|[,;.] |[,;.]?$))"));
        const auto m = wartosc.match(reszta);
        if (!m.hasMatch())
            return {};
        QString w = m.captured(1).trimmed();
        if (!w.isEmpty() && w[0].isDigit() && !w.contains(QLatin1Char('-')))
            w.remove(QLatin1Char(' '));
        return w;
    }

    // The amount the step has the clerk type ("type 204,76"), as typed; empty when none.
    static QString wpisywana(const QString& krok)
    {
        static const QRegularExpression kwota(QStringLiteral("\\btype (\\d{1,3}(?: \\d{3})*,\\d\\d)"));
        QString w = kwota.match(krok).captured(1);
        return w.remove(QLatin1Char(' '));
    }

    // The questions the step answers, in its order: `"Czy ... ?": Yes` or `Yes to "Czy ... ?"
    // and to "Czy ... ?"`.
    static std::vector<Pytanie> pytania(const QString& krok)
    {
        std::vector<Pytanie> wynik;
        static const QRegularExpression pytanie(QStringLiteral("\"(Czy [^\"]*\\?)\"(: (Yes|No))?"));
        static const QRegularExpression przed(QStringLiteral("(Yes|No) to $"));
        for (auto it = pytanie.globalMatch(krok); it.hasNext();) {
            const auto m = it.next();
            const QString dotad = krok.left(m.capturedStart());
            std::optional<bool> tak;
            if (m.hasCaptured(3))
                tak = m.captured(3) == QLatin1String("Yes");
            else if (const auto p = przed.match(dotad); p.hasMatch())
                tak = p.captured(1) == QLatin1String("Yes");
            else if (dotad.endsWith(QStringLiteral("\" and to ")) && !wynik.empty())
                tak = wynik.back().tak; // "Yes to "..." and to "...""
            if (tak)
                wynik.push_back({m.captured(1), *tak});
        }
        return wynik;
    }

private:
    static QString tekst(const std::map<int, QString>& m, int n)
    {
        const auto it = m.find(n);
        return it == m.end() ? QString() : it->second;
    }

    std::map<int, QString> kroki_, uwagi_;
    std::vector<Pracownik> pracownicy_;
    QString blad_;
};

} // namespace testapp
