#include "basics/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basics/run_error.h"

namespace {

struct Scan {
    double value = 0;
    qsizetype end = 0;  // 0 when no number was found
};

char16_t At(QStringView text, qsizetype index) {
    return index < text.size() ? text[index].unicode() : 0;
}

qsizetype SkipSign(QStringView text, qsizetype at) {
    return At(text, at) == '+' || At(text, at) == '-' ? at + 1 : at;
}

qsizetype SkipDigits(QStringView text, qsizetype at) {
    while (At(text, at) >= '0' && At(text, at) <= '9') ++at;
    return at;
}

int DigitValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 16;
}

// The digits are the bits of a signed 32-bit number.
Scan ScanRadix(QStringView text, qsizetype start, int radix) {
    Scan scan;
    for (qsizetype at = start; DigitValue(At(text, at)) < radix; scan.end = ++at) {
        scan.value = scan.value * radix + DigitValue(At(text, at));
    }
    if (scan.value >= 0x1p31 && scan.value < 0x1p32) scan.value -= 0x1p32;
    return scan;
}

Scan ScanNumber(QStringView text) {
    qsizetype start = 0;
    while (At(text, start) == ' ' || At(text, start) == '\t' || At(text, start) == '\n') ++start;

    if (At(text, start) == '&') {
        const char16_t prefix = At(text, start + 1);
        if (prefix == 'H' || prefix == 'h') return ScanRadix(text, start + 2, 16);
        if (prefix == 'O' || prefix == 'o') return ScanRadix(text, start + 2, 8);
        return {};
    }

    const qsizetype digits = SkipSign(text, start);
    qsizetype end = SkipDigits(text, digits);
    const bool point = At(text, end) == '.';
    if (point) end = SkipDigits(text, end + 1);
    if (end - digits == (point ? 1 : 0)) return {};

    if (At(text, end) == 'E' || At(text, end) == 'e') {
        const qsizetype exponent = SkipSign(text, end + 1);
        const qsizetype exponent_end = SkipDigits(text, exponent);
        if (exponent_end > exponent) end = exponent_end;
    }
    return {text.sliced(start, end - start).toDouble(), end};
}

template <typename Integer>
bool Fits(double rounded) {
    return rounded >= std::numeric_limits<Integer>::min() &&
           rounded <= std::numeric_limits<Integer>::max();
}

template <typename Integer>
Integer Narrow(double value) {
    const double rounded = RoundHalfEven(value);
    if (!Fits<Integer>(rounded)) throw RunError(RunError::kOverflow);
    return static_cast<Integer>(rounded);
}

}  // namespace

double LeadingNumber(QStringView text) { return ScanNumber(text).value; }

std::optional<double> ParseNumber(QStringView text) {
    text = text.trimmed();
    const Scan scan = ScanNumber(text);
    if (scan.end == 0 || scan.end != text.size()) return std::nullopt;
    return scan.value;
}

std::optional<std::int16_t> ParseInteger(QStringView text) {
    const std::optional<double> number = ParseNumber(text);
    if (!number || !Fits<std::int16_t>(RoundHalfEven(*number))) return std::nullopt;
    return ToInteger(*number);
}

std::optional<bool> ParseFlag(QStringView text) {
    if (text.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    if (const std::optional<double> number = ParseNumber(text)) return *number != 0;
    return std::nullopt;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::int16_t ToInteger(double value) { return Narrow<std::int16_t>(value); }

std::int32_t ToLong(double value) { return Narrow<std::int32_t>(value); }

float ToSingle(double value) {
    if (!(std::abs(value) <= std::numeric_limits<float>::max())) {
        throw RunError(RunError::kOverflow);
    }
    return static_cast<float>(value);
}

std::int32_t ClampToLong(double value) {
    if (std::isnan(value)) return 0;
    return ToLong(std::clamp(value, -0x1p31, 0x1p31 - 1));
}

QString NumberText(float value) { return QString::number(value == 0 ? 0.0 : value, 'G', 7); }

QString NumberText(double value) { return QString::number(value == 0 ? 0.0 : value, 'G', 15); }

QString FlagText(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }
