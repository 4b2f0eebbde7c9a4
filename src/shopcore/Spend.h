#pragma once
// The one way diamonds are spent. A spend checks, takes the price, grants what it buys, lets the
// buyer use it at once, saves and commits in one transaction of the user database, and logs the
// purchase under its category only once it is stored: a refusal or a failure anywhere on the way
// leaves the player record and the database as they were, so diamonds are never lost and nothing
// is ever given free.
#include <functional>
#include <vector>

#include "shopcore/ShopVocabulary.h"

class SaveData;

namespace shopcore {

enum class SpendResult {
  Spent,       // paid, granted and stored
  Short,       // not enough diamonds: nothing changed
  NotForSale,  // the row cannot be granted now (or there is no player record): nothing changed
  Failed,      // the change could not be stored: nothing changed
};

// What the buyer does with the purchase inside the same transaction (a reflection bought and
// taken at once). Answering false refuses the whole spend.
using SpendUse = std::function<bool(SaveData&)>;

// Buys catalogue row `row` at its catalogue price.
SpendResult Spend(ShopItemType row, const SpendUse& use = {});

// Several rows bought together (the ready window's ticked items): all of them or none.
SpendResult Spend(const std::vector<ShopItemType>& rows, const SpendUse& use = {});

// Diamonds paid for what is not a plain catalogue grant (a stage unlocked for its fixed price, an
// event's continue ticket): `grant` puts it into the record; the log names `category`.
SpendResult SpendDiamonds(ShopCategory category, int price, const SpendUse& grant);

}  // namespace shopcore
