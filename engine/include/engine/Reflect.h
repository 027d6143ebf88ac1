#pragma once
// Field reflection: a component lists its fields once, and the same list serves
// loading scenes from data, copying components (Clone, with references remapped when a
// template is instantiated) and tools. Each field is listed under its saved name, which may
// differ from the member's.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Resource.h"

namespace engine {

class Component;
class Object;
class Transform;

// Type-erased access to a std::shared_ptr<SomeResource> field.
class ResourceAccess {
 public:
  virtual ~ResourceAccess() = default;
  virtual Resource* get() const = 0;
  virtual std::shared_ptr<Resource> shared() const = 0;
  // Stores resource if it is of the field's type (or null); returns false otherwise.
  virtual bool set(std::shared_ptr<Resource> resource) = 0;
  // Loads the resource at path (relative to the content folder) into the field; false on failure.
  virtual bool load(const std::string& path) = 0;
};

// Type-erased access to a Ref<SomeComponent> field.
class ComponentRefAccess {
 public:
  virtual ~ComponentRefAccess() = default;
  // Null for a reference that was never set and also for one whose target has been destroyed,
  // since Ref reads both as empty.
  virtual Component* get() const = 0;
  // Stores target if it is of the field's type (or null); returns false otherwise.
  virtual bool set(Component* target) = 0;
  // The first component of the field's type on obj, or null.
  virtual Component* findOn(const Object& obj) const = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, bool& value) = 0;
  virtual void Visit(std::string_view name, int& value) = 0;
  virtual void Visit(std::string_view name, float& value) = 0;
  virtual void Visit(std::string_view name, std::string& value) = 0;
  virtual void Visit(std::string_view name, Vector2& value) = 0;
  virtual void Visit(std::string_view name, Vector3& value) = 0;
  virtual void Visit(std::string_view name, Vector4& value) = 0;
  virtual void Visit(std::string_view name, Quaternion& value) = 0;
  virtual void Visit(std::string_view name, Ref<Object>& value) = 0;
  virtual void Visit(std::string_view name, Ref<Transform>& value) = 0;
  virtual void Visit(std::string_view name, ComponentRefAccess& value) = 0;
  virtual void Visit(std::string_view name, ResourceAccess& value) = 0;
  // Lists: returns the element count to use (the visitor may resize); elements follow, unnamed.
  virtual size_t BeginList(std::string_view name, size_t size) = 0;
  virtual void EndList() = 0;
  // Records: a plain struct with its own fields.
  virtual void BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  // The name just read for a field is none of those it takes (`names`, an enumeration's).
  // Readers of documents count it as a mistake.
  virtual void Invalid(std::string_view /*name*/, const std::vector<std::string_view>& /*names*/) {}
  // False for a visitor that only reads the fields (the original of a copy): Reflect then
  // skips what it does after its fields change.
  virtual bool writes() const { return true; }
};

namespace detail {
// The first live component on obj for which matches() holds, or null.
Component* FirstComponentOn(const Object& obj, bool (*matches)(const Component&));

// Holds a reference to the field, not a copy, so it must not outlive the field. T and Component
// must be complete types where this is instantiated, because of the casts.
template <class T>
class ComponentRefAdapter final : public ComponentRefAccess {
 public:
  explicit ComponentRefAdapter(Ref<T>& ref) : ref_(ref) {}
  Component* get() const override { return ref_.get(); }
  bool set(Component* target) override {
    if (!target) {
      // Clearing counts as success, so false is left to mean a target of the wrong type.
      ref_.reset();
      return true;
    }
    T* typed = dynamic_cast<T*>(target);
    // On a mismatch the field keeps the target it had.
    if (!typed) return false;
    // reset() also takes the new target's life token, which is how the field later notices that
    // the target was destroyed.
    ref_.reset(typed);
    return true;
  }
  Component* findOn(const Object& obj) const override {
    // The lambda captures nothing, so it converts to the plain function pointer FirstComponentOn
    // takes; the search itself need not be a template. Types derived from T match too, as they do
    // in set().
    return FirstComponentOn(obj, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  }

 private:
  Ref<T>& ref_;
};

template <class T>
class ResourceAdapter final : public ResourceAccess {
 public:
  explicit ResourceAdapter(std::shared_ptr<T>& field) : field_(field) {}
  Resource* get() const override { return field_.get(); }
  std::shared_ptr<Resource> shared() const override { return field_; }
  bool set(std::shared_ptr<Resource> resource) override {
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(resource);
    if (resource && !typed) return false;
    field_ = std::move(typed);
    return true;
  }
  bool load(const std::string& path) override {
    field_ = path.empty() ? nullptr : Resources::Load<T>(path);
    return path.empty() || field_ != nullptr;
  }

