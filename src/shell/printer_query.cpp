#include "shell/printer_query.h"

#include "basics/ansi.h"
#include "basics/numbers.h"
#include "basics/trace.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "shell/exit_status.h"
#include "shell/services.h"

namespace start_up {

void QueryPrintSystem(const QString& target) {
    ReloadPrinters();
    const PrintDevices printers = Printers();
    if (printers.empty()) return;

    QByteArray text;
    for (const auto& printer : printers) {
        const QString line = GetPrintDetails(printer);
        if (!line.isEmpty()) text += ToAnsi(line) + "\r\n";
    }
    try {
        files::Replace("temp.tmp", text);
    } catch (const RunError&) {
        // A read-only working directory is no reason to withhold the answer.
    }
    try {
        files::Replace(target, text);
    } catch (const RunError& error) {
        exit_status::ReportFailure(target + ": " + error.description());
    }
}

QString GetPrintDetails(const std::shared_ptr<PrintDevice>& p) {
    if (!p) return {};
    Printer& printer = CurrentPrinter();
    printer.Select(p);
    if (!p->IsResponding()) {
        trace::Step("[GetPrintDetails] " + p->DeviceName() + " is not responding");
        return {};
    }

    const QString name = printer.DeviceName();
    const QString saved = settings::Get(settings::kPrinting, "DeviceName", name);
    return QStringList{printer.Port(),
                       NumberText(static_cast<float>(printer.ScaleWidth())),
                       NumberText(static_cast<float>(printer.ScaleHeight())),
                       saved.compare(name, Qt::CaseInsensitive) == 0 ? "*" : " ",
                       name,
                       GetServices().ListTrays(name)}
        .join(u'\t');
}

}  // namespace start_up
