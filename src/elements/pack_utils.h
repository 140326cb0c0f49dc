#pragma once

#include <array>
#include <cstdint>

#include <QByteArrayView>

// Numbers as element records hold them: low byte first, floats in IEEE single precision.
namespace pack_utils {

std::array<char, 2> MKI(std::int16_t value);
std::array<char, 4> MKL(std::int32_t value);
std::array<char, 4> MKS(float value);

// Given the wrong number of bytes, these show a message and throw RunError with the same text.
std::int16_t CVI(QByteArrayView bytes);
std::int32_t CVL(QByteArrayView bytes);
float CVS(QByteArrayView bytes);

}  // namespace pack_utils
