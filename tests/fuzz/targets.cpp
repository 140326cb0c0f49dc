#include "fuzz/targets.h"

#include <stdexcept>

#include <QDir>

#include "basics/run_error.h"
#include "capture/capture_line.h"
#include "capture/page.h"
#include "capture/print_preview_interface.h"
#include "elements/element_list.h"
#include "platform/paths.h"
#include "platform/picture_loader.h"
#include "platform/picture_surface.h"
#include "platform/printer.h"
#include "preview/print_preview.h"
#include "shell/hand_off.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/run.h"
#include "shell/start_settings.h"
#include "shell/start_up.h"
#include "support/merge_file.h"
#include "templates/default_templates.h"
#include "templates/merge_file.h"

namespace {

const QByteArray kDivider = "====\r\n";

QByteArrayList Lines(const QByteArray& bytes) {
    QByteArrayList lines;
    for (const QString& line : QString::fromLatin1(bytes.data(), bytes.size()).split("\r\n")) {
        lines.append(line.toLatin1());
    }
    return lines;
}

QByteArray Encoded(const QByteArray& readable) {
    QByteArrayList lines = Lines(readable);
    for (QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (!line.startsWith('>') || colon < 0) continue;
        const QByteArray rest = line.mid(colon + 1);
        line = line.mid(1, colon);
        const bool record = line.endsWith("EXTENDED:");
        for (const QByteArray& field : record ? QByteArrayList{rest} : rest.split('|')) {
            line += ',' + field.toHex();
        }
    }
    return lines.join("\r\n");
}

QByteArray Sample(const QString& name) { return files::Read(SourcePath("samples/" + name)); }

// The element lines of a default template, readable.
QByteArrayList DefaultElements(const QString& name) {
    const QString folder = "S:\\";
    default_templates::WriteDefaultTemplate(folder + "default.rpt");
    default_templates::WriteJobCardTemplate(folder + "jobcard.rpt");
    default_templates::InstallLabelTemplates(folder);

    QByteArrayList readable;
    for (const QByteArray& text : Lines(files::Read(folder + name))) {
        const std::optional<CaptureLine> line = CaptureLine::Parse(text);
        if (!line || !TypeOfTag(line->Word())) continue;
        readable.append('>' + line->Word().toByteArray() + ':' + line->Bytes(1));
    }
    return readable;
}

QByteArrayList CaptureSeeds() {
    QByteArrayList seeds{Sample("report.kvq").left(3000),
                         DefaultElements("Labels Monarch 9640.lbl").join("\r\n"),
                         DefaultElements("jobcard.rpt").mid(0, 12).join("\r\n")};
    for (const char* commands :
         {">B:Label|9|1|0\r\nLANDSCAPE:\r\n>K:0\r\n>F:100\r\n>C:2\r\n>L:True\r\nENDDOC:\r\nR:",
          ">O:6\r\n>P:255\r\n>N:50|50|20|0\r\n>M:-1|-1|30|10|255|0\r\n>Q:5|5|40|9|0|4|BF",
          ">T:C39HrP24DhTt\r\n>U:20\r\n>V:1\r\n>W:1\r\n>X:1\r\n>Y:1\r\n>1:99\r\n>G:90|9|*A1*",
          ">A:1\r\n>2:1\r\n>H:4\r\n>I:2\r\n>Z:9|9\r\n>D:1|1\r\n>E:3|-1\r\n>J:5|5|logo.bmp"}) {
        seeds.append(QByteArray(commands) + "\r\n>S:a\x01\x14\xC9\xCD|;\r\n");
    }
    return seeds;
}

QByteArrayList RecordSeeds() {
    QByteArrayList seeds;
    for (char kind = 0; const ElementPtr element = NewElement(ElementType{kind}); ++kind) {
        seeds.append(kind + element->CopyOut());
    }
    for (const char* name : {"default.rpt", "jobcard.rpt", "Labels Monarch 9640.lbl"}) {
        for (const QByteArray& line : DefaultElements(name)) {
            const qsizetype colon = line.indexOf(':');
            const ElementType kind = *TypeOfTag(QByteArrayView(line).sliced(1, colon - 1));
            seeds.append(static_cast<char>(kind) + line.mid(colon + 1));
        }
    }
    return seeds;
}

// A few elements at a time, so that a mutation is likely to hit what matters.
QByteArrayList MergeSeeds() {
    const QByteArray data = MergeFile()
                                .Printer("Office")
                                .Copies(2)
                                .RawFiles({"logo.bmp"})
                                .LastCopyTray(2)
                                .Static({"INV_NO~17", "INV_ISBLANK~"})
                                .Record({"INVPART_PARTNUM~A1", "INVPART_SERIALNUM~9"})
                                .Record({"INVPART_PARTNUM~B2", "INVPART_POUTCOST~1.50"})
                                .Record({"INVLAB_LABDESC~Work"})
                                .Bytes();
    QByteArrayList seeds;
    for (const char* name : {"default.rpt", "jobcard.rpt", "Labels Monarch 9640.lbl"}) {
        const QByteArrayList lines = DefaultElements(name);
        QByteArray area;
        for (const QByteArray& line : lines) {
            if (line.startsWith(">STREAM")) area = line + "\r\n";
        }
        for (qsizetype first = 0; first < lines.size(); first += 8) {
            seeds.append(area + lines.mid(first, 8).join("\r\n") + "\r\n" + kDivider + data);
        }
    }
    return seeds;
}

QByteArrayList CommandLineSeeds() {
    return {"/Ua.kvq /K /L /!", "/Mb.mrg /Odefault.rpt;default\\land.rpt /DC: /N",
            "/R /Qprinters.txt /#C:\\brindle\\main\\spool\\a.kvq /V",
            "/X\\brindle\\main\\spool\\a.kvq /Jother\\ /T /B\\dict.bin",
            "/I /G /S /Z /P100 /C555 /Eheader /Aa@example.com /F /H /Y /@"};
}

// Writing a PDF is by far the slowest step, so only every fourth length of input goes to paper.
bool GoesToPaper(const QByteArray& input) { return input.size() % 4 == 0; }

void Render(void (PrintPreview::*render)(const DocumentSource&, int), const QByteArray& input) {
    PrintPreview control;
    if (GoesToPaper(input)) control.MakeSilent();
    control.PreviewSize(20);
    control.SetTemplatePaths({}, Installation::kTemplates);
    (control.*render)(QString("job"), GoesToPaper(input) ? kPrinterOutput : kScreenOutput);
}

}  // namespace

