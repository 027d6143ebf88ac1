/*
 * Reads one place in a parsed JSON document with its type and range checked, and reports what is
 * wrong to the ContentReader under that place's JSON pointer. A getter never stops the reading: it
 * records the error and returns a fallback, so one pass can find many mistakes. The subscripts and
 * lists make further values that point into the reader's document, so none may outlive the reader.
 */
#include "engine/ContentValue.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/ContentReader.h"

namespace engine {

namespace {

// Fixed notation with the fewest digits that read back as the same double, so a limit of 0.5 is
// shown as "0.5" and 10 as "10".
std::string Shortest(double v) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

}  // namespace

ContentValue::ContentValue(ContentReader& file, const Json* value, Json::json_pointer where, bool quiet)
    : file_(&file), value_(value), where_(std::move(where)), quiet_(quiet) {}

ContentValue ContentValue::operator[](std::string_view key) const {
  const Json::json_pointer at = where_ / std::string(key);
  // Below a value that is not there the result is quiet, so one absence is not reported again for
  // everything inside it.
  if (!value_) return ContentValue(*file_, nullptr, at, true);
  if (!value_->is_object()) {
    Expected("an object");
    return ContentValue(*file_, nullptr, at, true);
  }
  const auto it = value_->find(key);
  // An absent key is no error yet: the getter called on the result decides, since only it knows
  // whether there is a fallback.
  return ContentValue(*file_, it == value_->end() ? nullptr : &*it, at, false);
}

ContentValue ContentValue::operator[](size_t index) const {
  const Json::json_pointer at = where_ / index;
  if (!value_) return ContentValue(*file_, nullptr, at, true);
  if (!value_->is_array()) {
    Expected("a list");
    return ContentValue(*file_, nullptr, at, true);
  }
  // An index past the end is treated like an absent key.
  return ContentValue(*file_, index < value_->size() ? &(*value_)[index] : nullptr, at, false);
}

bool ContentValue::Keys(const std::vector<std::string_view>& keys, bool optional) const {
  const Json* v = Get(optional);
  if (!v) return false;
  if (!v->is_object()) {
    Expected("an object");
    return false;
  }
  // Unknown keys are reported but do not make the result false, so the known ones can still be
  // read.
  for (const auto& item : v->items())
    if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) Error("unknown key \"" + item.key() + "\"");
  return true;
}

bool ContentValue::Object(const std::vector<std::string_view>& keys) const { return Keys(keys, false); }
bool ContentValue::OptionalObject(const std::vector<std::string_view>& keys) const { return Keys(keys, true); }

std::vector<ContentValue> ContentValue::Items(bool optional) const {
  std::vector<ContentValue> out;
  const Json* v = Get(optional);
  if (!v) return out;
  if (!v->is_array()) {
    Expected("a list");
    return out;
  }
  out.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) out.emplace_back(*file_, &(*v)[i], where_ / i, false);
  return out;
}

std::vector<ContentValue> ContentValue::List() const { return Items(false); }
std::vector<ContentValue> ContentValue::OptionalList() const { return Items(true); }

// Having a fallback is what makes the number optional: without one, an absent value is reported as
// missing and 0 is returned. A value of the wrong type or out of range is an error even with a
// fallback. Both limits are allowed values.
double ContentValue::Number(double min, double max, std::optional<double> fallback) const {
  const Json* v = Get(fallback.has_value());
  if (!v) return fallback.value_or(0);
  if (!v->is_number()) {
    Expected("a number");
    return fallback.value_or(0);
  }
  const double d = v->get<double>();
  if (d >= min && d <= max) return d;
  Expected("a number from " + Shortest(min) + " to " + Shortest(max));
  return fallback.value_or(0);
}

int ContentValue::Whole(int min, int max, std::optional<int> fallback) const {
  const Json* v = Get(fallback.has_value());
  if (!v) return fallback.value_or(0);
  const bool anyInt = min == INT_MIN && max == INT_MAX;
  // NaN fails both comparisons below, so anything but an integer is refused, 3.0 included, as JSON
  // parses it as a floating-point number. Comparing as double comes before the conversion, so a
  // huge integer cannot wrap into the range.
  const double d = v->is_number_integer() ? v->get<double>() : std::nan("");
  if (d >= min && d <= max) return static_cast<int>(v->get<long long>());
  // The range is named only when it is what failed: with limits 1 and 10, 12 gives "a whole number
  // from 1 to 10", but 2.5 gives "a whole number".
  Expected(anyInt || !v->is_number_integer()
               ? std::string("a whole number")
               : "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return fallback.value_or(0);
}

float ContentValue::Float(float fallback) const {
  const Json* v = Get(true);
  if (!v) return fallback;
  const double d = v->is_number() ? v->get<double>() : std::nan("");
  // False for NaN too, which stands for a value that is no number. The check must precede the
  // cast, as a double beyond a float's range has no defined result.
  if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
  Expected(v->is_number() ? "a number that fits a float" : "a number");
  return fallback;
}

std::string ContentValue::Text(std::optional<std::string> fallback) const {
  const Json* v = Get(fallback.has_value());
  if (v && v->is_string()) return v->get<std::string>();
  if (v) Expected("a string");
  return fallback.value_or("");
}

bool ContentValue::Flag(bool fallback) const {
  const Json* v = Get(true);
  if (v && v->is_boolean()) return v->get<bool>();
  if (v) Expected("true or false");
  return fallback;
}

// Fills out only when the whole list fits, so on any error the caller's defaults stay complete. A
// list shorter than most leaves the remaining elements as they were; out needs room for most
// floats.
void ContentValue::Floats(float* out, int least, int most) const {
  const Json* v = Get(true);
  if (!v) return;
  const bool fits = v->is_array() && static_cast<int>(v->size()) >= least && static_cast<int>(v->size()) <= most &&
                    std::all_of(v->begin(), v->end(), [](const Json& e) {
                      return e.is_number() && std::fabs(e.get<double>()) <= std::numeric_limits<float>::max();
                    });
  if (fits) {
    for (size_t i = 0; i < v->size(); ++i) out[i] = (*v)[i].get<float>();
    return;
  }
  // Limits 3 and 3 read "3", 3 and 4 read "3 or 4", 2 and 4 read "2 to 4".
  const std::string count = least == most       ? std::to_string(most)
                            : least + 1 == most ? std::to_string(least) + " or " + std::to_string(most)
                                                : std::to_string(least) + " to " + std::to_string(most);
  Expected("a list of " + count + " numbers");
}

std::string ContentValue::OneOfNames(const std::vector<std::string_view>& names) {
  constexpr size_t kListed = 12;  // a hostile list of names must not make every line huge
  if (names.empty()) return "one of (none)";
  std::string list;
  for (size_t i = 0; i < std::min(names.size(), kListed); ++i)
    list += (i ? ", \"" : "one of \"") + std::string(names[i]) + "\"";
  // With 15 names the first 12 are quoted and the line ends in ", ... (15 in all)".
  if (names.size() > kListed) list += ", ... (" + std::to_string(names.size()) + " in all)";
  return list;
}

void ContentValue::Error(std::string_view what) const { file_->Error(where_, what); }

// Tells absent from wrong: null comes back only for an absent value, reported unless it is
// optional or quiet. A JSON null is present, so it goes on to the caller's type check and fails
// there.
const ContentValue::Json* ContentValue::Get(bool optional) const {
  if (!value_ && !quiet_ && !optional) Error("missing");
  return value_;
}

void ContentValue::Expected(std::string_view what) const { Error("expected " + std::string(what)); }

}  // namespace engine
