#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// Numbers and flags as the business system writes and reads them. The decimal point is always ".".

// The number at the start of the text, 0 when there is none: blanks, a sign, digits, a fraction and
// an exponent, or "&H" hexadecimal and "&O" octal digits. Too large a number reads as infinity.
double LeadingNumber(QStringView text);

// The whole text as a number, nothing when it is not one.
std::optional<double> ParseNumber(QStringView text);
// The same, rounded; nothing when it does not fit 16 bits either.
std::optional<std::int16_t> ParseInteger(QStringView text);
// "True" or "False" in any case, or a number that is true unless 0.
std::optional<bool> ParseFlag(QStringView text);

double RoundHalfEven(double value);

// These throw RunError::kOverflow for what does not fit, infinity and NaN included.
std::int16_t ToInteger(double value);
std::int32_t ToLong(double value);
float ToSingle(double value);

// Rounds like ToLong but saturates; NaN gives 0.
std::int32_t ClampToLong(double value);

// The shortest text, with at most 7 and 15 significant digits: "10", "10.5", "0.25".
QString NumberText(float value);
QString NumberText(double value);
QString FlagText(bool flag);