FuzzSite::FuzzSite() {
    qunsetenv("QT_QPA_PLATFORM");
    qputenv("PATH", HostPath("bin").toUtf8());
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    logo.save("logo.bmp");
}

void FuzzSite::StartAfresh() {
    if (++runs_ % 50 == 0) {
        for (const char* folder : {"drives", "config", "out"}) {
            QDir(HostPath(folder)).removeRecursively();
        }
    }
    message_log.shown.clear();
    ReloadPrinters();
}

void FuzzSite::Capture(const QByteArray& input) {
    StartAfresh();
    WriteFile("job", Encoded(input));
    Render(&PrintPreview::Replay, input);
}

void FuzzSite::Record(const QByteArray& input) {
    StartAfresh();
    const ElementPtr element = input.isEmpty() ? nullptr : NewElement(ElementType{input[0]});
    if (!element) return;
    try {
        element->CopyIn(input.mid(1));
        element->Fill(u"INVPART_PARTNUM~GASKET 12");
    } catch (const RunError&) {
        return;
    }

    PictureSurface picture;
    picture.SetSheet({.ratio = 0.1});
    PictureLoader loader;
    element->SetSelected(true);
    if (GoesToPaper(input)) element->Render(CurrentPrinter(), loader, 1, false);
    for (const bool outline : {false, true}) element->Render(picture, loader, 0.1, outline);
    element->DragTo(element->HitTest(element->Left(), element->Top()), 10, 10);

    const QByteArray record = element->CopyOut();
    element->CopyIn(record);
    if (element->CopyOut() != record) throw std::logic_error("the record changed on its way back");
}

void FuzzSite::Merge(const QByteArray& input) {
    StartAfresh();
    const qsizetype divider = input.indexOf(kDivider);
    if (divider < 0) return;
    WriteFile(kTemplates + "default.rpt", Encoded(input.left(divider)));
    WriteFile("job", input.mid(divider + kDivider.size()));
    // Thousands of copies are slow, but they are what was asked for.
    if (MergeData::Read("job").copies > 3) return;
    Render(&PrintPreview::PrintMerge, input);
}

void FuzzSite::CommandLine(const QByteArray& input) {
    StartAfresh();
    WriteFile(kSpool + "a.kvq", "S:,41,\r\n");
    WriteFile(kSpool + "b.mrg", "[STATIC]\r\nINV_NO~1\r\n");
    shell_state::resident = false;

    StartSettings start;
    MainWindow::start_settings = &start;
    start_up::ProcessCommandLine(QString::fromUtf8(input), start);
    main_loop::Post(main_loop::Quit);
    main_loop::Run([] {});
    HandOff::Destroy();
    MainWindow::start_settings = nullptr;
}

std::span<const FuzzTarget> FuzzTargets() {
    static constexpr FuzzTarget kTargets[] = {
        {"capture", &FuzzSite::Capture, CaptureSeeds},
        {"record", &FuzzSite::Record, RecordSeeds},
        {"merge", &FuzzSite::Merge, MergeSeeds},
        {"command_line", &FuzzSite::CommandLine, CommandLineSeeds},
    };
    return kTargets;
}
