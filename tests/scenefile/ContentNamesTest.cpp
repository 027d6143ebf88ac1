// Every name the content and the code pass as text resolves: the component types, field keys and
// press-binding operations of every scene document, the scene of every level file (the level
// reader checks the level's other names), and the operations the code schedules by name
// (Invoke, CancelInvoke, IsInvoking). A misspelt name would otherwise fail only when that
// screen, level or delayed call is reached.
#include <cxxabi.h>
#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/platform/ComponentTesting.h>
#include <engine/SceneFile.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/ui/EventTrigger.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/SourceLines.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = RAILRUN_CONTENT_DIR;

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The keys a component reflects, nested as its records and lists of records are.
struct KeyTree {
  std::map<std::string, KeyTree, std::less<>> keys;
};

class KeyCollector final : public engine::FieldVisitor {
 public:
  explicit KeyCollector(KeyTree& root) { stack_.push_back(&root); }
  void Visit(std::string_view n, bool&) override { Note(n); }
  void Visit(std::string_view n, int&) override { Note(n); }
  void Visit(std::string_view n, float&) override { Note(n); }
  void Visit(std::string_view n, std::string&) override { Note(n); }
  void Visit(std::string_view n, engine::Vector2&) override { Note(n); }
  void Visit(std::string_view n, engine::Vector3&) override { Note(n); }
  void Visit(std::string_view n, engine::Vector4&) override { Note(n); }
  void Visit(std::string_view n, engine::Quaternion&) override { Note(n); }
  void Visit(std::string_view n, engine::Ref<engine::Object>&) override { Note(n); }
  void Visit(std::string_view n, engine::Ref<engine::Transform>&) override { Note(n); }
  void Visit(std::string_view n, engine::ComponentRefAccess&) override { Note(n); }
  void Visit(std::string_view n, engine::ResourceAccess&) override { Note(n); }
  // One element stands for all: records in a list share their keys.
  size_t BeginList(std::string_view n, size_t) override {
    stack_.push_back(&Note(n));
    return 1;
  }
  void EndList() override { stack_.pop_back(); }
  void BeginRecord(std::string_view n) override { stack_.push_back(&Note(n)); }
  void EndRecord() override { stack_.pop_back(); }

 private:
  // List elements are unnamed: they add to the list's own tree.
  KeyTree& Note(std::string_view name) {
    return name.empty() ? *stack_.back() : stack_.back()->keys[std::string(name)];
  }
  std::vector<KeyTree*> stack_;
};

// "file: object path: what" lines, one per name that does not resolve.
class Problems {
 public:
  void Add(const std::string& line) { lines_.push_back(line); }
  bool empty() const { return lines_.empty(); }
  std::string text() const {
    std::ostringstream out;
    for (const auto& l : lines_) out << l << "\n";
    return out.str();
  }

 private:
  std::vector<std::string> lines_;
};

void CheckKeys(const Json& fields, const KeyTree& known, const std::string& where, const std::string& at,
               Problems& problems) {
  if (fields.is_array()) {
    for (size_t i = 0; i < fields.size(); ++i)
      CheckKeys(fields[i], known, where, at + "[" + std::to_string(i) + "]", problems);
    return;
  }
  if (!fields.is_object()) return;
  for (const auto& [key, value] : fields.items()) {
    const auto it = known.keys.find(key);
    if (it == known.keys.end())
      problems.Add(where + ": no field \"" + at + key + "\"");
    else
      CheckKeys(value, it->second, where, at + key + ".", problems);
  }
}

// Component types and field keys, object by object, named by their path in the document.
void CheckDocument(const std::string& file, const Json& object, const std::string& parentPath, Problems& problems) {
  const std::string path = parentPath + object.value("name", std::string("GameObject"));
  for (const Json& c : object.value("components", Json::array())) {
    const std::string type = c.value("type", std::string());
    std::unique_ptr<engine::Component> made = engine::ComponentRegistry::Create(type);
    const std::string where = file + ": object " + path + ": " + type;
    if (!made) {
      problems.Add(file + ": object " + path + ": unknown component type \"" + type + "\"");
      continue;
    }
    KeyTree known;
    KeyCollector collect(known);
    made->Reflect(collect);
    if (c.contains("fields")) CheckKeys(c["fields"], known, where, "", problems);
  }
  for (const Json& child : object.value("children", Json::array())) CheckDocument(file, child, path + "/", problems);
}

std::string PathOf(const engine::Object& obj) {
  const engine::Transform* parent = obj.transform().parent();
  return parent && parent->parent() ? PathOf(parent->gameObject()) + "/" + obj.name() : obj.name();
}

