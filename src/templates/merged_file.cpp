#include "templates/merged_file.h"

#include <QFile>

#include "basics/run_error.h"
#include "elements/tray_element.h"
#include "platform/paths.h"
#include "templates/template_file.h"
#include "winhelpers/temp_names.h"

MergedFile::MergedFile() : path_(temp_names::GetTempBitmapName()), writer_(path_) {}

MergedFile::~MergedFile() { files::Remove(path_); }

void MergedFile::Write(DesignElement& element) { writer_.WriteLine(element.WriteOutput()); }

void MergedFile::Landscape() { writer_.WriteLine(kLandscapeLine); }

void MergedFile::NewPage() { writer_.WriteLine("NEWPAGE:,"); }

void MergedFile::ChangeBin(TrayElement& tray, int bin) {
    tray.SetTray(bin);
    const QByteArray line = tray.WriteOutput();
    QFile file(paths::ToHost(path_));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ||
        file.write(line) != line.size() || !file.flush()) {
        throw RunError(RunError::kFileAccess);
    }
}
