#include "preview/page_files.h"

#include <QBuffer>

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "winhelpers/temp_names.h"

QString PageFiles::Store(int index, const QImage& picture) {
    QBuffer bitmap;
    bitmap.buffer().reserve(picture.sizeInBytes());
    if (!picture.save(&bitmap, "BMP")) throw RunError(RunError::kInvalidPicture);

    // Listed before it is written, so that half a bitmap is deleted like a whole one.
    if (index >= Count()) pages_.resize(index + 1);
    Entry& page = pages_[index];
    if (page.path.isEmpty()) page.path = mDEGraphics::GetTempBitmapName();
    page.size = picture.deviceIndependentSize().toSize();

    FileWriter file(page.path);
    file.Write(bitmap.data());
    file.Close();
    return page.path;
}

void PageFiles::KillTempFiles() {
    for (const Entry& page : std::exchange(pages_, {})) {
        if (!page.path.isEmpty()) files::Remove(page.path);
    }
}

QImage PageFiles::Load(int index) const {
    return QImage(paths::ToHost(pages_.at(index).path), "BMP");
}
