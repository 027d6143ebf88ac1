#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys the game and the tools read. The Android back button arrives as Escape.
enum class Key {
  Escape, Return, Space, Tab, Backspace,
  Up, Down, Left, Right,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// "Escape", "W", "Up", "F11", "Num5", ... (case-insensitive); nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace engine
