#pragma once
// A kitten saying good-bye on the save model: its row leaves the player (use flag "given away")
// and one diamond comes in, both in one transaction, so a crash between them loses neither and a
// repeated call gives nothing.
#include "house/CatMixing.h"

class SaveData;

namespace house {

inline constexpr int GoodByeDiamonds = 1;

enum class GoodBye {
  Done,
  Awaiting,   // the row still waits for the server's confirmation of the grant
  NotKitten,  // adults stay
  Mixing,     // a mixing kitten cannot be (kittens do not mix, but the row says so)
  Gone,       // no such row, or it has already left
  Failed,     // the save refused it; nothing changed
};

class CatGoodBye {
 public:
  // What a good-bye of this cat would do now, without doing it.
  static GoodBye Check(const SaveData& save, MixParent cat);
  // The row moves from its current flag to given away (a conditional write, so a row that
  // changed meanwhile is left alone), the diamond is added and the record saved; then the cat
  // rows are reloaded and the good-bye is reported to the server.
  static GoodBye Send(SaveData& save, MixParent cat);
};

}  // namespace house