// The operations press bindings name, on the components the bindings name, once loaded.
void CheckBindings(const std::string& file, engine::Object& holder, Problems& problems) {
  for (engine::EventTrigger* trigger : holder.GetComponentsInChildren<engine::EventTrigger>(true))
    for (const engine::EventTrigger::Entry& e : trigger->triggers) {
      engine::Object* target = e.target ? e.target.get() : &trigger->gameObject();
      bool typeFound = false, known = false;
      for (const auto& c : target->components()) {
        if (!e.component.empty() && c->typeName() != e.component) continue;
        typeFound = true;
        known = known || engine::ComponentTesting::HasMethod(*c, e.method);
      }
      const std::string where = file + ": object " + PathOf(trigger->gameObject()) + ": press binding ";
      if (!typeFound)
        problems.Add(where + "names component \"" + e.component + "\", which " + PathOf(*target) + " lacks");
      else if (!known)
        problems.Add(where + "calls \"" + e.method + "\", which no " +
                     (e.component.empty() ? std::string("component") : e.component) + " on " + PathOf(*target) +
                     " has");
    }
}

class ContentNamesTest : public testing_support::WorldTest {
 protected:
  ContentNamesTest() { engine::ApplicationSetup::setContentPath(kContent.string()); }
};

class SceneDocumentNames : public ContentNamesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SceneDocumentNames, ResolveToTypesFieldsAndOperations) {
  const std::string file = "scenes/" + GetParam() + ".json";
  std::ifstream in(kContent / file);
  const Json doc = Json::parse(in);
  Problems problems;
  for (const Json& object : doc.at("objects")) CheckDocument(file, object, "", problems);

  // Read as the game reads it, under an inactive holder so that nothing wakes.
  engine::Object& holder = engine::Object::Create("Holder");
  holder.SetActive(false);
  testing_support::LogCapture log;
  if (engine::SceneFile::Load((kContent / file).string(), &holder.transform()))
    CheckBindings(file, holder, problems);
  else
    for (const std::string& line : log.lines()) problems.Add(line);
  EXPECT_TRUE(problems.empty()) << problems.text();
}

INSTANTIATE_TEST_SUITE_P(Content, SceneDocumentNames, ::testing::ValuesIn(FilesIn(kContent / "scenes")),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// The level reader knows the theme scenes by name; each must also have its document.
TEST_F(ContentNamesTest, EveryLevelNamesASceneThatHasADocument) {
  const std::vector<std::string> levels = FilesIn(kContent / "levels");
  ASSERT_FALSE(levels.empty());
  for (const std::string& name : levels) {
    const std::string file = "levels/" + name + ".json";
    std::ifstream in(kContent / file);
    const std::string scene = Json::parse(in).value("scene", std::string());
    EXPECT_TRUE(fs::exists(kContent / "scenes" / (scene + ".json")))
        << file << ": scene \"" << scene << "\" has no document";
  }
}

// The class name of a component, without namespaces.
std::string ClassOf(const engine::Component& c) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                              std::free);
  const std::string full = status == 0 ? name.get() : typeid(c).name();
  const size_t colons = full.rfind("::");
  return colons == std::string::npos ? full : full.substr(colons + 2);
}

TEST_F(ContentNamesTest, EveryOperationTheCodeSchedulesByNameExists) {
  // Every registered type, by its class name.
  std::map<std::string, std::unique_ptr<engine::Component>> byClass;
  for (std::string_view type : engine::ComponentRegistry::Names()) {
    std::unique_ptr<engine::Component> c = engine::ComponentRegistry::Create(type);
    const std::string cls = ClassOf(*c);
    byClass.emplace(cls, std::move(c));
  }
  // A call on the component itself names an operation of the file's class; one through a
  // pointer names an operation of some component.
  const std::regex call(R"((->)?\b(Invoke|CancelInvoke|IsInvoking)\("([^"]*)\")");
  Problems problems;
  int calls = 0;
  const fs::path root = kContent.parent_path();
  for (std::string_view folder : testing_support::GameFolders()) {
    testing_support::ForEachSourceLine(root / folder, [&](const fs::path& path, int number, const std::string& line) {
      const std::string cls = path.stem().string();
      const auto own = byClass.find(cls);
      for (std::sregex_iterator m(line.begin(), line.end(), call), end; m != end; ++m) {
        const size_t at = static_cast<size_t>(m->position(0));
        if (!(*m)[1].matched && at > 0 && line[at - 1] == '.') continue;  // an event's Invoke
        const std::string method = (*m)[3];
        ++calls;
        const bool onSelf = !(*m)[1].matched && own != byClass.end();
        bool known = false;
        if (onSelf)
          known = engine::ComponentTesting::HasMethod(*own->second, method);
        else
          for (const auto& [name, c] : byClass) known = known || engine::ComponentTesting::HasMethod(*c, method);
        if (!known)
          problems.Add(fs::relative(path, root).string() + ":" + std::to_string(number) + ": " + std::string((*m)[2]) +
                       "(\"" + method +
                       "\"): " + (onSelf ? cls + " has no such operation" : "no component has such an operation"));
      }
    });
  }
  EXPECT_GT(calls, 0) << "the game schedules operations by name";
  EXPECT_TRUE(problems.empty()) << problems.text();
}

}  // namespace
