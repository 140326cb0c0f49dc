#include "preview/page_files.h"

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "winhelpers/fast_png.h"
#include "winhelpers/temp_names.h"

namespace {

// Each holds a page in memory until it is written.
constexpr std::size_t kMostWriting = 4;

// The reason names the page and the folder, for the folder is the user's to empty.
template <typename Step>
void AsPage(int index, Step step) {
    try {
        step();
    } catch (const RunError& error) {
        throw RunError(error.number(),
                       QString("page %1 could not be kept in the temporary folder: %2")
                           .arg(index + 1)
                           .arg(error.description()));
    }
}

void Write(int index, FileWriter& file, const QImage& picture) {
    AsPage(index, [&] {
        file.Write(fast_png::Encode(picture));
        file.Close();
    });
}

}  // namespace

QString PageFiles::Store(int index, const QImage& picture, bool read_at_once) {
    Collect(kMostWriting - 1);

    // Listed before it is written, so that half a picture is deleted like a whole one.
    if (index >= Count()) pages_.resize(index + 1);
    Entry& page = pages_[index];
    if (page.path.isEmpty()) page.path = temp_names::GetTempPageName();
    page.size = picture.deviceIndependentSize().toSize();

    std::shared_ptr<FileWriter> file;
    AsPage(index, [&] { file = std::make_shared<FileWriter>(page.path); });
    if (read_at_once) {
        Collect(0);
        Write(index, *file, picture);
    } else {
        writing_.push_back(std::async(std::launch::async, [=] { Write(index, *file, picture); }));
    }
    return page.path;
}

void PageFiles::Finish() { Collect(0); }

void PageFiles::DeleteAll() {
    while (!writing_.empty()) {
        try {
            Collect(0);
        } catch (...) {  // the file goes all the same
        }
    }
    for (const Entry& page : std::exchange(pages_, {})) {
        if (!page.path.isEmpty()) files::Remove(page.path);
    }
}

QImage PageFiles::Load(int index) const {
    for (const std::future<void>& write : writing_) write.wait();
    return QImage(paths::ToHost(pages_.at(index).path), "PNG");
}

void PageFiles::Collect(std::size_t most_writing) {
    while (!writing_.empty()) {
        std::future<void>& oldest = writing_.front();
        if (writing_.size() <= most_writing &&
            oldest.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        std::future<void> done = std::move(oldest);
        writing_.pop_front();
        done.get();
    }
}
