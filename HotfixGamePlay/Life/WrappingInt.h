// 32-bit signed sums and products that wrap as two's-complement arithmetic does, without the
// undefined behaviour of signed overflow: property values have no range test and wrap on overflow.
#pragma once

#include <cstdint>

namespace HotfixGamePlay::Life {

constexpr int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t WrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

} // namespace HotfixGamePlay::Life
