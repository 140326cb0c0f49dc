#pragma once

#include <QString>
#include <QStringList>

// Files that a process keeps in the temporary folder while it runs: page bitmaps and merged
// documents, a few megabytes each. Each name carries a mark of the process that made it, so that a
// kill leaves nothing for good: a later start clears what ended processes left, and never what a
// living one still uses.
namespace temp_files {

// A fresh path in the temporary folder: the prefix, 16 hexadecimal digits and the extension. The
// file is not made. Throws RunError when there is no temporary folder.
QString NewName(const QString& prefix, const QString& extension);

// Deletes what processes that have ended left of such files, of every prefix and these extensions.
// Files that were handed to other programs, which may still want them, are kept by theirs.
void ClearLeftovers(const QStringList& extensions);

}  // namespace temp_files
