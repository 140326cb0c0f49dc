#pragma once

#include <QByteArray>
#include <QString>

#include "platform/process.h"

class FileWriter;

class Guid {
public:
    // A new GUID in upper case between braces, less every character of `dropped`.
    static QString CreateGUID(const QString& dropped);
};

// Writes a message as an unsent draft, an ".eml" file in the temporary folder, for the user's mail
// program to open. Names, addresses and attachments are lists separated by ";".
//
// Both composers return the draft's path, and throw RunError when it cannot be written or a file
// that belongs in it cannot be read. An empty body, or an empty name for one, leaves its part out.
class ClientMail {
public:
    static QString AssembleMimeMailExFile(const QString& to_names, const QString& to,
                                          const QString& from_names, const QString& from,
                                          const QString& cc_names, const QString& cc,
                                          const QString& bcc_names, const QString& bcc,
                                          const QString& subject, const QString& plain_body_file,
                                          const QString& html_body_file, const QString& attachments,
                                          bool priority_high);
    static QString AssembleMimeMailEx(const QString& to_names, const QString& to,
                                      const QString& from_names, const QString& from,
                                      const QString& cc_names, const QString& cc,
                                      const QString& bcc_names, const QString& bcc,
                                      const QString& subject, const QString& plain_body,
                                      const QString& html_body, const QString& attachments,
                                      bool priority_high);

    // Writes nothing when there is no such file.
    static void Base64Encode2File(const QString& path, FileWriter& output);
    // False when the opener did not start; `ended` learns how it ended.
    static bool LaunchAssociatedApp(const QString& command, process::Ended ended = {});

private:
    static QByteArray QPEncodeString(const QString& text);
    static QByteArray QPEncodeFile(const QString& path);
};
