#include "stagegen/WorldPlans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace stagegen {

namespace {

using bubble::WorldMode;

// When the normal world first shows each gimmick; that stage features it.
struct Introduction {
  int stage;
  char symbol;
};
constexpr std::array<Introduction, 25> kNormalIntroductions{{
    {10, 'w'},  {15, '*'},  {20, '+'},  {25, 'v'},  {35, '~'},  {40, '|'},  {45, 'f'},
    {50, 'y'},  {55, '?'},  {60, 'z'},  {65, '='},  {70, 'k'},  {75, 't'},  {80, '0'},
    {85, '%'},  {95, '&'},  {105, ';'}, {115, 'p'}, {125, '<'}, {130, '>'}, {140, 'u'},
    {150, 's'}, {160, '!'}, {170, 'q'}, {180, 'r'},
}};

constexpr std::string_view kAllFeatures = "w*+v~|fy?z=kt0%&;p<>us!qr";

// The first three event sets open with stages of their own.
// (Raw strings: the question marks would otherwise read as trigraphs.)
const FixedStage kEventOpeners[3] = {
    {11,
     R"(-2b23c31a1-??????????-4?4-----5?5???----???-111-----111???----???-222-----222???----???-)"
     R"(-----------------------------------------------------------------------------)"},
    {11,
     R"(-b---c---a-??--??--??--?---?---?-??--??--??------?-------******-----*******-------------)"
     R"(-----------------------------------------------------------------------------)"},
    {30,
     R"(-1--------4-5zzbbbzz4---5zzcczz4---2zhjhz4----*2-53-4*---*33355*-------42---------+-----)"
     R"(---bb33cc---eb23-44ca--e12----45ae1-------5a---------------------------------)"},
};

int EventIndex(const WorldSpec& w) {
  if (w.name.size() == 6 && w.name.rfind("event", 0) == 0) return w.name[5] - '0';
  return -1;
}

int Lerp(float d, int lo, int hi) {
  return lo + static_cast<int>(std::lround(d * static_cast<float>(hi - lo)));
}

// How many of a gimmick a stage holds: more as the stage gets harder, most on its own stage.
struct CountRange {
  std::string_view symbols;
  int lo, hi;
};
constexpr CountRange kCounts[] = {
    {"+fk", 2, 6}, {"*?", 3, 8}, {"yuz", 2, 4}, {";!", 1, 3}, {"~|=<>pqr", 1, 1}};

int CountOf(char symbol, float d, bool featured, engine::Random& random) {
  int lo = 1, hi = 2;
  for (const auto& c : kCounts) {
    if (c.symbols.find(symbol) != std::string_view::npos) lo = c.lo, hi = c.hi;
  }
  int n = Lerp(d, lo, hi) + random.Range(0, 2);
  if (featured) n = std::max(n, hi) + (hi > 2 ? 1 : 0);
  return std::clamp(n, 1, hi + 2);
}

// The gimmicks the normal world has shown by this stage, newest last.
std::string NormalPool(int stage) {
  std::string pool;
  for (const auto& i : kNormalIntroductions) {
    if (i.stage <= stage) pool += i.symbol;
  }
  return pool;
}

char NormalFeatured(int stage) {
  for (const auto& i : kNormalIntroductions) {
    if (i.stage == stage) return i.symbol;
  }
  return 0;
}

void AddFeature(Recipe& r, char symbol, bool featured, engine::Random& random) {
  for (const auto& f : r.features) {
    if (f.symbol == symbol) return;
  }
  r.features.push_back(
      {symbol, CountOf(symbol, r.difficulty, featured, random), DefaultZone(symbol)});
}

// Picks from the pool, the newest few twice as likely.
char Pick(const std::string& pool, engine::Random& random) {
  int n = static_cast<int>(pool.size());
  int recent = std::min(n, 4);
  int i = random.Range(0, n + recent);
  return i < n ? pool[static_cast<size_t>(i)] : pool[static_cast<size_t>(n - recent + (i - n))];
}

}  // namespace

std::vector<WorldSpec> AllWorlds() {
  return {
      {"normal", "stage", WorldMode::Normal, 200, 12, 60, 0x4e6f726d616cull, ""},
      {"difficult", "difficultStage", WorldMode::Difficult, 50, 15, 80, 0x446966666963ull, ""},
      {"event0", "event0", WorldMode::Event1, 50, 11, 78, 0x4576656e7430ull, "?!w+v"},
      {"event1", "event1", WorldMode::Event1, 50, 11, 80, 0x4576656e7431ull, "*+fk;w"},
      {"event2", "event2", WorldMode::Event1, 50, 20, 75, 0x4576656e7432ull, "zfk+*y"},
      {"event3", "event3", WorldMode::Event1, 50, 13, 84, 0x4576656e7433ull, "psqr<>"},
      {"event4", "event4", WorldMode::Event1, 50, 11, 83, 0x4576656e7434ull, "wv~|=yut0%&"},
  };
}

