#pragma once
// The cat house's totals over the owned cats (CatManager::StrokeNum / EatNum / LoveMaxNum and
// CatManager::CheckLoveMax). The player data works them out when it loads the cats and the map
// reads them; they live here, in one place, until the house owns them: then this file forwards
// to the house's members or goes.
#include "engine/ResetForTests.h"

struct HouseTotals {
  static constexpr int EatLoveNum = 500;
  static constexpr int StrokeLoveNum = 10000;
  static inline int StrokeNum = -1;
  static inline int EatNum = -1;
  static inline int LoveMaxNum = 0;
  static bool CheckLoveMax(int strokeNum, int eatNum) {
    return eatNum >= EatLoveNum && strokeNum >= StrokeLoveNum;
  }
};

inline engine::ResetForTests resetHouseTotals{[] {
  HouseTotals::StrokeNum = -1;
  HouseTotals::EatNum = -1;
  HouseTotals::LoveMaxNum = 0;
}};
