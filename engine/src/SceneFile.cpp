/*
 * Builds objects and components from a scene document and takes them back if the document has
 * errors. Build first creates the object tree with MakeObject, which notes each component and its
 * fields as a Made. It then reflects those components twice through ReadVisitor, first for plain
 * values and resources, then for references, which may point at objects later in the document.
 * Errors are reported on the values and add up in the ContentReader, whose Finish decides whether
 * the new objects stay.
 */
#include "engine/SceneFile.h"

#include <climits>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/ContentReader.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Palette.h"

namespace engine {

namespace {

// Resolves "A/B/C" by matching "A" against the document's top-level objects and handing "B/C" to
// Transform::Find. If a root named "A" lacks the rest of the path, the search goes on with the
// next root of that name.
Object* FindByPath(const std::vector<Object*>& roots, const std::string& path) {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Object* root : roots)
    if (root->name() == head) {
      if (slash == std::string::npos) return root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

// Reads the field values of one component from its "fields" object. The first pass reads
// values and finds keys the component does not reflect; references wait for a second pass
// (given the document's roots), once every object of the document exists.
class ReadVisitor final : public FieldVisitor {
 public:
  // A null roots means the first pass, a list of roots the second; the methods test roots_ to tell
  // them apart.
  ReadVisitor(const ContentValue& fields, const std::vector<Object*>* roots) : roots_(roots) {
    stack_.emplace_back(fields);
  }

  void Visit(std::string_view name, bool& v) override { Value(name, v); }
  void Visit(std::string_view name, int& v) override { Value(name, v); }
  void Visit(std::string_view name, float& v) override { Value(name, v); }
  void Visit(std::string_view name, std::string& v) override { Value(name, v); }
  void Visit(std::string_view name, Vector2& v) override { Value(name, v); }
  void Visit(std::string_view name, Vector3& v) override { Value(name, v); }
  void Visit(std::string_view name, Vector4& v) override { Value(name, v); }
  // The document holds Euler angles, not quaternion components; without a value the rotation stays
  // as it was.
  void Visit(std::string_view name, Quaternion& q) override {
    Vector3 euler(0.0f);
    if (Value(name, euler)) q = math::Euler(euler);
  }
  // Get runs in the first pass too, although Target then returns null: it records the name as
  // seen, so CheckKeys does not report a reference field as unknown.
  void Visit(std::string_view name, Ref<Object>& r) override {
    if (Object* o = Target(Get(name))) r = o;
  }
  void Visit(std::string_view name, Ref<Transform>& r) override {
    if (Object* o = Target(Get(name))) r = &o->transform();
  }
  void Visit(std::string_view name, ComponentRefAccess& r) override {
    const ContentValue j = Get(name);
    if (Object* o = Target(j)) {
      if (Component* c = r.findOn(*o))
        r.set(c);
      else
        j.Error("the object at \"" + j.Text() + "\" has no component of the field's type");
    }
  }
  // Resources need no other object, so they load in the first pass. Both null and "" reach load as
  // an empty path, and a false result for that is not reported.
  void Visit(std::string_view name, ResourceAccess& r) override {
    const ContentValue j = Get(name);
    if (roots_ || !j.present()) return;
    const std::string path = j.null() ? "" : j.Text();
    if (!r.load(path) && !path.empty()) j.Error("cannot load \"" + path + "\"");
  }
  // Returns how many elements the component should visit: a document array of 3 gives 3 whatever
  // the current size, while an absent or malformed list keeps the current size. The frame is
  // pushed before any return because EndList always pops one.
  size_t BeginList(std::string_view name, size_t size) override {
    const ContentValue j = Get(name);
    stack_.emplace_back(j, true);
    if (!j.present()) return size;
    const size_t n = j.List().size();  // an error when it is no list
    return j.json()->is_array() ? n : size;
  }
  void EndList() override { stack_.pop_back(); }
  void BeginRecord(std::string_view name) override { stack_.emplace_back(Get(name)); }
  void EndRecord() override {
    CheckKeys();
    stack_.pop_back();
  }
  // The complaint goes to the value fetched last, which is the one the component has just
  // rejected.
  void Invalid(std::string_view, const std::vector<std::string_view>& names) override {
    if (last_) last_->Error("expected " + ContentValue::OneOfNames(names));
  }

  // A key the component (or a record) does not reflect is a mistake of the document.
  void CheckKeys() {
    // Checking in the first pass alone keeps an unknown key from being reported twice.
    if (roots_) return;
    const Frame& top = stack_.back();
    top.value.OptionalObject(std::vector<std::string_view>(top.seen.begin(), top.seen.end()));
  }

 private:
  struct Frame {
    explicit Frame(ContentValue v, bool isList = false) : value(std::move(v)), list(isList) {}
    ContentValue value;
    bool list = false;
    size_t next = 0;  // of a list: the next element
    std::vector<std::string> seen;  // field names visited (a visitor's names live only for the call)
  };

  // The value of a named field, or of the next list element.
  ContentValue Get(std::string_view name) {
    Frame& top = stack_.back();
    if (top.list) {
      last_ = top.value[top.next++];
    } else {
      top.seen.emplace_back(name);
      last_ = top.value[name];
    }
    return *last_;
  }
  // Values are read in the first pass only; true when one was read.
  template <class T>
  bool Value(std::string_view name, T& v) {
    // Get comes before the early return so that list positions advance in both passes alike. The
    // readers below receive the current v as their fallback.
    const ContentValue j = Get(name);
    if (roots_ || !j.present()) return false;
    if constexpr (std::is_same_v<T, bool>)
      v = j.Flag(v);
    else if constexpr (std::is_same_v<T, int>)
      v = j.Whole(INT_MIN, INT_MAX, v);
    else if constexpr (std::is_same_v<T, float>)
      v = j.Float(v);
    else if constexpr (std::is_same_v<T, std::string>)
      v = j.Text(v);
    else if constexpr (std::is_same_v<T, Vector4>)
      v = j.json()->is_string() ? NamedColour(j, v) : j.Numbers(v);
    else
      v = j.Numbers(v);
    return true;
  }
  // A colour given by its palette name or in hex (see Palette).
  static Vector4 NamedColour(const ContentValue& j, const Vector4& fallback) {
    if (const std::optional<Color> c = Palette::Parse(j.Text())) return *c;
    j.Error("expected [r, g, b, a], \"#RRGGBB\" or a colour of the palette (content/ui/Palette.json)");
    return fallback;
  }
  // Null stands for "leave the reference alone": in the first pass, for an absent or null value,
  // for an empty path, and after an error for a path that leads nowhere.
  Object* Target(const ContentValue& j) {
    if (!roots_ || !j.present() || j.null()) return nullptr;
    const std::string path = j.Text();
    Object* o = path.empty() ? nullptr : FindByPath(*roots_, path);
    if (!o && !path.empty()) j.Error("no object at \"" + path + "\"");
    return o;
  }

  const std::vector<Object*>* roots_;
  std::vector<Frame> stack_;
  std::optional<ContentValue> last_;
};

// A component waiting for its fields. The object owns the component, so this pointer holds only
// while the object lives.
struct Made {
  Component* component;
  ContentValue fields;
};

// Creates one object and, by recursion, its children, appending their components to made with a
// parent's ahead of its children's. Missing keys fall back to defaults, and a bad component or
// child is skipped while the rest continues, so one load can report several mistakes.
Object* MakeObject(const ContentValue& j, Transform* parent, std::vector<Made>& made) {
  if (!j.Object({"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}))
    return nullptr;
  Object& obj = Object::Create(j["name"].Text(std::string("GameObject")), parent);
  obj.setTag(j["tag"].Text(obj.tag()));
  obj.setLayer(j["layer"].Whole(0, 31, obj.layer()));
  obj.transform().setLocalPosition(j["position"].Numbers(Vector3(0.0f)));
  obj.transform().setLocalEulerAngles(j["rotation"].Numbers(Vector3(0.0f)));
  obj.transform().setLocalScale(j["scale"].Numbers(Vector3(1.0f)));
  for (const ContentValue& c : j["components"].OptionalList()) {
    if (!c.Object({"type", "enabled", "fields"})) continue;
    const ContentValue type = c["type"];
    std::unique_ptr<Component> component = ComponentRegistry::Create(type.Text());
    if (!component) {
      if (type.json() && type.json()->is_string()) type.Error("unknown component type \"" + type.Text() + "\"");
      continue;
    }
    // Set before AddComponent, so the component already has its enabled state when it joins the
    // object.
    component->setEnabled(c["enabled"].Flag(true));
    made.push_back({&obj.AddComponent(std::move(component)), c["fields"]});
  }
  for (const ContentValue& child : j["children"].OptionalList()) MakeObject(child, &obj.transform(), made);
  // Comes last, once the components and children are in place.
  obj.SetActive(j["active"].Flag(true));
  return &obj;
}

bool Build(ContentReader& file, Transform* parent) {
  const ContentValue doc = file.root();
  doc.Object({"objects"});
  const std::vector<ContentValue> objects = doc["objects"].List();
  // Leaves before BeginBuild, so a document without a usable object list creates nothing and needs
  // no EndBuild.
  if (file.failed()) return file.Finish();
  World& world = World::Current();
  world.BeginBuild();
  std::vector<Made> made;
  // Only the document's own top-level objects, even when parent is given: reference paths start at
  // these, not at the parent or elsewhere in the world.
  std::vector<Object*> roots;
  for (const ContentValue& j : objects)
    if (Object* o = MakeObject(j, parent, made)) roots.push_back(o);
  // This loop must finish for all components before the next one starts: setting list sizes and
  // values comes first, then references are put into the fields.
  for (const Made& m : made) {
    if (!m.fields.present()) continue;
    ReadVisitor read(m.fields, nullptr);
    m.component->Reflect(read);
    read.CheckKeys();
  }
  for (const Made& m : made) {
    if (!m.fields.present()) continue;
    ReadVisitor resolve(m.fields, &roots);
    m.component->Reflect(resolve);
  }
  // Asked after both passes, so a reference that cannot be resolved also fails the load. The
  // objects are then discarded while the build is still open, before EndBuild.
  const bool good = file.Finish();
  if (!good)
    for (Object* root : roots) world.Discard(*root);
  world.EndBuild();
  return good;
}

}  // namespace

bool SceneFile::LoadFromString(const std::string& text, const std::string& sourceName, Transform* parent) {
  ContentReader file(text, sourceName);
  return Build(file, parent);
}

bool SceneFile::Load(const std::string& path, Transform* parent) {
  ContentReader file = ContentReader::Open(path);
  return Build(file, parent);
}

}  // namespace engine
