#pragma once
#include "services/ServiceEnums.h"

struct BaseData;

// What the level run asks of the services layer: calls by request, and the remote
// configuration once there is one.
class RunServices {
 public:
  static void Call(eBUTTON_CALL_STATE request, eADS_STATE ads = eADS_STATE::None);
  static const BaseData* Configuration();
};
