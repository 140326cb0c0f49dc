#include "page_fixture.h"

#include "platform/printer.h"

QByteArray Encoded(const QString& script) {
    QByteArray lines;
    for (const QString& row : script.split('\n', Qt::SkipEmptyParts)) {
        const QString command = row.trimmed();
        lines += command.section(' ', 0, 0).toLatin1() + ':';
        if (command.contains(' ')) {
            for (const QString& parameter : command.section(' ', 1).split('|')) {
                lines += ',' + parameter.toLatin1().toHex().toUpper();
            }
        }
        lines += "\r\n";
    }
    return lines;
}

void PageFixture::Begin(int mode) {
    page.output_mode = mode;
    page.target = &page.canvas;
    if (mode == kPrinterOutput) page.target = &CurrentPrinter();
    page.left_gap = page.top_gap = kMargin;
}

std::optional<QString> PageFixture::Play(const QByteArray& bytes, int mode) {
    WriteFile(kFile, bytes);
    Begin(mode);
    page.StartDoc();
    const std::optional<QString> reason = capture.Replay(kFile);
    PrintCoda();
    return reason;
}

Pdf PageFixture::Print(const QString& script) {
    EXPECT_EQ(Play(Encoded(script), kPrinterOutput), std::nullopt);
    return Pdf(office.Jobs().at(office.Jobs().size() - 1).path);
}

std::vector<QImage> PageFixture::Preview(const QString& script) {
    EXPECT_EQ(Play(Encoded(script), kScreenOutput), std::nullopt);
    return screen_pages;
}

void PageFixture::SetLandscape(bool mode) {
    CurrentPrinter().SetOrientation(mode ? kLandscape : kPortrait);
    // Zoomed until a pixel is about as fine as those of the paper's raster.
    page.canvas.SetSheet({.paper = CurrentPrinter().PaperSize(), .ratio = 2.5});
}

void PageFixture::SetUserPrinter(const QString& name, int size, int tray, int to_file) {
    calls << QString("printer %1 %2 %3 %4").arg(name).arg(size).arg(tray).arg(to_file);
}

void PageFixture::LoadElement(const QString& tag, const QByteArray& record) {
    calls << tag + ' ' + record.toHex();
}

void PageFixture::StorePage(int index) {
    EXPECT_EQ(index, std::ssize(screen_pages));
    screen_pages.push_back(page.canvas.Image().copy());
    page.canvas.Clear();
}

void PageFixture::PrintCoda() {
    page.FlushQueues();
    if (page.output_mode == kPrinterOutput) {
        CurrentPrinter().EndDoc();
    } else {
        StorePage(page.page_index);
    }
}
