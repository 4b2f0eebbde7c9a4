#pragma once
// The player's diamonds. Read anywhere as an int; changed only by the shop core (a spend and the
// central grant, BuyDiamondWindow and BuyDiamondButton, with shopcore::SpendBook inside a spend)
// and by the save model putting back what was stored (its load, and a whole record put back by a
// rollback). Any other change, a reference bound to the count or a count assigned from another
// record included, does not compile, so no reward or price can reach the purse past the one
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
class StoredRows;
namespace RecordRows {
bool ApplyIntRow(SaveDataRecord& data, int id, int value, const StoredRows& from);
}

// What putting the stored rows back into a record takes: only the save model's load (and the
// tests' door) can make one, so the row setter is no way around the count's own doors.
class StoredRows {
 private:
  friend class SaveData;
  friend struct DiamondCountForTests;
  constexpr StoredRows() = default;
};

class DiamondCount {
 public:
  constexpr DiamondCount() = default;
  constexpr DiamondCount(const DiamondCount&) = default;
  constexpr operator int() const { return value_; }
  constexpr int value() const { return value_; }

 private:
  friend class SaveData;
  friend class BuyDiamondWindow;
  friend class BuyDiamondButton;
  friend struct shopcore::SpendBook;
  friend bool RecordRows::ApplyIntRow(SaveDataRecord& data, int id, int value,
                                      const StoredRows& from);
  friend struct DiamondCountForTests;
  // A whole record is copied or put back as one (a load, a rollback); a count alone is not.
  friend struct SaveDataRecord;

  DiamondCount& operator=(const DiamondCount&) = default;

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
