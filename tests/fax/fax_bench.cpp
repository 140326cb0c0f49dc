#include "fax_bench.h"

#include <tiffio.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>

#include "fax/fax_job.h"
#include "fax/fax_session.h"
#include "platform/picture_surface.h"
#include "platform/settings.h"

namespace {

// From the state, which is the third field, on.
QByteArrayList ProcessFields(qint64 process, QByteArray* name = nullptr) {
    QFile file(QString("/proc/%1/stat").arg(process));
    const QByteArray stat = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const auto start = stat.indexOf('(') + 1, end = stat.lastIndexOf(')');
    if (end < 0) return {};
    if (name) *name = stat.mid(start, end - start);
    return stat.mid(end + 2).split(' ');
}

}  // namespace

FaxBench::FaxBench() {
    qputenv("KARVANE_COM3", line.Device().toUtf8());
    QDir().mkpath(HostPath("bin"));
    QFile::link(ProgramPath("KVFax"), HostPath("bin/KVFax"));
}

void FaxBench::SavePort(int port) {
    settings::Save(settings::kPrinting, "FaxPort", QString::number(port));
}

QImage FaxBench::Sheet(int number, QSizeF paper) {
    PictureSurface sheet;
    sheet.SetSheet({paper, 1, PictureSurface::DensityFor(200, 1)});
    sheet.FilledBox({20, 30.0 + 20 * number}, {60, 40.0 + 20 * number});
    sheet.SetFontSize(8);
    sheet.MoveTo(20, 150);
    sheet.Print(QString("Invoice 10382, page %1: front brake pads, 2 at 38.50").arg(number));
    return sheet.Image();
}

QString FaxBench::SheetFile(int number) const {
    const QString path = HostPath(QString("page%1.bmp").arg(number));
    EXPECT_TRUE(Sheet(number).save(path));
    return path;
}

QString FaxBench::MakeFax(int pages) const {
    const QString file = TakeFaxFileName();
    FaxSession fax;
    fax.InitFaxFile({}, file);
    for (int page = 1; page <= pages; ++page) EXPECT_EQ(fax.AddPage(SheetFile(page), file), 0);
    EXPECT_TRUE(fax.FinishFaxFile(file));
    return file;
}

void FaxBench::ScriptEfax(const QByteArray& script) const {
    const QString path = HostPath("bin/efax");
    WriteFile(path,
              "#!/bin/sh\nsay() { echo \"efax: 00:00 $1\" >&2; }\n"
              "if [ \"$5\" = -T ]; then say 'using a script in class 2.0'; exit 0; fi\n" +
                  script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool FaxBench::WaitForPage(std::size_t call) const {
    return WaitUntil([&] { return line.Calls().size() >= call && line.Calls()[call - 1].in_page; });
}

std::vector<QImage> FaxBench::Received(std::size_t call) const {
    std::vector<QImage> pages;
    if (!WaitUntil([&] { return line.Calls().size() >= call && line.Calls()[call - 1].ended; })) {
        return pages;
    }
    TIFF* tiff = TIFFOpen(qPrintable(line.Calls()[call - 1].received), "r");
    if (!tiff) return pages;
    do {
        std::uint32_t width = 0, rows = 0;
        float across = 0, down = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &rows);
        TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &across);
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &down);
        QImage page(width, rows, QImage::Format_RGBA8888);
        TIFFReadRGBAImageOriented(tiff, width, rows, reinterpret_cast<std::uint32_t*>(page.bits()),
                                  ORIENTATION_TOPLEFT);
        page.setDotsPerMeterX(qRound(across / 0.0254));
        page.setDotsPerMeterY(qRound(down / 0.0254));
        pages.push_back(page.convertToFormat(QImage::Format_RGB32));
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return pages;
}

qint64 ChildProcess(qint64 parent, const QString& name) {
    for (const QString& entry : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QByteArray found;
        const QByteArrayList fields = ProcessFields(entry.toLongLong(), &found);
        if (found == name && fields.value(1).toLongLong() == parent && fields[0] != "Z") {
            return entry.toLongLong();
        }
    }
    return 0;
}

bool IsRunning(qint64 process) { return ProcessFields(process).value(0, "Z") != "Z"; }

double CoreShare(qint64 process) {
    const auto ticks = [&] {
        const QByteArrayList fields = ProcessFields(process);
        return fields.value(11).toDouble() + fields.value(12).toDouble();
    };
    const double before = ticks();
    QElapsedTimer clock;
    clock.start();
    WaitUntil([&] { return clock.hasExpired(1000); });
    return (ticks() - before) / sysconf(_SC_CLK_TCK) / (clock.elapsed() / 1000.0);
}
