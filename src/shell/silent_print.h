#pragma once

#include <optional>

#include "preview/print_preview.h"

class JobFile;
struct StartSettings;

// The job window of silent printing: a preview control without any widget, for one document.
class SilentPrint {
public:
    // Prints inside the call and tells the file how that went. The templates are looked for on the
    // current drive, the paper forms on the line's server drive.
    void DoPrint(JobFile& file, bool merge, const std::optional<QString>& template_override,
                 const StartSettings& start);

private:
    PrintPreview preview_;
};
