#pragma once
#include <engine/Reflect.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reflected records (ENGINE_RECORD) to and from JSON documents. Reading is forgiving: members
// are read by name, members the record does not have are ignored and missing members keep
// their value; a member of the wrong kind keeps its value too and is reported in `problems`
// as "/json/pointer: expected ...".
namespace JsonRecord {

void Read(const nlohmann::json& document, const std::function<void(engine::FieldVisitor&)>& reflect,
          std::vector<std::string>& problems);
nlohmann::json Write(const std::function<void(engine::FieldVisitor&)>& reflect);

template <class T>
std::vector<std::string> Read(const nlohmann::json& document, T& record) {
  std::vector<std::string> problems;
  Read(
      document, [&record](engine::FieldVisitor& v) { record.Reflect(v); }, problems);
  return problems;
}

template <class T>
nlohmann::json Write(T& record) {
  return Write([&record](engine::FieldVisitor& v) { record.Reflect(v); });
}

}  // namespace JsonRecord
