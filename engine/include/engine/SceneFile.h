#pragma once
#include <string>

namespace engine {

class Object;
class Transform;

// Scenes as data: a JSON document of objects (name, tag, layer, active flag, transform,
// components with field values, children). Component types come from the ComponentRegistry.
// References name objects by path from the scene root ("HUD/Accelerometer"); a component
// reference takes the first component of the field's type on that object.
//
//   {"objects": [{"name": "HUD", "tag": "Untagged", "layer": 5, "active": true,
//                 "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                 "components": [{"type": "Canvas", "enabled": true, "fields": {"sortingOrder": 1}}],
//                 "children": [ ... ]}]}
//
// Vectors and colours are arrays, rotations are Euler angles in degrees, enumerations are
// integers, resources are paths below the content folder. The document is read by a
// ContentReader: an object key other than those above, a field the component does not
// reflect, a value of the wrong kind, an unknown component type, a reference to no object or
// a resource that cannot be loaded is a mistake, and a document with any mistake is refused.
class SceneFile {
 public:
  // Creates the document's objects in the current world (under parent when given). False,
  // with nothing created, when the document is refused.
  static bool Load(const std::string& path, Transform* parent = nullptr);
  static bool LoadFromString(const std::string& json, const std::string& sourceName, Transform* parent = nullptr);
};

}  // namespace engine
