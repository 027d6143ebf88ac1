#pragma once
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflect.h"

namespace engine {

// Enumerations looked up by name (keys, easings, loop kinds), as scripts and scene
// documents spell them, ignoring case.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The enumerator whose name in `names` (indexed by value) matches.
template <class E, class Names>
std::optional<E> FromName(const Names& names, std::string_view name) {
  for (size_t i = 0; i < std::size(names); ++i)
    if (EqualsIgnoringCase(names[i], name)) return static_cast<E>(i);
  return std::nullopt;
}

template <class Names>
std::string_view NameOf(const Names& names, size_t index) {
  return index < std::size(names) ? names[index] : std::string_view("Unknown");
}

// Visits an enumeration field as its name: a name read from a document replaces the value;
// an unknown one is reported to the visitor and the value kept.
template <class E, class Names>
void VisitByName(FieldVisitor& v, std::string_view field, E& value, const Names& names) {
  const std::string_view current = NameOf(names, static_cast<size_t>(value));
  std::string text(current);
  v.Visit(field, text);
  if (text == current) return;
  if (const std::optional<E> parsed = FromName<E>(names, text)) {
    value = *parsed;
    return;
  }
  v.Invalid(field, std::vector<std::string_view>(std::begin(names), std::end(names)));
}

}  // namespace engine
