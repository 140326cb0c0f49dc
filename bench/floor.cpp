// The benchmark's yardstick: the least a Qt program can do to put a listing into a PDF.
//
//   bench_floor LISTING PDF

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char** argv) {
    constexpr int kLinesPerPage = 60;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (argc != 3) return 2;
    QFile listing(argv[1]);
    if (!listing.open(QIODevice::ReadOnly)) return 1;

    QPdfWriter writer(argv[2]);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    QPainter painter(&writer);
    painter.setFont(QFont("Courier New", 10));
    const int pitch = painter.fontMetrics().height();

    for (int line = 0; !listing.atEnd(); ++line) {
        if (line > 0 && line % kLinesPerPage == 0) writer.newPage();
        painter.drawText(0, (line % kLinesPerPage + 1) * pitch,
                         QString::fromLatin1(listing.readLine().trimmed()));
    }
    return painter.end() ? 0 : 1;
}
