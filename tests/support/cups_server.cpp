#include "support/cups_server.h"

#include <cups/cups.h>
#include <cups/raster.h>
#include <sys/prctl.h>

#include <csignal>

#include <QDir>
#include <QPainter>
#include <QStandardPaths>

#include "platform/printer.h"

namespace {

const QString kInstalled = "/usr/lib/cups/";

// In these files "@" stands for the scheduler's folder.
constexpr char kFilesConfiguration[] = R"(ServerRoot @/etc
ServerBin @/bin
RequestRoot @/spool
CacheDir @/cache
StateDir @/state
TempDir @/tmp
Printcap @/printcap
AccessLog @/access_log
PageLog @/page_log
ErrorLog @/error_log
)";

constexpr char kConfiguration[] = R"(Listen @/socket
Browsing No
LogLevel debug
MaxLogSize 0
PreserveJobFiles Yes
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// The ticket comes last, and whole.
constexpr char kBackend[] = R"(#!/bin/sh
cat $6 > @/out/$1.output
printf '%s\n' "$PRINTER" "$3" "$5" > @/out/$1.part
mv @/out/$1.part @/out/$1.ticket
)";

constexpr char kDriverTap[] = R"tap(#!/bin/sh
tee @/out/$1.raster | /usr/lib/cups/filter/"${0##*/}" "$1" "$2" "$3" "$4" "$5"
)tap";

QString Tool(const QString& name) {
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin"});
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The raster covers the printable area, at one bit a dot.
QImage ReadSheet(cups_raster_t* raster, const cups_page_header2_t& header) {
    QImage area(header.cupsWidth, header.cupsHeight, QImage::Format_Mono);
    area.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < area.height(); ++y) {
        cupsRasterReadPixels(raster, area.scanLine(y), header.cupsBytesPerLine);
    }

    const double dots_a_point = header.HWResolution[0] / 72.0;
    const QSizeF paper(header.cupsPageSize[0], header.cupsPageSize[1]);
    const QPointF corner(header.cupsImagingBBox[0], paper.height() - header.cupsImagingBBox[3]);
    QImage sheet((paper * dots_a_point).toSize(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage((corner * dots_a_point).toPoint(), area);
    sheet.setDotsPerMeterX(qRound(header.HWResolution[0] / 0.0254));
    sheet.setDotsPerMeterY(sheet.dotsPerMeterX());
    return sheet;
}

std::vector<QImage> ReadSheets(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<QImage> sheets;
    cups_raster_t* raster = cupsRasterOpen(file.handle(), CUPS_RASTER_READ);
    for (cups_page_header2_t header; cupsRasterReadHeader2(raster, &header);) {
        if (header.cupsBitsPerPixel != 1) break;
        sheets.push_back(ReadSheet(raster, header));
    }
    cupsRasterClose(raster);
    return sheets;
}

}  // namespace

// Not under TMPDIR: a socket's path must be short, and filters started by root run as another user.
CupsServer::CupsServer() : root_("/tmp/cups-XXXXXX") {
    Furnish();
    scheduler_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    scheduler_.start(Tool("cupsd"),
                     {"-f", "-c", Path("etc/cupsd.conf"), "-s", Path("etc/cups-files.conf")});

    for (const char* name : {"KARVANE_PRINTERS", "LPDEST", "PRINTER"}) qunsetenv(name);
    qputenv("CUPS_SERVER", Path("socket").toUtf8());
    // Keeps the user's own default printer out.
    qputenv("HOME", root_.path().toUtf8());
    cupsSetServer(qPrintable(Path("socket")));
    const auto running = [] {
        return RunProcess(Tool("lpstat"), {"-r"}).out.contains("is running");
    };
    qputenv("LC_ALL", "C.UTF-8");
    EXPECT_TRUE(WaitUntil(running)) << Contents(Path("error_log")).data();

    AddQueue("Label", "zebra.ppd");
    AddQueue("Laser", "laserjet.ppd");
    Admin("lpadmin", {"-p", "Laser", "-o", "Option1=True"});
    Admin("lpadmin", {"-d", "Laser"});
    ReloadPrinters();
}

CupsServer::~CupsServer() { Stop(); }

void CupsServer::Stop() {
    scheduler_.terminate();
    scheduler_.waitForFinished(60'000);
}

void CupsServer::Write(const QString& name, QByteArray text) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.replace('@', root_.path().toUtf8()));
}

void CupsServer::Furnish() const {
    for (const char* folder :
         {"etc", "bin/backend", "bin/filter", "spool", "cache", "state", "tmp", "out"}) {
        QDir(root_.path()).mkpath(folder);
    }
    Write("etc/cups-files.conf", kFilesConfiguration);
    Write("etc/cupsd.conf", kConfiguration);
    Write("bin/backend/keep", kBackend);
    Write("bin/filter/rastertohp", kDriverTap);
    Write("bin/filter/rastertolabel", kDriverTap);
    Admin("chmod", {"-R", "755", root_.path()});
    Admin("chmod", {"777", Path("out"), Path("tmp")});

    QFile::link(kInstalled + "daemon", Path("bin/daemon"));
    for (const QString& filter : QDir(kInstalled + "filter").entryList(QDir::Files)) {
        QFile::link(kInstalled + "filter/" + filter, Path("bin/filter/" + filter));
    }
}

void CupsServer::AddQueue(const QString& name, const QString& driver,
                          const std::function<void(QByteArray&)>& edit) {
    QByteArray ppd =
        RunProcess(kInstalled + "daemon/cups-driverd", {"cat", "drv:///sample.drv/" + driver}).out;
    if (edit) edit(ppd);
    Write("driver.ppd", ppd);
    Admin("lpadmin", {"-p", name, "-E", "-v", "keep://clerk:secret@printer.example.com/tray", "-P",
                      Path("driver.ppd")});
}

void CupsServer::Admin(const QString& tool, const QStringList& arguments) {
    const Outcome outcome = RunProcess(Tool(tool), arguments);
    EXPECT_EQ(outcome.status, 0) << qPrintable(tool) << ": " << outcome.err.data();
}

CupsJob CupsServer::Job(int id) const {
    const QString stem = Path("out/" + QString::number(id));
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(stem + ".ticket"); }, 120))
        << Contents(Path("error_log")).right(4000).data();
    const QStringList ticket = QString(Contents(stem + ".ticket")).split('\n');
    return {ticket.value(0),
            ticket.value(1),
            Path(QString::asprintf("spool/d%05d-001", id)),
            ticket.value(2).split(' '),
            Contents(stem + ".output"),
            ReadSheets(stem + ".raster")};
}

int CupsServer::QuestionsAsked() const {
    return static_cast<int>(Contents(Path("error_log")).count("] Get-Printer-Attributes ipp"));
}
