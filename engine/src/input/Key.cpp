/*
 * Converts between keys and their names through one table indexed by the key's number.
 */
#include "engine/input/Key.h"

#include <array>

#include "tween/EnumNames.h"

namespace engine {
namespace {

// The order must follow the Key enum. An entry too few still compiles and leaves an empty name at
// the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "Escape", "Return", "Space", "Tab", "Backspace", "Up", "Down", "Left", "Right",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
    "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) { return FromName<Key>(kNames, name); }
std::string_view KeyName(Key key) { return NameOf(kNames, static_cast<size_t>(key)); }

}  // namespace engine
