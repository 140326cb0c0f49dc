#pragma once

#include <QString>
#include <QStringList>

// The fax job string: text fields joined by character 254. Whoever made the fax file writes the
// first four, the queue the rest.
namespace fax_job {

enum Field { kFile, kPhone, kVisible, kHeaderFile, kListIndex, kQueueSlot, kPort, kFieldCount };

// A separator inside a field becomes a blank.
QString Join(QStringList fields);
QStringList Split(const QString& job);

}  // namespace fax_job

// The argument of FaxQueue::AddFaxToQueue.
QString FaxJobString(const QString& fax_path, const QString& phone,
                     const QString& header_file = {});

// The first free "KVXn.FAX" of the program's folder. The file is created, empty, so that no other
// job can take the name. Throws RunError when the folder cannot be written to.
QString TakeFaxFileName();
