#pragma once
#include "services/config/BaseData.h"
#include "services/config/CommonData.h"

// The sample configuration documents that a developer starts the maker's server's copies from.
class SampleDocuments {
 public:
  static CommonData Common();
  static BaseData Base();
};
