#pragma once

#include <optional>

#include "preview/print_preview.h"

class JobFile;

// The job window of silent printing: a preview control without any widget, for one document.
class SilentPrint {
public:
    // Prints inside the call and tells the file how that went. The template folder carries no
    // drive.
    void DoPrint(JobFile& theFile, bool merge, const std::optional<QString>& template_override,
                 const QString& template_folder);

private:
    PrintPreview preview_;
};
