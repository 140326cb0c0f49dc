#include "winhelpers/temp_names.h"

#include "basics/run_error.h"
#include "platform/temp_files.h"

namespace {

const QString kExtension = QStringLiteral(".bmp");
const QString kPageExtension = QStringLiteral(".png");

}  // namespace

QString temp_names::GetTempBitmapName() { return temp_files::NewName("rad", kExtension); }

QString temp_names::GetTempPageName() { return temp_files::NewName("rad", kPageExtension); }

// The pages made from them for a mail program, ".jpg", are left to that program.
void temp_names::ClearLeftBitmaps() {
    try {
        temp_files::ClearLeftovers({kExtension, kPageExtension});
    } catch (const RunError&) {
        // Without a temporary folder there is nothing to clear.
    }
}
