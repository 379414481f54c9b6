#pragma once
#include <cstdint>

// The rules' whole-number arithmetic wraps around on overflow like 32-bit registers (two's
// complement): the sums and products are formed in 64 bits and cut back to 32. Every rule
// that adds, subtracts, multiplies or divides game numbers goes through these.
namespace int32 {
inline int32_t wrap(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
inline int32_t add(int32_t a, int32_t b) { return wrap(int64_t{a} + b); }
inline int32_t sub(int32_t a, int32_t b) { return wrap(int64_t{a} - b); }
inline int32_t mul(int32_t a, int32_t b) { return wrap(int64_t{a} * b); }
// Truncating division; the one quotient that does not fit, INT32_MIN / -1, wraps too.
// The divisor must not be 0.
inline int32_t quotient(int32_t a, int32_t b) { return b == -1 ? wrap(-int64_t{a}) : a / b; }
}