const WorldSpec* FindWorld(const std::string& name) {
  static const std::vector<WorldSpec> worlds = AllWorlds();
  for (const auto& w : worlds) {
    if (w.name == name) return &w;
  }
  return nullptr;
}

std::optional<FixedStage> FixedStageOf(const WorldSpec& world, int stage) {
  int e = EventIndex(world);
  if (stage == 1 && e >= 0 && e < 3) return kEventOpeners[e];
  return std::nullopt;
}

MovePin PinOf(const WorldSpec& world, int stage) {
  if (EventIndex(world) < 0) return MovePin::None;
  if (stage == 2) return MovePin::Fewest;
  if (stage == world.stages) return MovePin::Most;
  return MovePin::None;
}

float StageDifficulty(const WorldSpec& world, int stage) {
  float t = world.stages > 1 ? static_cast<float>(stage - 1) / static_cast<float>(world.stages - 1)
                             : 0.0f;
  float d;
  switch (world.mode) {
    case WorldMode::Normal:
      d = 0.02f + 0.88f * t;
      if (stage % 10 == 0) d += 0.06f;        // every tenth stage a little harder
      if (NormalFeatured(stage)) d -= 0.08f;  // a new piece gets room to be learnt
      break;
    case WorldMode::Difficult:
      d = 0.55f + 0.45f * t;
      break;
    default:
      d = 0.08f + 0.82f * t;
      if (stage % 10 == 0) d += 0.05f;
      break;
  }
  if (PinOf(world, stage) == MovePin::Fewest) d = 0.0f;
  return std::clamp(d, 0.0f, 1.0f);
}

float TargetShots(const WorldSpec& world, float d) {
  switch (world.mode) {
    case WorldMode::Normal:
      return 4.0f + 30.0f * d;
    case WorldMode::Difficult:
      return 10.0f + 36.0f * d;
    default:
      return 5.0f + 40.0f * d;
  }
}

Recipe PlanStage(const WorldSpec& world, int stage, float d, engine::Random& random) {
  Recipe r;
  r.difficulty = d;
  r.colours = d < 0.14f ? 3 : d < 0.42f ? 4 : 5;
  if (world.mode == WorldMode::Difficult) r.colours = 5;
  r.rows = std::clamp(Lerp(d, 3, 9) + random.Range(0, 2), 3, 10);
  r.outline = static_cast<Outline>(random.Range(0, static_cast<int>(Outline::Count)));
  if (d < 0.1f) r.outline = Outline::Full;
  r.clusterSize = std::max(2, Lerp(d, 5, 2) + random.Range(0, 2));
  r.mirrored = random.Range(0, 3) != 0;
  r.targets = std::clamp(Lerp(d, 1, 5) + random.Range(0, 2), 1, 6);
  float top = std::max(0.0f, d - 0.35f);
  if (d < 0.08f) {
    r.targetZone = Zone::Bottom;
  } else {
    r.targetZone = random.Value() < top    ? Zone::Top
                   : random.Value() < 0.5f ? Zone::Anywhere
                                           : Zone::Interior;
  }
  bool finale = PinOf(world, stage) == MovePin::Most;
  if (finale) r.rows = 10, r.targets = 6;

  std::string pool;
  char featured = 0;
  if (world.mode == WorldMode::Normal) {
    pool = NormalPool(stage);
    featured = NormalFeatured(stage);
  } else if (world.mode == WorldMode::Difficult) {
    pool = std::string(kAllFeatures);
  } else {
    // An event set introduces its theme in order over its first half, over a few basics.
    int shown = std::clamp(1 + (stage - 1) * static_cast<int>(world.theme.size()) / 25, 1,
                           static_cast<int>(world.theme.size()));
    pool = world.theme.substr(0, static_cast<size_t>(shown));
    featured = pool.back();
    if (stage > 25) featured = world.theme[static_cast<size_t>(random.Range(0, shown))];
  }
  if (featured) AddFeature(r, featured, true, random);
  // Past the first stages every stage uses a piece or more of what has been shown.
  int extra = pool.empty() || d < 0.1f ? 0 : 1 + random.Range(0, d < 0.4f ? 1 : d < 0.7f ? 2 : 3);
  if (featured) --extra;
  for (int i = 0; i < extra; ++i) AddFeature(r, Pick(pool, random), false, random);
  return r;
}

}  // namespace stagegen
