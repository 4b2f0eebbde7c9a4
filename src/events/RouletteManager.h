#pragma once
// What the login bonus hands the bonus roulette: whether today's spin is armed, today's sectors
// from the server and whether they are drawn all the same size. The roulette itself builds on
// these when it lands.
#include <string>
#include <vector>

#include "engine/ResetForTests.h"

class RouletteManager {
 public:
  // One sector of the day's roulette as the server sends it.
  struct RouletteList {
    int id = 0;
    int r_id = 0;
    std::string name;
    int weight = 0;
    int e_cat = 0;
    int e_id = 0;
    int e_vol = 0;
    template <class V>
    void Fields(V& v) {
      v("id", id), v("r_id", r_id), v("name", name), v("weight", weight);
      v("e_cat", e_cat), v("e_id", e_id), v("e_vol", e_vol);
    }
  };

  static inline bool RouletteBonusFlag = false;
  static inline std::vector<RouletteList> roulette_list;
  static inline bool DispPercentageEqualFlag = false;
  static void ResetState() {
    RouletteBonusFlag = false;
    roulette_list.clear();
    DispPercentageEqualFlag = false;
  }
};

inline engine::ResetForTests resetRouletteManager{RouletteManager::ResetState};
