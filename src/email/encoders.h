#pragma once

#include <QByteArray>
#include <QString>

// Turning files and texts into what mail can carry. Lines end in CR LF.

// The bytes of a file that a message carries. Throws RunError when it cannot be read or is larger
// than a mail could carry, which would also fill memory.
QByteArray ReadAttachment(const QString& path);

// Every control character becomes a blank, so that a value cannot start a header or a command.
QString OneLine(QString text);

// From the "begin" line to the "end" line. Throws RunError when the file cannot be read.
QByteArray UUEncodeFile(const QString& path);

// In lines of 76 characters, the last one not ended. Empty when there is no such file; throws
// RunError when there is one that cannot be read.
QByteArray Base64EncodeFile(const QString& path);

// Escapes only "=", and ends a line softly after at most 70 characters and at the end of the text.
QByteArray QuotedPrintable(QByteArrayView text);
