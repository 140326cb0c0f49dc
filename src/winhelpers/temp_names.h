#pragma once

#include <QString>

namespace mDEGraphics {

// A fresh path in the temporary folder, ending in ".bmp". The file is not made. Throws RunError
// when there is no temporary folder.
QString GetTempBitmapName();

// Deletes such files, and the preview's pages named after them, that ended processes left. Never
// throws.
void ClearLeftBitmaps();

}  // namespace mDEGraphics
