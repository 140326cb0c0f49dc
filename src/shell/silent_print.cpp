#include "shell/silent_print.h"

#include "basics/globals.h"
#include "capture/page.h"
#include "shell/job_file.h"

void SilentPrint::DoPrint(JobFile& theFile, bool merge) {
    PrintPreview1.notVisible();
    PrintPreview1.SetDictRTemplatePath({}, start_up::template_folder);
    if (merge) {
        PrintPreview1.PrintMerge(theFile.Source(), kPrinterOutput);
    } else {
        PrintPreview1.Replay(theFile.Source(), kPrinterOutput);
    }
    theFile.DocumentEnded(PrintPreview1.Failure());
}
