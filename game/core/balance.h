#pragma once
// The player's balances (coins, hearts, x2 charges, booster counts, experience) are counts: a
// change never takes one below 0, and a sum past its type's limit stops at the limit instead
// of wrapping round to a negative balance (a large reward or a damaged store would otherwise
// turn a rich player into a debtor, and signed overflow is undefined besides).
//
// Every path that changes a balance goes through SaturatingAdd; every value read from a store
// or handed in whole goes through ClampedBalance.

#include <concepts>
#include <limits>

namespace game {

// `value` raised to 0 when it is below 0.
template <std::signed_integral T>
constexpr T ClampedBalance(T value) {
    return value < 0 ? T{0} : value;
}

// balance + delta, kept within [0, the type's maximum]. A balance below 0 counts as 0.
template <std::signed_integral T>
constexpr T SaturatingAdd(T balance, T delta) {
    T sum{};
    // From a balance of 0 or more only an upward sum can overflow.
    if (__builtin_add_overflow(ClampedBalance(balance), delta, &sum))
        return std::numeric_limits<T>::max();
    return ClampedBalance(sum);
}

}  // namespace game
