#pragma once

#include <array>
#include <cstdint>

#include <QByteArrayView>

// Numbers as element records hold them: low byte first, floats in IEEE single precision.
namespace packed_numbers {

std::array<char, 2> PackInteger(std::int16_t value);
std::array<char, 4> PackLong(std::int32_t value);
std::array<char, 4> PackSingle(float value);

// Given the wrong number of bytes, these show a message and throw RunError with the same text.
std::int16_t UnpackInteger(QByteArrayView bytes);
std::int32_t UnpackLong(QByteArrayView bytes);
float UnpackSingle(QByteArrayView bytes);

}  // namespace packed_numbers
