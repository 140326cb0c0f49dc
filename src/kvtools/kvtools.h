#pragma once

#include <cstdint>

// The exports of the utility library, in the order of their ordinals. None checks its arguments.
extern "C" {

// Writes the time as in "Wed, 07 Aug 2002 02:20:52 GMT" into a buffer of at least 30 bytes and
// returns the number of characters.
std::int32_t gmTimeNow(char* buf);

// Integers are little-endian, whatever the machine.
std::int32_t KVLongFromString(const void* p);
std::int32_t KVLongToString(void* p, std::int32_t n);
std::int32_t KVMemCopy(void* dst, const void* src, std::int32_t len);
void* KVPtrOf(void* p);
std::int16_t KVShortFromString(const void* p);
std::int16_t KVShortToString(void* p, std::int32_t n);

// kOSClassNT unless KARVANE_WINDOWS is 95 or 98.
std::int32_t OSClass();
}

inline constexpr std::int32_t kOSClassNT = 1;
inline constexpr std::int32_t kOSClass9x = 2;
