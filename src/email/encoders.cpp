#include "email/encoders.h"

#include "basics/ansi.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

// Cuts three bytes at a time into four values of six bits and appends the character for each.
void AppendSextets(QByteArray& text, QByteArrayView bytes, char filler, char (*character)(int)) {
    for (qsizetype at = 0; at < bytes.size(); at += 3) {
        int group = 0;
        for (qsizetype i = at; i < at + 3; ++i) {
            group = group << 8 | static_cast<unsigned char>(i < bytes.size() ? bytes[i] : filler);
        }
        for (int shift = 18; shift >= 0; shift -= 6) text += character(group >> shift & 63);
    }
}

QByteArrayView Chunk(QByteArrayView bytes, qsizetype at, qsizetype size) {
    return bytes.sliced(at, std::min(size, bytes.size() - at));
}

// Never a blank, which a mail relay may strip from the end of a line.
char UUCharacter(int value) { return value == 0 ? '`' : static_cast<char>(' ' + value); }

char Base64Character(int value) {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[value];
}

}  // namespace

QByteArray ReadAttachment(const QString& path) {
    // Far beyond what mail servers take; the encoded message is held in memory too.
    constexpr qint64 kLargestAttachment = 64 << 20;
    return files::Read(path, kLargestAttachment);
}

QString OneLine(QString text) {
    for (QChar& character : text) {
        if (character.category() == QChar::Other_Control) character = u' ';
    }
    return text;
}

QByteArray UUEncodeFile(const QString& path) {
    constexpr int kBytesPerLine = 45;
    const QByteArray bytes = ReadAttachment(path);
    QByteArray block = "begin 664 " + ToAnsi(OneLine(paths::FileName(path))) + "\r\n";
    for (qsizetype at = 0; at <= bytes.size(); at += kBytesPerLine) {
        const QByteArrayView chunk = Chunk(bytes, at, kBytesPerLine);
        block += UUCharacter(static_cast<int>(chunk.size()));
        AppendSextets(block, chunk, ' ', UUCharacter);
        block += "\r\n";
    }
    return block += "`\r\nend\r\n";
}

QByteArray Base64EncodeFile(const QString& path) {
    constexpr int kBytesPerLine = 57;
    if (!paths::Exists(path)) return {};
    const QByteArray bytes = ReadAttachment(path);
    QByteArray text;
    for (qsizetype at = 0; at < bytes.size(); at += kBytesPerLine) {
        if (at > 0) text += "\r\n";
        AppendSextets(text, Chunk(bytes, at, kBytesPerLine), '\0', Base64Character);
    }
    const qsizetype padding = (3 - bytes.size() % 3) % 3;
    text.chop(padding);
    return text.append(padding, '=');
}

QByteArray QuotedPrintable(QByteArrayView text) {
    constexpr int kLongestLine = 70;
    QByteArray encoded;
    qsizetype column = 0;
    for (const char& character : text) {
        const QByteArrayView piece = character == '=' ? "=3D" : QByteArrayView(&character, 1);
        if (column + piece.size() > kLongestLine) {
            encoded += "=\r\n";
            column = 0;
        }
        encoded.append(piece);
        column += piece.size();
    }
    if (column > 0) encoded += "=\r\n";
    return encoded;
}
