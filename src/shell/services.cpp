#include "shell/services.h"

#include <optional>

#include "basics/ansi.h"
#include "basics/status_channel.h"
#include "basics/trace.h"
#include "capture/box_chars.h"
#include "fax/fax_queue.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "printers/form_type.h"
#include "printers/installed_printers.h"
#include "printers/printer_setup_dialog.h"
#include "templates/default_templates.h"
#include "templates/dictionary.h"
#include "winhelpers/internet_state.h"
#include "winhelpers/memory.h"
#include "winhelpers/temp_names.h"

namespace {

struct LabelForm {
    const char* name;
    int width, height;  // thousandths of a millimetre
};

constexpr LabelForm kLabelForms[] = {
    {"2InchLabelRoll", 50000, 25000}, {"2InchLabel", 70000, 25000}, {"Monarch9640", 50000, 32000},
    {"Blaster4Inch", 100000, 50000},  {"Star4Inch", 80000, 50000},
};

std::optional<Services> common;

void AddLabelFormsOnce(const QString& forms_file) {
    if (settings::Get(settings::kKvx, "Forms", "1.0") == u"3.0") return;
    // Where the settings cannot be written the forms could not be kept either. That is no news
    // for a run that prints, at every start: only a form that the user adds is refused aloud.
    if (!settings::Save(settings::kKvx, "Forms", "3.0")) return;
    FormType forms(forms_file);
    for (const LabelForm& form : kLabelForms) forms.AddForm(form.name, form.width, form.height);
}

}  // namespace

Services& start_up::GetServices() { return common ? *common : common.emplace(); }

void start_up::ReleaseServices() { common.reset(); }

void Services::PrinterSetup() { PrinterSetupDialog::Shared().Bind(); }

bool Services::InternetIsConnected(QString& report) {
    return internet_state::InternetConnectionReport(report);
}

void Services::InstallFont() { box_chars::InstallFont(); }

bool Services::ReadDictionary(const QString& path) { return dictionary::ReadDictionary(path); }

QString Services::GetTempFile() { return temp_names::GetTempBitmapName(); }

void Services::CheckInstallTemplates(const QString& folder, const QString& forms_file) {
    trace::Step("CheckInstallTemplates(theDrive");
    if (!paths::Exists(folder + "default.rpt")) {
        default_templates::WriteDefaultTemplate(folder + "default.rpt");
        default_templates::WriteDefaultTemplate(folder + "default\\default.rpt");
    }
    if (const QString path = folder + "default\\land.rpt"; !paths::Exists(path)) {
        default_templates::WriteLandscapeTemplate(path);
    }
    if (const QString path = folder + "default\\jobcard1.rpt"; !paths::Exists(path)) {
        default_templates::WriteJobCardTemplate(path);
    }
    default_templates::InstallLabelTemplates(folder);
    trace::Step("CheckInstallTemplates(theDrive - Ok");
    AddLabelFormsOnce(forms_file);
}

QString Services::ListTrays(const QString& device_name) {
    constexpr qsizetype kNameField = 24;
    SelectPrinter(device_name, Qt::CaseSensitive);
    Printer& printer = CurrentPrinter();
    const int bin_before = printer.Settings().bin;

    QStringList entries;
    for (const PaperBin& bin : printer.Bins()) {
        if (!printer.SetPaperBin(bin.code)) continue;
        entries.append(QString::number(bin.code) + AnsiChar(254) + bin.name.left(kNameField));
    }
    printer.SetPaperBin(bin_before);
    return entries.join(AnsiChar(253));
}

void Services::CheckMemory() {
    if (memory_info::FreePhysicalMemoryMB() <= 20) memory_info::ReleaseMemory(100, true);
}

FaxQueue& Services::FaxQueueReportingTo(const StatusChannel& status) {
    FaxQueue& queue = FaxQueue::Instance();
    queue.ReportTo(status);
    return queue;
}
