#pragma once

#include <QByteArray>
#include <QString>

#include "platform/process.h"

class FileWriter;

class Guid {
public:
    // A new GUID in upper case between braces, less every character of strRemoveChars.
    static QString CreateGUID(const QString& strRemoveChars);
};

// Writes a message as an unsent draft, an ".eml" file in the temporary folder, for the user's mail
// program to open. Names, addresses and attachments are lists separated by ";".
//
// Both composers return the draft's path, and throw RunError when it cannot be written or a file
// that belongs in it cannot be read. An empty body, or an empty name for one, leaves its part out.
class ClientMail {
public:
    static QString AssembleMimeMailExFile(const QString& sendToNames, const QString& sendTo,
                                          const QString& sendFromNames, const QString& sendFrom,
                                          const QString& ccNames, const QString& cc,
                                          const QString& bccNames, const QString& bcc,
                                          const QString& subject, const QString& plaintextbodyFile,
                                          const QString& htmlbodyFile, const QString& attachments,
                                          bool priorityHigh);
    static QString AssembleMimeMailEx(const QString& sendToNames, const QString& sendTo,
                                      const QString& sendFromNames, const QString& sendFrom,
                                      const QString& ccNames, const QString& cc,
                                      const QString& bccNames, const QString& bcc,
                                      const QString& subject, const QString& plaintextbody,
                                      const QString& htmlbody, const QString& attachments,
                                      bool priorityHigh);

    // Writes nothing when there is no such file.
    static void Base64Encode2File(const QString& FilePath, FileWriter& output);
    // False when the opener did not start; `ended` learns how it ended.
    static bool LaunchAssociatedApp(const QString& commandString, process::Ended ended = {});

private:
    static QByteArray QPEncodeString(const QString& text);
    static QByteArray QPEncodeFile(const QString& path);
};
