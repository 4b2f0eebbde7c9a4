#pragma once
// The tests' door to the purse: a test sets the diamonds it starts from. Nothing under src/ has
// this door (data/DiamondCount.h); the game changes diamonds only through the shop core.
#include "data/DiamondCount.h"

struct DiamondCountForTests {
  static void Set(DiamondCount& count, int value) { count.Set(value); }
  static void Add(DiamondCount& count, int amount) { count.Add(amount); }
  // For a test that reads stored rows back the way the load does.
  static StoredRows Rows() { return StoredRows(); }
};
