#pragma once

// The game's own page in the platform's store.
class StorePage {
 public:
  static void Open();
};