 private:
  std::shared_ptr<T>& field_;
};

// Tested on a non-const T, as the Reflect() made by the macros is not const.
template <class T>
concept HasReflect = requires(T& t, FieldVisitor& v) { t.Reflect(v); };
}  // namespace detail

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    // Enumerations travel as int and are written back whether or not the visitor changed them. If
    // the member holds 2 and the visitor stores 1, it becomes the enumerator with value 1; a
    // number with no enumerator is stored unchecked.
    int raw = static_cast<int>(value);
    v.Visit(name, raw);
    value = static_cast<T>(raw);
  } else if constexpr (detail::HasReflect<T> && !std::is_base_of_v<Component, T>) {
    // Chosen for structs with their own Reflect(). Component types are kept out of this branch, so
    // a component is never written inline as a record; fields point to one through Ref.
    v.BeginRecord(name);
    value.Reflect(v);
    v.EndRecord();
  } else {
    v.Visit(name, value);
  }
}

// More specialised than the general Field(), so it wins for every Ref. Object and Transform have
// their own Visit overloads; any other T is treated as a component and goes through the adapter.
template <class T>
void Field(FieldVisitor& v, std::string_view name, Ref<T>& value) {
  if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, Transform>) {
    v.Visit(name, value);
  } else {
    detail::ComponentRefAdapter<T> adapter(value);
    v.Visit(name, adapter);
  }
}

// Only for pointers to Resource types. A shared_ptr to anything else falls to the general Field(),
// where no Visit overload accepts it and compilation stops.
template <class T>
  requires std::is_base_of_v<Resource, T>
void Field(FieldVisitor& v, std::string_view name, std::shared_ptr<T>& value) {
  detail::ResourceAdapter<T> adapter(value);
  v.Visit(name, adapter);
}

template <class T>
void Field(FieldVisitor& v, std::string_view name, std::vector<T>& list) {
  // std::vector<bool> hands out proxies instead of bool references, so its elements could not bind
  // to T& in the loop below.
  static_assert(!std::is_same_v<T, bool>, "use std::vector<int> for lists of flags");
  // The visitor decides the length before any element is visited. With 3 elements and a result of
  // 5, two value-initialised ones are appended and five are visited; a result of 0 empties the
  // list. T must therefore be default constructible.
  const size_t n = v.BeginList(name, list.size());
  if (n != list.size()) list.resize(n);
  // Overloads are chosen again for each element, so lists of references, resources, records or
  // further lists work.
  for (T& element : list) Field(v, std::string_view{}, element);
  v.EndList();
}

}  // namespace engine

