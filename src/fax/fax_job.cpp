#include "fax/fax_job.h"

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace fax_job {

constexpr QChar kSeparator{254};

QString Join(QStringList fields) {
    for (QString& field : fields) field.replace(kSeparator, ' ');
    return fields.join(kSeparator);
}

QStringList Split(const QString& job) { return job.split(kSeparator); }

}  // namespace fax_job

QString FaxJobString(const QString& fax_path, const QString& phone, const QString& header_file) {
    return fax_job::Join({fax_path, phone, FlagText(true), header_file});
}

QString TakeFaxFileName() {
    const QString folder = paths::ProgramFolder();
    for (int number = 1;; ++number) {
        const QString path = folder + "\\KVX" + QString::number(number) + ".FAX";
        if (files::CreateNew(path)) return path;
    }
}
