// Seeds: fuzz/seeds/game_data
// The services' data record, "/GameData.dat", and the saved game in the cloud folder (the same
// text): a record read back is written and read again unchanged.
#include "Fuzz.h"
#include "services/config/GameDataHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  const auto record = GameDataHandler::Parse(fuzz::Text(data, size), problem);
  fuzz::Require(record.has_value() == problem.empty());
  if (record) fuzz::Require(GameDataHandler::Parse(GameDataHandler::ToText(*record), problem) == record);
  return 0;
}
