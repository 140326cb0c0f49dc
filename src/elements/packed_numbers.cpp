#include "elements/packed_numbers.h"

#include <bit>

#include <QtEndian>

#include "basics/run_error.h"
#include "elements/element_graphics.h"
#include "kvtools/kvtools.h"

namespace packed_numbers {
namespace {

template <class Integer>
std::array<char, sizeof(Integer)> Pack(Integer value) {
    const Integer stored = qToLittleEndian(value);
    std::array<char, sizeof(Integer)> bytes;
    KVMemCopy(bytes.data(), &stored, sizeof stored);
    return bytes;
}

template <class Integer>
Integer Unpack(QByteArrayView bytes, const char* function) {
    if (bytes.size() != sizeof(Integer)) {
        const QString text = QString(function) + " Illegal Function Call";
        element_graphics::ShowMessage(text);
        throw RunError(RunError::kInvalidCall, text);
    }
    Integer stored;
    KVMemCopy(&stored, bytes.data(), sizeof stored);
    return qFromLittleEndian(stored);
}

}  // namespace

std::array<char, 2> PackInteger(std::int16_t value) { return Pack(value); }
std::array<char, 4> PackLong(std::int32_t value) { return Pack(value); }
std::array<char, 4> PackSingle(float value) { return Pack(std::bit_cast<std::int32_t>(value)); }

std::int16_t UnpackInteger(QByteArrayView bytes) { return Unpack<std::int16_t>(bytes, "CVI"); }
std::int32_t UnpackLong(QByteArrayView bytes) { return Unpack<std::int32_t>(bytes, "CVL"); }
float UnpackSingle(QByteArrayView bytes) {
    return std::bit_cast<float>(Unpack<std::int32_t>(bytes, "CVS"));
}

}  // namespace packed_numbers
