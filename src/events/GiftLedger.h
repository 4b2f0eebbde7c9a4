#pragma once
// The gift box's own record of the presents this device asked the server for, kept in the
// player's database so that every present received is granted exactly once, also across a
// crash. A present is written down as asked before its request goes out; when the server hands
// it over, the grant and the note that it was granted are saved in one transaction. A present
// still only asked at the next start (the process died between the server's answer and the
// save), or answered by a reply that is neither a clear hand-over nor a clear refusal, is
// settled against the server's history: granted when the server has handed it over, forgotten
// when it has not. What is granted is what the confirming answer says was handed over.
#include <functional>
#include <vector>

#include "engine/ResetForTests.h"

struct GiftReward {
  int presentId = 0, presentType = 0, elementId = 0, elementVolume = 0;
};

class GiftLedger {
 public:
  // False without the player's database.
  static bool Asked(const GiftReward& reward);
  // Grants a present the server handed over (its kind and amount as the server's answer gives
  // them) and notes it, in one transaction; false when it was granted already, was not asked
  // for, or could not be saved (then nothing changes).
  static bool Grant(const GiftReward& handedOver);
  // The server refused it: nothing to grant.
  static void Forget(int presentId);
  static std::vector<GiftReward> Pending();
  static bool Granted(int presentId);

  // Between the grant and its commit (tests stop there as a kill would): false abandons it.
  static inline std::function<bool()> beforeCommit;
};

inline engine::ResetForTests resetGiftLedger([] { GiftLedger::beforeCommit = nullptr; });
