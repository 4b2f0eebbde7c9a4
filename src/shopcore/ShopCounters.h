#pragma once
// The player-record counters that rewards and purchases raise, by category, and the one way
// they are raised: in 64 bits, then held to the range of the stored int.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/SaveDataRecord.h"
#include "shopcore/ShopVocabulary.h"

struct ShopCounters {
  using Member = int SaveDataRecord::*;

  // The counter a category adds to; null for the categories that are not plain counters.
  static Member Field(ShopCategory category) {
    switch (category) {
      case ShopCategory::ContinueTicket:
        return &SaveDataRecord::continuePoint;
      case ShopCategory::LifeUp:
        return &SaveDataRecord::chancePoint;
      case ShopCategory::StarBubble:
        return &SaveDataRecord::starBubblePoint;
      case ShopCategory::Reflection:
        return &SaveDataRecord::reflectionPoint;
      case ShopCategory::BombBubble:
        return &SaveDataRecord::bombBubblePoint;
      case ShopCategory::AllColorBubble:
        return &SaveDataRecord::allColorBubblePoint;
      case ShopCategory::SameColorBubble:
        return &SaveDataRecord::sameColorBubblePoint;
      default:  // diamonds too: they are no plain counter (data/DiamondCount.h)
        return nullptr;
    }
  }

  static int Add(int& counter, int amount) {
    int64_t sum = static_cast<int64_t>(counter) + amount;
    counter = static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX));
    return counter;
  }
};
