/*
 * Carries reflected records to and from JSON by handing a record's reflect function a visitor,
 * either Reader or Writer. Both keep a stack whose top is the object or list being visited, so
 * each Begin call must be matched by its End call. Reader gathers wrong kinds in the caller's list
 * and carries on, while Writer builds the tree under a root object that Write returns.
 */
#include "services/JsonRecord.h"

#include <climits>

namespace JsonRecord {

namespace {

using Json = nlohmann::json;

// Records kept as documents hold plain values only: scene-only kinds of field are passed over.
class PlainValues : public engine::FieldVisitor {
 public:
  using engine::FieldVisitor::Visit;
  // An empty body means such a field is neither written, nor read, nor reported. The using line
  // above keeps the base's other Visit overloads from being hidden by these.
  void Visit(std::string_view, engine::Vector2&) override {}
  void Visit(std::string_view, engine::Vector3&) override {}
  void Visit(std::string_view, engine::Vector4&) override {}
  void Visit(std::string_view, engine::Quaternion&) override {}
  void Visit(std::string_view, engine::Ref<engine::Object>&) override {}
  void Visit(std::string_view, engine::Ref<engine::Transform>&) override {}
  void Visit(std::string_view, engine::ComponentRefAccess&) override {}
  void Visit(std::string_view, engine::ResourceAccess&) override {}
};

class Reader final : public PlainValues {
 public:
  using PlainValues::Visit;
  Reader(const Json& document, std::vector<std::string>& problems) : problems_(problems) {
    stack_.push_back({&document, Json::json_pointer(), 0});
    // The root's pointer is empty, so this report reads ": expected an object".
    if (!document.is_object()) Expected(Json::json_pointer(), "an object");
  }

  void Visit(std::string_view name, bool& value) override {
    Take(
        name, "true or false", [](const Json& j) { return j.is_boolean(); }, [&](const Json& j) { value = j; });
  }
  void Visit(std::string_view name, int& value) override {
    // 2147483647 is taken and 2147483648 refused; 3.0 is parsed as a floating-point number and so
    // is refused too.
    Take(
        name, "a whole number",
        [](const Json& j) {
          // One past the signed 64-bit range is held unsigned: read signed it would wrap to a small number.
          if (j.is_number_unsigned()) return j.get<unsigned long long>() <= INT_MAX;
          return j.is_number_integer() && j.get<long long>() >= INT_MIN && j.get<long long>() <= INT_MAX;
        },
        [&](const Json& j) { value = j.get<int>(); });
  }
  void Visit(std::string_view name, float& value) override {
    Take(
        name, "a number", [](const Json& j) { return j.is_number(); }, [&](const Json& j) { value = j.get<float>(); });
  }
  void Visit(std::string_view name, std::string& value) override {
    Take(
        name, "a text", [](const Json& j) { return j.is_string(); }, [&](const Json& j) { value = j; });
  }

  // Returns the document's count when the list is there, so 3 elements in the document win over 1
  // in the record; otherwise it hands back the record's own count. A missing or refused list still
  // pushes a frame, which keeps EndList's pop in balance.
  size_t BeginList(std::string_view name, size_t size) override {
    Frame frame = Child(name);
    if (frame.value && !frame.value->is_array()) {
      Expected(frame.where, "a list");
      frame.value = nullptr;
    }
    stack_.push_back(frame);
    return frame.value ? frame.value->size() : size;
  }
  void EndList() override { stack_.pop_back(); }
  void BeginRecord(std::string_view name) override {
    Frame frame = Child(name);
    if (frame.value && !frame.value->is_object()) {
      Expected(frame.where, "an object");
      frame.value = nullptr;
    }
    stack_.push_back(frame);
  }
  void EndRecord() override { stack_.pop_back(); }

 private:
  struct Frame {
    const Json* value;
    Json::json_pointer where;
    size_t next;  // next element of a list
  };

  // The member `name` of the current object, or the next element of the current list.
  Frame Child(std::string_view name) {
    Frame& top = stack_.back();
    // Inside a missing or refused parent every child is missing too, so the whole branch keeps its
    // values and adds no further reports.
    if (!top.value) return {nullptr, top.where, 0};
    if (top.value->is_array()) {
      // In a list the name is ignored and the position counts, which gives paths such as
      // "/levels/2" for the third element.
      const size_t index = top.next++;
      return {index < top.value->size() ? &(*top.value)[index] : nullptr, top.where / index, 0};
    }
    if (!top.value->is_object()) return {nullptr, top.where, 0};
    const auto it = top.value->find(name);
    return {it == top.value->end() ? nullptr : &*it, top.where / std::string(name), 0};
  }

  template <class Check, class Store>
  void Take(std::string_view name, const char* expected, Check check, Store store) {
    const Frame frame = Child(name);
    if (!frame.value) return;
    if (check(*frame.value))
      store(*frame.value);
    else
      Expected(frame.where, expected);
  }

  void Expected(const Json::json_pointer& where, const char* what) {
    problems_.push_back(where.to_string() + ": expected " + what);
  }

  std::vector<Frame> stack_;
  std::vector<std::string>& problems_;
};

class Writer final : public PlainValues {
 public:
  using PlainValues::Visit;
  explicit Writer(Json& root) { stack_.push_back(&root); }

  void Visit(std::string_view name, bool& value) override { Put(name, value); }
  void Visit(std::string_view name, int& value) override { Put(name, value); }
  void Visit(std::string_view name, float& value) override { Put(name, value); }
  void Visit(std::string_view name, std::string& value) override { Put(name, value); }

  size_t BeginList(std::string_view name, size_t size) override {
    stack_.push_back(&Put(name, Json::array()));
    return size;
  }
  void EndList() override { stack_.pop_back(); }
  void BeginRecord(std::string_view name) override { stack_.push_back(&Put(name, Json::object())); }
  void EndRecord() override { stack_.pop_back(); }

 private:
  // The returned reference holds while the child is open, because nothing joins its parent until
  // the matching End call pops it. A later push_back may move finished elements, but by then the
  // stack has no pointer to them.
  Json& Put(std::string_view name, Json value) {
    Json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      return top.back();
    }
    return top[std::string(name)] = std::move(value);
  }

  std::vector<Json*> stack_;
};

}  // namespace

void Read(const nlohmann::json& document, const std::function<void(engine::FieldVisitor&)>& reflect,
          std::vector<std::string>& problems) {
  Reader reader(document, problems);
  reflect(reader);
}

nlohmann::json Write(const std::function<void(engine::FieldVisitor&)>& reflect) {
  Json root = Json::object();
  Writer writer(root);
  reflect(writer);
  return root;
}

}  // namespace JsonRecord
