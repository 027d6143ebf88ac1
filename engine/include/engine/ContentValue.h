#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ContentReader;

// One value of a content document, known by its place in it (a JSON pointer). Reading a value
// checks it: a value that is not what is asked is an error of the document, logged by its
// ContentReader, and the read gives the fallback, never an exception. Reads without a
// fallback need the value to be there, and give zero (or nothing) when it is missing or wrong.
// Values below a missing or wrong one are quiet: the error above them stands for them.
class ContentValue {
 public:
  using Json = nlohmann::json;
  // Names a value may take, and what each stands for (looked up by name, listed in order).
  template <class T>
  using Choices = std::map<std::string_view, T>;

  ContentValue(ContentReader& file, const Json* value, Json::json_pointer where, bool quiet);

  bool present() const { return value_ != nullptr; }
  bool null() const { return value_ && value_->is_null(); }
  // The value as written, or null when absent (for content kept as JSON).
  const Json* json() const { return value_; }

  // A member (absent when there is none); asked of something other than an object, an error.
  ContentValue operator[](std::string_view key) const;
  // An element (absent past the end); asked of something other than a list, an error.
  ContentValue operator[](size_t index) const;
  // True for an object (absent: false); a key outside `keys` is an error, the rest can still be read.
  bool Object(const std::vector<std::string_view>& keys) const;
  bool OptionalObject(const std::vector<std::string_view>& keys) const;
  std::vector<ContentValue> List() const;
  std::vector<ContentValue> OptionalList() const;

  double Number(double min, double max, std::optional<double> fallback = std::nullopt) const;
  int Whole(int min, int max, std::optional<int> fallback = std::nullopt) const;
  // Any number a float holds.
  float Float(float fallback) const;
  std::string Text(std::optional<std::string> fallback = std::nullopt) const;
  bool Flag(bool fallback) const;
  template <class T>
  std::optional<T> OneOf(const Choices<T>& choices) const {
    return Choose(choices, false);
  }
  template <class T>
  T OneOf(const Choices<T>& choices, T fallback) const {
    return Choose(choices, true).value_or(std::move(fallback));
  }
  // From `least` to all of a float vector's components (glm); those not given keep the fallback's.
  template <class V>
  V Numbers(V fallback, int least = V::length()) const {
    Floats(&fallback[0], least, V::length());
    return fallback;
  }

  // An error at this value's place, for checks beyond its type and range.
  void Error(std::string_view what) const;
  // Words for a name that is none of `names`: one of "a", "b" (cut short when long).
  static std::string OneOfNames(const std::vector<std::string_view>& names);

 private:
  // The value to read: null when it is absent (an error when `optional` is false) or quiet.
  const Json* Get(bool optional) const;
  void Expected(std::string_view what) const;
  std::vector<ContentValue> Items(bool optional) const;
  bool Keys(const std::vector<std::string_view>& keys, bool optional) const;
  // Reads `least` to `most` floats into out, all or none.
  void Floats(float* out, int least, int most) const;
  template <class T>
  std::optional<T> Choose(const Choices<T>& choices, bool optional) const {
    const Json* v = Get(optional);
    if (!v) return std::nullopt;
    if (v->is_string())
      if (const auto it = choices.find(v->get_ref<const std::string&>()); it != choices.end()) return it->second;
    std::vector<std::string_view> names;
    for (const auto& choice : choices) names.push_back(choice.first);
    Expected(OneOfNames(names));
    return std::nullopt;
  }

  ContentReader* file_;
  const Json* value_;
  Json::json_pointer where_;
  bool quiet_;
};

}  // namespace engine
