#include "basics/ansi.h"

#include <algorithm>
#include <array>

namespace {

// The code page differs from Latin-1 only here. Its five unassigned codes stand for themselves.
constexpr int kFirstSpecial = 0x80;
constexpr std::array<char16_t, 32> kSpecials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsSpecial(int code) { return code >= kFirstSpecial && code < 0xA0; }

}  // namespace

QChar AnsiChar(unsigned char code) {
    return IsSpecial(code) ? kSpecials[code - kFirstSpecial] : char16_t{code};
}

unsigned char AnsiCode(QChar character) {
    const char16_t code = character.unicode();
    if (code < 0x100 && !IsSpecial(code)) return code;
    const auto found = std::ranges::find(kSpecials, code);
    return found == kSpecials.end() ? '?' : kFirstSpecial + (found - kSpecials.begin());
}

QString FromAnsi(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.data(), [](char c) { return AnsiChar(c); });
    return text;
}

QString FromUtf8OrAnsi(QByteArrayView bytes) {
    QString text = QString::fromUtf8(bytes);
    return text.toUtf8() == bytes ? text : FromAnsi(bytes);
}

QByteArray ToAnsi(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), bytes.data(), [](QChar c) { return AnsiCode(c); });
    return bytes;
}
