#include "shell/silent_print.h"

#include "capture/page.h"
#include "printers/form_type.h"
#include "shell/job_file.h"
#include "shell/start_settings.h"

void SilentPrint::DoPrint(JobFile& file, bool merge,
                          const std::optional<QString>& template_override,
                          const StartSettings& start) {
    preview_.MakeSilent();
    preview_.SetTemplatePaths({}, start.template_folder);
    preview_.SetFormsFile(FormType::FileOnDrive(start.server_drive));
    if (template_override) preview_.SetTemplateOverride(*template_override);
    if (merge) {
        preview_.PrintMerge(file.Source(), kPrinterOutput);
    } else {
        preview_.Replay(file.Source(), kPrinterOutput);
    }
    file.DocumentEnded(preview_.Failure());
}
