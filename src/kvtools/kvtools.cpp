#include "kvtools/kvtools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

namespace {

std::uint32_t Load(const void* from, int width) {
    const auto* bytes = static_cast<const unsigned char*>(from);
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
    return value;
}

void Store(void* to, std::uint32_t value, int width) {
    auto* bytes = static_cast<unsigned char*>(to);
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::int32_t gmTimeNow(char* buf) {
    // Mail headers want English names, so strftime and its locale will not do.
    static constexpr char kDays[][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr char kMonths[][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return std::sprintf(buf, "%s, %.2d %s %d %.2d:%.2d:%.2d GMT", kDays[utc.tm_wday], utc.tm_mday,
                        kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                        utc.tm_sec);
}

std::int32_t KVLongFromString(const void* p) { return static_cast<std::int32_t>(Load(p, 4)); }

std::int32_t KVLongToString(void* p, std::int32_t n) {
    Store(p, n, 4);
    return n;
}

std::int32_t KVMemCopy(void* dst, const void* src, std::int32_t len) {
    if (len > 0) std::memcpy(dst, src, len);
    return len;
}

void* KVPtrOf(void* p) { return p; }

std::int16_t KVShortFromString(const void* p) { return static_cast<std::int16_t>(Load(p, 2)); }

std::int16_t KVShortToString(void* p, std::int32_t n) {
    Store(p, n, 2);
    return static_cast<std::int16_t>(n);
}

std::int32_t OSClass() {
    const char* value = std::getenv("KARVANE_WINDOWS");
    const std::string_view version = value ? value : "";
    return version == "95" || version == "98" ? kOSClass9x : kOSClassNT;
}
