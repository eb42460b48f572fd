/*
 * Numbers the keys from 0 without gaps, so that Input can use a key as a bit index.
 */
#pragma once

#include <cstddef>

namespace engine {

// Keys the game and its development tools listen to.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Backquote,
    F1,
};

// F1 is 46, which gives 47 bits; a key added after F1 must replace it here, or its index falls
// outside the bitset.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F1) + 1;

}  // namespace engine
