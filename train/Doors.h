#pragma once
#include <engine/Object.h>
#include <engine/Reflect.h>
#include <engine/Ref.h>

// The four door leaves of one compartment: left front, left back, right front, right back.
struct Doors {
  engine::Ref<engine::Object> _DoorLF, _DoorLB, _DoorRF, _DoorRB;
  ENGINE_RECORD(("_DoorLF", _DoorLF), ("_DoorLB", _DoorLB), ("_DoorRF", _DoorRF), ("_DoorRB", _DoorRB))
};
