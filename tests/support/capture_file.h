#pragma once

#include <QByteArray>

// Writes a capture file as the business system does, without the help of our own codec:
//
//   CaptureFile().Add("LOCATE", 10, 20).Text("Total").Add("NEWPAGE").Bytes()
//
// Texts are bytes of Windows-1252.
class CaptureFile {
public:
    template <typename... Parameters>
    CaptureFile& Add(const char* word, const Parameters&... parameters) {
        QByteArray line = QByteArray(word) + ':';
        ((line += ',' + Plain(parameters).toHex().toUpper()), ...);
        return Raw(line);
    }
    // Prints a whole line of text.
    CaptureFile& Text(const QByteArray& text) { return Add("PRINTTEXT", text, ""); }
    CaptureFile& Raw(const QByteArray& line) {
        bytes_ += line + "\r\n";
        return *this;
    }

    const QByteArray& Bytes() const { return bytes_; }

private:
    static QByteArray Plain(const QByteArray& text) { return text; }
    static QByteArray Plain(double number) { return QByteArray::number(number, 'g', 15); }
    static QByteArray Plain(int number) { return QByteArray::number(number); }

    QByteArray bytes_;
};
