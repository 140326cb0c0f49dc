#include "capture/capture_line.h"

#include <algorithm>

#include "basics/ansi.h"
#include "basics/numbers.h"
#include "basics/run_error.h"
#include "capture/print_preview_interface.h"

namespace {

// Cuts the text up to the first separator off the front, and the separator with it.
QByteArrayView TakeField(QByteArrayView& rest, char separator) {
    const qsizetype end = rest.indexOf(separator);
    const QByteArrayView field = end < 0 ? rest : rest.first(end);
    rest = rest.sliced(end < 0 ? rest.size() : end + 1);
    return field;
}

// What follows the ":" is taken to be a "," without looking at it.
QByteArrayView WithoutFirst(QByteArrayView text) { return text.isEmpty() ? text : text.sliced(1); }

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

// A pair is read as far as it has digits: "4Z" is 4 and "Z4" is 0.
QByteArray DecodeField(QByteArrayView field) {
    QByteArray bytes((field.size() + 1) / 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype at = 0; at < field.size(); at += 2) {
        const int first = HexValue(field[at]);
        const int second = at + 1 < field.size() ? HexValue(field[at + 1]) : -1;
        *out++ = static_cast<char>(first < 0 ? 0 : second < 0 ? first : first * 16 + second);
    }
    return bytes == "True" ? QByteArray("-1") : bytes;
}

}  // namespace

QByteArray PrintPreviewInterface::EncodeParameter(QByteArrayView bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    QByteArray encoded(1 + 2 * bytes.size(), Qt::Uninitialized);
    char* out = encoded.data();
    *out++ = ',';
    for (const unsigned char byte : bytes) {
        *out++ = kDigits[byte / 16];
        *out++ = kDigits[byte % 16];
    }
    return encoded;
}

QByteArray PrintPreviewInterface::EncodeParameter(QStringView text) {
    return EncodeParameter(ToAnsi(text));
}

QByteArray PrintPreviewInterface::DecodeParameter(QByteArrayView parameters, int number) {
    QByteArrayView field;
    for (int n = 0; n < number; ++n) field = TakeField(parameters, ',');
    return DecodeField(field);
}

QByteArray PrintPreviewInterface::DecodeLine(QByteArrayView line) {
    if (!line.contains(':')) throw RunError(RunError::kSubscriptOutOfRange);
    QByteArray readable = TakeField(line, ':').toByteArray();
    QByteArrayView parameters = WithoutFirst(TakeField(line, ':'));
    if (parameters.isEmpty()) return readable;

    const qsizetype count = std::ranges::count(parameters, ',') + 1;
    for (qsizetype n = 0; n < count; ++n) {
        readable += n == 0 ? ':' : ',';
        readable += DecodeField(TakeField(parameters, ','));
    }
    return readable;
}

std::optional<CaptureLine> CaptureLine::Parse(QByteArrayView line) {
    if (!line.contains(':')) return std::nullopt;
    CaptureLine parsed;
    parsed.word_ = TakeField(line, ':');
    line = WithoutFirst(line);
    while (!line.isEmpty() && parsed.fields_.size() < kMostParameters) {
        parsed.fields_.append(TakeField(line, ','));
    }
    return parsed;
}

QByteArray CaptureLine::Compose(QByteArrayView word, std::initializer_list<QString> parameters) {
    QByteArray line = word.toByteArray() + ':';
    for (const QString& text : parameters) line += PrintPreviewInterface::EncodeParameter(text);
    return line;
}

QByteArray CaptureLine::Bytes(int n) const { return DecodeField(fields_.value(n - 1)); }

QString CaptureLine::Text(int n) const { return FromAnsi(Bytes(n)); }

double CaptureLine::Number(int n) const { return LeadingNumber(Text(n)); }

float CaptureLine::Single(int n) const { return ToSingle(Number(n)); }

int CaptureLine::Integer(int n) const { return ToInteger(Number(n)); }

int CaptureLine::Long(int n) const { return ToLong(Number(n)); }

double CaptureLine::StrictNumber(int n) const {
    const std::optional<double> number = ParseNumber(Text(n));
    if (!number) throw RunError(RunError::kTypeMismatch);
    return *number;
}
