#pragma once

#include <QByteArray>
#include <QString>

#include "platform/process.h"

class FileWriter;

// Writes a message as an unsent draft, an ".eml" file in the temporary folder, for the user's mail
// program to open. Names, addresses and attachments are lists separated by ";".
//
// Both composers return the draft's path, and throw RunError when it cannot be written or a file
// that belongs in it cannot be read. An empty body, or an empty name for one, leaves its part out.
class ClientMail {
public:
    static QString ComposeDraftFromFiles(const QString& to_names, const QString& to,
                                         const QString& from_names, const QString& from,
                                         const QString& cc_names, const QString& cc,
                                         const QString& bcc_names, const QString& bcc,
                                         const QString& subject, const QString& plain_body_file,
                                         const QString& html_body_file, const QString& attachments,
                                         bool priority_high);
    static QString ComposeDraft(const QString& to_names, const QString& to,
                                const QString& from_names, const QString& from,
                                const QString& cc_names, const QString& cc,
                                const QString& bcc_names, const QString& bcc,
                                const QString& subject, const QString& plain_body,
                                const QString& html_body, const QString& attachments,
                                bool priority_high);

    // Writes nothing when there is no such file.
    static void WriteBase64(const QString& path, FileWriter& output);
    // False when the opener did not start; `ended` learns how it ended.
    static bool OpenWithAssociatedProgram(const QString& command, process::Ended ended = {});

private:
    static QByteArray QuotedPrintableText(const QString& text);
    static QByteArray QuotedPrintableFile(const QString& path);
};
