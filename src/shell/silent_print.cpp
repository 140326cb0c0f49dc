#include "shell/silent_print.h"

#include "capture/page.h"
#include "shell/job_file.h"

void SilentPrint::DoPrint(JobFile& theFile, bool merge,
                          const std::optional<QString>& template_override,
                          const QString& template_folder) {
    preview_.notVisible();
    preview_.SetDictRTemplatePath({}, template_folder);
    if (template_override) preview_.SetTemplateOverride(*template_override);
    if (merge) {
        preview_.PrintMerge(theFile.Source(), kPrinterOutput);
    } else {
        preview_.Replay(theFile.Source(), kPrinterOutput);
    }
    theFile.DocumentEnded(preview_.Failure());
}