// ENGINE_REFLECT(("speed", speed), ("IsEngine", IsEngine)) defines Reflect() listing members,
// each under its saved name: the key content files use, a string literal written beside the
// member so that renaming the member leaves the files good.
#define ENGINE_SAVED_NAME_(name, member) "" name
// Each f is a parenthesised pair, so placing a macro name before it forms a call: ("speed", speed)
// becomes Field(v, "" "speed", speed). The leading "" compiles only beside a string literal, which
// rules out a variable as the saved name.
#define ENGINE_SAVED_MEMBER_(name, member) member
#define ENGINE_REFLECT_FIELD_(f) ::engine::Field(v, ENGINE_SAVED_NAME_ f, ENGINE_SAVED_MEMBER_ f);
// clang-format off
#define ENGINE_FE_1(m, x) m(x)
// Macros cannot recurse, so each length has its own: ENGINE_FE_n applies m to the first item and
// passes the rest to ENGINE_FE_(n-1). Items therefore expand from left to right.
#define ENGINE_FE_2(m, x, ...) m(x) ENGINE_FE_1(m, __VA_ARGS__)
#define ENGINE_FE_3(m, x, ...) m(x) ENGINE_FE_2(m, __VA_ARGS__)
#define ENGINE_FE_4(m, x, ...) m(x) ENGINE_FE_3(m, __VA_ARGS__)
#define ENGINE_FE_5(m, x, ...) m(x) ENGINE_FE_4(m, __VA_ARGS__)
#define ENGINE_FE_6(m, x, ...) m(x) ENGINE_FE_5(m, __VA_ARGS__)
#define ENGINE_FE_7(m, x, ...) m(x) ENGINE_FE_6(m, __VA_ARGS__)
#define ENGINE_FE_8(m, x, ...) m(x) ENGINE_FE_7(m, __VA_ARGS__)
#define ENGINE_FE_9(m, x, ...) m(x) ENGINE_FE_8(m, __VA_ARGS__)
#define ENGINE_FE_10(m, x, ...) m(x) ENGINE_FE_9(m, __VA_ARGS__)
#define ENGINE_FE_11(m, x, ...) m(x) ENGINE_FE_10(m, __VA_ARGS__)
#define ENGINE_FE_12(m, x, ...) m(x) ENGINE_FE_11(m, __VA_ARGS__)
#define ENGINE_FE_13(m, x, ...) m(x) ENGINE_FE_12(m, __VA_ARGS__)
#define ENGINE_FE_14(m, x, ...) m(x) ENGINE_FE_13(m, __VA_ARGS__)
#define ENGINE_FE_15(m, x, ...) m(x) ENGINE_FE_14(m, __VA_ARGS__)
#define ENGINE_FE_16(m, x, ...) m(x) ENGINE_FE_15(m, __VA_ARGS__)
#define ENGINE_FE_17(m, x, ...) m(x) ENGINE_FE_16(m, __VA_ARGS__)
#define ENGINE_FE_18(m, x, ...) m(x) ENGINE_FE_17(m, __VA_ARGS__)
#define ENGINE_FE_19(m, x, ...) m(x) ENGINE_FE_18(m, __VA_ARGS__)
#define ENGINE_FE_20(m, x, ...) m(x) ENGINE_FE_19(m, __VA_ARGS__)
#define ENGINE_FE_21(m, x, ...) m(x) ENGINE_FE_20(m, __VA_ARGS__)
#define ENGINE_FE_22(m, x, ...) m(x) ENGINE_FE_21(m, __VA_ARGS__)
#define ENGINE_FE_23(m, x, ...) m(x) ENGINE_FE_22(m, __VA_ARGS__)
#define ENGINE_FE_24(m, x, ...) m(x) ENGINE_FE_23(m, __VA_ARGS__)
#define ENGINE_FE_25(m, x, ...) m(x) ENGINE_FE_24(m, __VA_ARGS__)
#define ENGINE_FE_26(m, x, ...) m(x) ENGINE_FE_25(m, __VA_ARGS__)
#define ENGINE_FE_27(m, x, ...) m(x) ENGINE_FE_26(m, __VA_ARGS__)
#define ENGINE_FE_28(m, x, ...) m(x) ENGINE_FE_27(m, __VA_ARGS__)
#define ENGINE_FE_29(m, x, ...) m(x) ENGINE_FE_28(m, __VA_ARGS__)
#define ENGINE_FE_30(m, x, ...) m(x) ENGINE_FE_29(m, __VA_ARGS__)
#define ENGINE_FE_31(m, x, ...) m(x) ENGINE_FE_30(m, __VA_ARGS__)
#define ENGINE_FE_32(m, x, ...) m(x) ENGINE_FE_31(m, __VA_ARGS__)
#define ENGINE_FE_33(m, x, ...) m(x) ENGINE_FE_32(m, __VA_ARGS__)
#define ENGINE_FE_34(m, x, ...) m(x) ENGINE_FE_33(m, __VA_ARGS__)
#define ENGINE_FE_35(m, x, ...) m(x) ENGINE_FE_34(m, __VA_ARGS__)
#define ENGINE_FE_36(m, x, ...) m(x) ENGINE_FE_35(m, __VA_ARGS__)
#define ENGINE_FE_37(m, x, ...) m(x) ENGINE_FE_36(m, __VA_ARGS__)
#define ENGINE_FE_38(m, x, ...) m(x) ENGINE_FE_37(m, __VA_ARGS__)
#define ENGINE_FE_39(m, x, ...) m(x) ENGINE_FE_38(m, __VA_ARGS__)
#define ENGINE_FE_40(m, x, ...) m(x) ENGINE_FE_39(m, __VA_ARGS__)
#define ENGINE_FE_41(m, x, ...) m(x) ENGINE_FE_40(m, __VA_ARGS__)
#define ENGINE_FE_42(m, x, ...) m(x) ENGINE_FE_41(m, __VA_ARGS__)
#define ENGINE_FE_43(m, x, ...) m(x) ENGINE_FE_42(m, __VA_ARGS__)
#define ENGINE_FE_44(m, x, ...) m(x) ENGINE_FE_43(m, __VA_ARGS__)
#define ENGINE_FE_45(m, x, ...) m(x) ENGINE_FE_44(m, __VA_ARGS__)
#define ENGINE_FE_46(m, x, ...) m(x) ENGINE_FE_45(m, __VA_ARGS__)
#define ENGINE_FE_47(m, x, ...) m(x) ENGINE_FE_46(m, __VA_ARGS__)
#define ENGINE_FE_48(m, x, ...) m(x) ENGINE_FE_47(m, __VA_ARGS__)
#define ENGINE_FE_49(m, x, ...) m(x) ENGINE_FE_48(m, __VA_ARGS__)
#define ENGINE_FE_50(m, x, ...) m(x) ENGINE_FE_49(m, __VA_ARGS__)
#define ENGINE_FE_51(m, x, ...) m(x) ENGINE_FE_50(m, __VA_ARGS__)
#define ENGINE_FE_52(m, x, ...) m(x) ENGINE_FE_51(m, __VA_ARGS__)
#define ENGINE_FE_53(m, x, ...) m(x) ENGINE_FE_52(m, __VA_ARGS__)
#define ENGINE_FE_54(m, x, ...) m(x) ENGINE_FE_53(m, __VA_ARGS__)
#define ENGINE_FE_55(m, x, ...) m(x) ENGINE_FE_54(m, __VA_ARGS__)
#define ENGINE_FE_56(m, x, ...) m(x) ENGINE_FE_55(m, __VA_ARGS__)
#define ENGINE_FE_57(m, x, ...) m(x) ENGINE_FE_56(m, __VA_ARGS__)
#define ENGINE_FE_58(m, x, ...) m(x) ENGINE_FE_57(m, __VA_ARGS__)
#define ENGINE_FE_59(m, x, ...) m(x) ENGINE_FE_58(m, __VA_ARGS__)
#define ENGINE_FE_60(m, x, ...) m(x) ENGINE_FE_59(m, __VA_ARGS__)
#define ENGINE_FE_61(m, x, ...) m(x) ENGINE_FE_60(m, __VA_ARGS__)
#define ENGINE_FE_62(m, x, ...) m(x) ENGINE_FE_61(m, __VA_ARGS__)
#define ENGINE_FE_63(m, x, ...) m(x) ENGINE_FE_62(m, __VA_ARGS__)
#define ENGINE_FE_64(m, x, ...) m(x) ENGINE_FE_63(m, __VA_ARGS__)
#define ENGINE_FE_65(m, x, ...) m(x) ENGINE_FE_64(m, __VA_ARGS__)
#define ENGINE_FE_66(m, x, ...) m(x) ENGINE_FE_65(m, __VA_ARGS__)
#define ENGINE_FE_67(m, x, ...) m(x) ENGINE_FE_66(m, __VA_ARGS__)
#define ENGINE_FE_68(m, x, ...) m(x) ENGINE_FE_67(m, __VA_ARGS__)
#define ENGINE_FE_69(m, x, ...) m(x) ENGINE_FE_68(m, __VA_ARGS__)
#define ENGINE_FE_70(m, x, ...) m(x) ENGINE_FE_69(m, __VA_ARGS__)
#define ENGINE_FE_71(m, x, ...) m(x) ENGINE_FE_70(m, __VA_ARGS__)
#define ENGINE_FE_72(m, x, ...) m(x) ENGINE_FE_71(m, __VA_ARGS__)
#define ENGINE_FE_73(m, x, ...) m(x) ENGINE_FE_72(m, __VA_ARGS__)
#define ENGINE_FE_74(m, x, ...) m(x) ENGINE_FE_73(m, __VA_ARGS__)
#define ENGINE_FE_75(m, x, ...) m(x) ENGINE_FE_74(m, __VA_ARGS__)
#define ENGINE_FE_76(m, x, ...) m(x) ENGINE_FE_75(m, __VA_ARGS__)
#define ENGINE_FE_77(m, x, ...) m(x) ENGINE_FE_76(m, __VA_ARGS__)
#define ENGINE_FE_78(m, x, ...) m(x) ENGINE_FE_77(m, __VA_ARGS__)
#define ENGINE_FE_79(m, x, ...) m(x) ENGINE_FE_78(m, __VA_ARGS__)
#define ENGINE_FE_80(m, x, ...) m(x) ENGINE_FE_79(m, __VA_ARGS__)
// Yields its 81st argument. The items come first and push the candidate names that follow to the
// right, so the item count decides which name lands there.
#define ENGINE_FE_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, _65, _66, _67, _68, _69, _70, _71, _72, _73, _74, _75, _76, _77, _78, _79, _80, NAME, ...) NAME
// With 2 items, the names ENGINE_FE_80 down to ENGINE_FE_3 fill places 3 to 80 and ENGINE_FE_2
// lands in place 81. The names must stay in descending order. From 1 to 80 items work; with 81 a
// field lands in that place and compilation fails. Raising the limit takes a new ENGINE_FE_n,
// another numbered parameter above and another name at the front here.
#define ENGINE_FOR_EACH(m, ...) ENGINE_FE_PICK_(__VA_ARGS__, ENGINE_FE_80, ENGINE_FE_79, ENGINE_FE_78, ENGINE_FE_77, ENGINE_FE_76, ENGINE_FE_75, ENGINE_FE_74, ENGINE_FE_73, ENGINE_FE_72, ENGINE_FE_71, ENGINE_FE_70, ENGINE_FE_69, ENGINE_FE_68, ENGINE_FE_67, ENGINE_FE_66, ENGINE_FE_65, ENGINE_FE_64, ENGINE_FE_63, ENGINE_FE_62, ENGINE_FE_61, ENGINE_FE_60, ENGINE_FE_59, ENGINE_FE_58, ENGINE_FE_57, ENGINE_FE_56, ENGINE_FE_55, ENGINE_FE_54, ENGINE_FE_53, ENGINE_FE_52, ENGINE_FE_51, ENGINE_FE_50, ENGINE_FE_49, ENGINE_FE_48, ENGINE_FE_47, ENGINE_FE_46, ENGINE_FE_45, ENGINE_FE_44, ENGINE_FE_43, ENGINE_FE_42, ENGINE_FE_41, ENGINE_FE_40, ENGINE_FE_39, ENGINE_FE_38, ENGINE_FE_37, ENGINE_FE_36, ENGINE_FE_35, ENGINE_FE_34, ENGINE_FE_33, ENGINE_FE_32, ENGINE_FE_31, ENGINE_FE_30, ENGINE_FE_29, ENGINE_FE_28, ENGINE_FE_27, ENGINE_FE_26, ENGINE_FE_25, ENGINE_FE_24, ENGINE_FE_23, ENGINE_FE_22, ENGINE_FE_21, ENGINE_FE_20, ENGINE_FE_19, ENGINE_FE_18, ENGINE_FE_17, ENGINE_FE_16, ENGINE_FE_15, ENGINE_FE_14, ENGINE_FE_13, ENGINE_FE_12, ENGINE_FE_11, ENGINE_FE_10, ENGINE_FE_9, ENGINE_FE_8, ENGINE_FE_7, ENGINE_FE_6, ENGINE_FE_5, ENGINE_FE_4, ENGINE_FE_3, ENGINE_FE_2, ENGINE_FE_1)(m, __VA_ARGS__)
// clang-format on

#define ENGINE_REFLECT(...) \
  void Reflect(::engine::FieldVisitor& v) override { ENGINE_FOR_EACH(ENGINE_REFLECT_FIELD_, __VA_ARGS__) }
// For plain records (no override).
#define ENGINE_RECORD(...) \
  void Reflect(::engine::FieldVisitor& v) { ENGINE_FOR_EACH(ENGINE_REFLECT_FIELD_, __VA_ARGS__) }
