#include "winhelpers/temp_names.h"

#include "basics/run_error.h"
#include "platform/temp_files.h"

namespace {

const QString kExtension = QStringLiteral(".bmp");

}  // namespace

QString mDEGraphics::GetTempBitmapName() { return temp_files::NewName("rad", kExtension); }

// The pictures made from them for a mail program have another extension, and are left to it.
void mDEGraphics::ClearLeftBitmaps() {
    try {
        temp_files::ClearLeftovers(kExtension);
    } catch (const RunError&) {
        // Without a temporary folder there is nothing to clear.
    }
}
