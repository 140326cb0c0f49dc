#pragma once

#include <QString>

namespace temp_names {

// A fresh path in the temporary folder, ending in ".bmp". The file is not made. Throws RunError
// when there is no temporary folder.
QString GetTempBitmapName();
// The same, ending in ".png", for a page that the preview keeps as a compressed picture.
QString GetTempPageName();

// Deletes such files of both kinds that ended processes left. Never throws.
void ClearLeftBitmaps();

}  // namespace temp_names
