#pragma once
// One cat's motion table: per motion the frame time, the duration, whether a random share is
// added, looping, the motion that follows and the picture suffixes of its frames. Every cat owns
// its own table, which other screens may change row by row for that cat.
#include <functional>
#include <string>
#include <vector>

enum class CatMotionType : int {
  Stroke = 0,
  Eat = 1,
  WakeUp = 2,
  Tail = 3,
  UnderJump = 4,
  TopJump = 5,
  Back = 6,
  Down = 7,
  Angry = 8,
  Drink = 9,  // shown at the scratching board
  TouchWalk = 10,
  TouchRun = 11,
  Slider = 12,
  Swing = 13,
  Catch = 14,
  None = 15,  // standing
  Look = 16,
  Walk = 17,
  Run = 18,
  Sleep = 19,
  Licking = 20,
  Max = 21,
  RandomType = 22,
};

struct CatMotionRow {
  std::string motionName;
  float changeTime = 1;
  float motionTime = 1;
  bool motionTimeRandom = false;
  bool loop = false;
  CatMotionType nextMotionType = CatMotionType::None;
  std::vector<std::string> spriteNameList;
  // The motion's per-frame action, set when it starts; none: no timing, it lasts until
  // something else changes the motion.
  std::function<void()> MoveAction;

  // The table every cat starts with, one row per motion 0..20.
  static std::vector<CatMotionRow> DefaultTable();
};
