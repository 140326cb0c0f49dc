#include "shell/print_silent.h"

#include "basics/globals.h"
#include "shell/job_file.h"

void fPrintSilent::DoPrint(JobFile& theFile, bool merge) {
    constexpr int kToPrinter = 1;
    PrintPreview1.notVisible();
    PrintPreview1.SetDictRTemplatePath({}, mStartUp::gTemplateDir);
    if (merge) {
        PrintPreview1.PrintMerge(theFile.Path(), kToPrinter);
    } else {
        PrintPreview1.Replay(theFile.Path(), kToPrinter);
    }
    theFile.DocumentEnded(PrintPreview1.Failure());
}
