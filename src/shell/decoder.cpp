#include "shell/decoder.h"

#include "basics/run_error.h"
#include "capture/print_preview_interface.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/exit_status.h"

namespace {

QString DecodedPath(const QString& path) {
    const QString usual = path.section(u'.', 0, 0) + ".___";
    return paths::SameFile(usual, path) ? path + ".___" : usual;
}

// Up to the end of the file or the first failure to read it.
QByteArray DecodedText(const QString& path) {
    QByteArray text;
    try {
        LineReader reader(path);
        while (const std::optional<QByteArray> line = reader.ReadLine()) {
            if (line->contains(':')) text += PrintPreviewInterface::DecodeLine(*line) + "\r\n";
        }
    } catch (const RunError&) {
    }
    return text;
}

}  // namespace

void start_up::DecodePrintFile(const QString& path) {
    const QString output = DecodedPath(path);
    try {
        files::Replace(output, DecodedText(path));
        process::Open(output);
    } catch (const RunError& error) {
        exit_status::ReportFailure(output + ": " + error.description());
    }
}
