#pragma once
// The player's diamonds. Read anywhere as an int; changed only by the shop core (a spend and the
// central grant, BuyDiamondWindow and BuyDiamondButton, with shopcore::SpendBook inside a spend)
// and by the save model putting back what was stored. Any other change, a reference bound to the
// count included, does not compile, so no reward or price can reach the purse past the one
// grant and the one spend.
#include <algorithm>
#include <climits>
#include <cstdint>

class SaveData;
class BuyDiamondWindow;
class BuyDiamondButton;
struct SaveDataRecord;
struct DiamondCountForTests;  // the tests' own door (tests/support); nothing under src/ has it
namespace shopcore {
struct SpendBook;
}
namespace RecordRows {
bool ApplyIntRow(SaveDataRecord& data, int id, int value);
}

class DiamondCount {
 public:
  constexpr DiamondCount() = default;
  constexpr operator int() const { return value_; }
  constexpr int value() const { return value_; }

 private:
  friend class SaveData;
  friend class BuyDiamondWindow;
  friend class BuyDiamondButton;
  friend struct shopcore::SpendBook;
  friend bool RecordRows::ApplyIntRow(SaveDataRecord& data, int id, int value);
  friend struct DiamondCountForTests;

  constexpr explicit DiamondCount(int value) : value_(value) {}
  // Raised or lowered in 64 bits, then held to the range of the stored int.
  int Add(int amount) {
    int64_t sum = static_cast<int64_t>(value_) + amount;
    value_ = static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX));
    return value_;
  }
  void Set(int value) { value_ = value; }

  int value_ = 0;
};
