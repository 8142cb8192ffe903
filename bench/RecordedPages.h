#pragma once
// The floor of a printout: the same primitives painted by the engine into a PDF as they are
// laid out, in a fresh process. An untimed run of the printout records its pages into a file
// (record); the benchmark then starts its own binary with PaintRecordedSwitch, which reads the
// pages one by one and hands each to the engine's PDF job as the printout does, timing only
// the engine's work (paintRecorded), and reports its processor and wall time on its output
// (floorInFreshProcess reads them back). The fonts are loaded before the timing (the first
// page painted once, untimed), as they are in the benchmark's process after its first
// printout.
#include "Measure.h"
#include "report/Painter.h"
#include "report/PrinterAccess.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace bench {

inline const char* const PaintRecordedSwitch = "--paint-recorded";

namespace recorded {

// A picture is written with its first page only and then named by its cache key, so the
// pages of many forms over the same picture do not carry it again; read back, they share one
// image, as the printout's pages do (the PDF stores it once).
using WrittenPictures = std::set<qint64>;
using ReadPictures = std::map<qint64, QImage>;

inline void write(QDataStream& s, const report::Page& page, WrittenPictures& pictures)
{
    s << quint32(page.items.size());
    for (const report::Primitive& p : page.items) {
        s << quint8(p.index());
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, report::TextPrim>)
                    s << x.rect << x.text << x.family << x.size << x.bold << x.italic << qint32(x.align) << x.clipped
                      << x.overflow;
                else if constexpr (std::is_same_v<T, report::LinePrim>)
                    s << x.line << x.dotted << qint32(x.penWidth);
                else if constexpr (std::is_same_v<T, report::RectPrim>)
                    s << x.rect << x.border << x.greyFill << qint32(x.penWidth);
                else if constexpr (std::is_same_v<T, report::ImagePrim>) {
                    const qint64 key = x.image.cacheKey();
                    const bool first = pictures.insert(key).second;
                    s << x.rect << x.picture << key << first;
                    if (first)
                        s << x.image;
                } else
                    s << x.rect << x.picture;
            },
            p);
    }
}

inline report::Page read(QDataStream& s, ReadPictures& pictures)
{
    report::Page page;
    quint32 n = 0;
    s >> n;
    page.items.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
        quint8 kind = 0;
        s >> kind;
        qint32 v = 0;
        switch (kind) {
        case 0: {
            report::TextPrim x;
            s >> x.rect >> x.text >> x.family >> x.size >> x.bold >> x.italic >> v >> x.clipped >> x.overflow;
            x.align = report::Align(v);
            page.items.emplace_back(std::move(x));
            break;
        }
        case 1: {
            report::LinePrim x;
            s >> x.line >> x.dotted >> v;
            x.penWidth = v;
            page.items.emplace_back(x);
            break;
        }
        case 2: {
            report::RectPrim x;
            s >> x.rect >> x.border >> x.greyFill >> v;
            x.penWidth = v;
            page.items.emplace_back(x);
            break;
        }
        case 3: {
            report::ImagePrim x;
            qint64 key = 0;
            bool first = false;
            s >> x.rect >> x.picture >> key >> first;
            if (first)
                s >> pictures[key];
            x.image = pictures[key];
            page.items.emplace_back(std::move(x));
            break;
        }
        default: {
            report::FramePrim x;
            s >> x.rect >> x.picture;
            page.items.emplace_back(std::move(x));
        }
        }
    }
    return page;
}

} // namespace recorded

// Writes a printing's frame (caption, size, warnings) and its pages into `path`.
inline void record(const report::PageSet& pages, const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QDataStream s(&f);
    s << pages.reportName << pages.caption << pages.pageSize << pages.warnings << quint32(pages.pages.size());
    recorded::WrittenPictures pictures;
    for (const report::Page& p : pages.pages)
        recorded::write(s, p, pictures);
}

// The child's work: the recorded pages painted into the PDF `pdf` through the engine's PDF
// job, page by page as they are read, after the untimed warm-up; prints "cpu_s wall_s" of
// the engine's work alone (the reading of the file left out). Returns the exit status.
inline int paintRecorded(const QString& path, const QString& pdf)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    QDataStream s(&f);
    report::PageSet frame;
    quint32 n = 0;
    s >> frame.reportName >> frame.caption >> frame.pageSize >> frame.warnings >> n;
    if (n == 0)
        return 2;
    recorded::ReadPictures pictures;
    report::Page first = recorded::read(s, pictures);
    {
        // Untimed: the first page painted once into a scratch PDF, so that the fonts are
        // found and loaded before the timing, as in the process of a printout that is not
        // the process's first.
        auto warm = report::pdfJob(pdf + QStringLiteral(".warm.pdf"), frame);
        warm->page(report::Page(first), 1);
        warm->finish(report::PageSet(frame));
        QFile::remove(pdf + QStringLiteral(".warm.pdf"));
    }
    Times engine;
    std::unique_ptr<report::PrintJob> job;
    engine += timesOf([&] { job = report::pdfJob(pdf, frame); }, Step::Floor);
    for (quint32 i = 0; i < n; ++i) {
        report::Page page = i == 0 ? std::move(first) : recorded::read(s, pictures);
        engine += timesOf([&] { job->page(std::move(page), int(i) + 1); }, Step::Floor);
    }
    bool written = false;
    engine += timesOf([&] { written = job->finish(std::move(frame)); }, Step::Floor);
    std::printf("%.6f %.6f\n", engine.cpu, engine.wall);
    return written ? 0 : 1;
}

// The floor measured in a fresh process of this binary; nothing when the child failed.
inline std::optional<Times> floorInFreshProcess(const QString& recording, const QString& pdf)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(PaintRecordedSwitch), recording, pdf});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    Times t;
    t.cpu = parts[0].toDouble();
    t.wall = parts[1].toDouble();
    return t;
}

// The printer: each page written into a PDF as it comes, or (gathering) every page kept for
// the floor.
class PdfPrinter : public report::PrinterAccess {
public:
    explicit PdfPrinter(QString path) : path_(std::move(path)) {}
    QString defaultPrinter() const override { return QStringLiteral("PDF"); }
    // Gathering, the pages of each print job are added to those gathered before (a form
    // printed page by page is one job a page).
    bool print(const report::PageSet& pages, report::PageRange) override
    {
        if (gathered.pages.empty())
            gathered = pages;
        else
            gathered.pages.insert(gathered.pages.end(), pages.pages.begin(), pages.pages.end());
        return true;
    }
    std::unique_ptr<report::PrintJob> startJob(const report::PageSet& frame, report::PageRange range) override
    {
        if (gathering)
            return PrinterAccess::startJob(frame, range);
        return report::pdfJob(jobPath(++jobs), frame, range);
    }
    // The PDF of job n (1, 2, ...) since `jobs` was last set to 0.
    QString jobPath(int n) const { return n <= 1 ? path_ : path_ + QStringLiteral(".%1.pdf").arg(n); }
    bool gathering = false;
    report::PageSet gathered;
    int jobs = 0;

private:
    QString path_;
};

} // namespace bench
