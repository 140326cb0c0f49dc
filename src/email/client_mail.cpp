#include "email/client_mail.h"

#include <optional>

#include <QScopeGuard>
#include <QUuid>

#include "basics/ansi.h"
#include "basics/run_error.h"
#include "email/encoders.h"
#include "platform/files.h"
#include "platform/mail.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

// No encoded body can hold it: there, "=" is never followed by "_".
const QString kBoundary = "----=_NextPart_000_0010_01C34D8D.A2B03410";

struct People {
    QString names;
    QString addresses;
};

struct Message {
    People to, from, cc, bcc;
    QString subject;
    std::optional<QByteArray> plain, html;  // encoded
    QString attachments;
    bool priority_high;
};

QStringList Split(const QString& list) { return list.isEmpty() ? QStringList() : list.split(';'); }

QString Quoted(QString text) { return '"' + text.replace('\\', "\\\\").replace('"', "\\\"") + '"'; }

void WriteLines(FileWriter& draft, const QStringList& lines) {
    for (const QString& line : lines) draft.WriteLine(ToAnsi(OneLine(line)));
}

enum class OneLineFor { EachName, EachAddress };

QStringList AddressLines(const QString& field, const People& people, OneLineFor each) {
    const QStringList names = Split(people.names);
    const QStringList addresses = Split(people.addresses);
    const qsizetype count = each == OneLineFor::EachName ? names.size() : addresses.size();
    QStringList lines;
    for (qsizetype i = 0; i < count; ++i) {
        QString line = i == 0 ? field : "  ";
        if (i < names.size()) line += Quoted(names[i]);
        if (i < addresses.size()) line += " <" + addresses[i] + '>';
        if (i != addresses.size() - 1) line += ',';
        lines << line;
    }
    return lines;
}

void WriteHeaders(FileWriter& draft, const Message& message) {
    WriteLines(draft, AddressLines("From: ", message.from, OneLineFor::EachName));
    WriteLines(draft, AddressLines("To: ", message.to, OneLineFor::EachName));
    WriteLines(draft, AddressLines("Cc: ", message.cc, OneLineFor::EachAddress));
    WriteLines(draft, AddressLines("Bcc: ", message.bcc, OneLineFor::EachAddress));
    WriteLines(draft, {
                          "Subject: " + message.subject,
                          "MIME-Version: 1.0",
                          "Content-Type: multipart/alternative;",
                          "  boundary=" + Quoted(kBoundary),
                          message.priority_high ? "X-Priority: 1" : "X-Priority: 3",
                          "X-MSMail-Priority: Normal",
                          "X-Unsent: 1",
                          "",
                      });
}

void WriteBody(FileWriter& draft, const QString& type, const QByteArray& encoded) {
    WriteLines(draft, {
                          "--" + kBoundary,
                          "Content-Type: " + type + ';',
                          "  charset=\"iso-8859-1\"",
                          "Content-Transfer-Encoding: quoted-printable",
                          "",
                      });
    draft.WriteLine(encoded);
}

void WriteAttachment(FileWriter& draft, const QString& path) {
    if (!paths::Exists(path)) throw RunError(RunError::kFileNotFound);
    const QString name = Quoted(paths::FileName(path));
    WriteLines(draft, {
                          "--" + kBoundary,
                          "Content-Type: application/octet-stream;",
                          "  name=" + name,
                          "Content-Transfer-Encoding: base64",
                          "Content-Disposition: attachment;",
                          "  filename=" + name,
                          "",
                      });
    ClientMail::WriteBase64(path, draft);
    draft.Write("\r\n\r\n");
}

// Refused before the draft is begun, so that no half of it is left behind.
void CheckAddresses(const Message& message) {
    for (const People* people : {&message.to, &message.from, &message.cc, &message.bcc}) {
        for (const QString& address : Split(people->addresses)) {
            if (!mail::IsOneAddress(address)) {
                throw RunError(RunError::kInvalidPropertyValue,
                               OneLine(address) + " is not one e-mail address");
            }
        }
    }
}

// A new GUID in upper case between braces, less every character of `dropped`.
QString NewGuid(const QString& dropped) {
    QString guid = QUuid::createUuid().toString().toUpper();
    for (const QChar character : dropped) guid.remove(character);
    return guid;
}

QString Compose(const Message& message) {
    CheckAddresses(message);
    const QString path = paths::TempFolder() + '\\' + NewGuid("{}-") + ".eml";
    FileWriter draft(path);
    // A half of a draft is no draft: it would only fill the temporary folder.
    auto discard = qScopeGuard([&] { files::Remove(path); });
    WriteHeaders(draft, message);
    WriteLines(draft, {"This is a multi-part message in MIME format.", ""});
    if (message.plain) WriteBody(draft, "text/plain", *message.plain);
    if (message.html) WriteBody(draft, "text/html", *message.html);
    for (const QString& attachment : Split(message.attachments)) WriteAttachment(draft, attachment);
    WriteLines(draft, {"--" + kBoundary + "--"});
    draft.Close();
    discard.dismiss();
    return path;
}

}  // namespace

QString ClientMail::ComposeDraftFromFiles(const QString& to_names, const QString& to,
                                          const QString& from_names, const QString& from,
                                          const QString& cc_names, const QString& cc,
                                          const QString& bcc_names, const QString& bcc,
                                          const QString& subject, const QString& plain_body_file,
                                          const QString& html_body_file, const QString& attachments,
                                          bool priority_high) {
    const auto body = [](const QString& path) {
        return path.isEmpty() ? std::nullopt : std::optional(QuotedPrintableFile(path));
    };
    return Compose({.to = {to_names, to},
                    .from = {from_names, from},
                    .cc = {cc_names, cc},
                    .bcc = {bcc_names, bcc},
                    .subject = subject,
                    .plain = body(plain_body_file),
                    .html = body(html_body_file),
                    .attachments = attachments,
                    .priority_high = priority_high});
}

QString ClientMail::ComposeDraft(const QString& to_names, const QString& to,
                                 const QString& from_names, const QString& from,
                                 const QString& cc_names, const QString& cc,
                                 const QString& bcc_names, const QString& bcc,
                                 const QString& subject, const QString& plain_body,
                                 const QString& html_body, const QString& attachments,
                                 bool priority_high) {
    const auto body = [](const QString& text) {
        return text.isEmpty() ? std::nullopt
                              : std::optional(QuotedPrintableText(text).append("\r\n"));
    };
    return Compose({.to = {to_names, to},
                    .from = {from_names, from},
                    .cc = {cc_names, cc},
                    .bcc = {bcc_names, bcc},
                    .subject = subject,
                    .plain = body(plain_body),
                    .html = body(html_body),
                    .attachments = attachments,
                    .priority_high = priority_high});
}

void ClientMail::WriteBase64(const QString& path, FileWriter& output) {
    output.Write(Base64EncodeFile(path));
}

bool ClientMail::OpenWithAssociatedProgram(const QString& command, process::Ended ended) {
    return process::Open(command, std::move(ended));
}

QByteArray ClientMail::QuotedPrintableText(const QString& text) {
    return QuotedPrintable(ToAnsi(text));
}

QByteArray ClientMail::QuotedPrintableFile(const QString& path) {
    return QuotedPrintable(ReadAttachment(path));
}
