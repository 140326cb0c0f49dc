#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of every file shared with the business system. All 256 bytes survive
// the round trip; a character outside the code page becomes "?".

QChar AnsiChar(unsigned char code);
unsigned char AnsiCode(QChar character);

QString FromAnsi(QByteArrayView bytes);
// For text from outside that is UTF-8 unless the business system wrote it in its code page, such as
// a file name on a command line.
QString FromUtf8OrAnsi(QByteArrayView bytes);
QByteArray ToAnsi(QStringView text);
