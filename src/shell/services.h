#pragma once

#include <QString>

class FaxQueue;
class StatusChannel;

// The services of the floors below, as the shell uses them. It keeps no state of its own.
class Services {
public:
    // Returns while the window is still open.
    void PrinterSetup();
    bool InternetIsConnected(QString& report);
    void InstallFont();
    bool ReadDictionary(const QString& path);
    QString GetTempFile();
    // Writes the default templates that the folder lacks and, once for each user, adds the label
    // paper forms, on Windows 95/98 to the forms file. The folder ends in "\".
    void CheckInstallTemplates(const QString& folder, const QString& forms_file);
    // Makes the printer current and lists the bins it accepts: code, character 254 and name, the
    // entries separated by character 253.
    QString ListTrays(const QString& device_name);
    void CheckMemory();
    // The process's fax queue, which reports through `status` from now on.
    FaxQueue& FaxQueueReportingTo(const StatusChannel& status);
};

namespace start_up {

Services& GetServices();
void ReleaseServices();

}  // namespace start_up
