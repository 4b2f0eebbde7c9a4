// The house's own cat pictures: a sleeping cat breathes, so its two sleep pictures differ; each
// cat looks as its words in the master data say.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ArtRules.h"
#include "engine/AssetPaths.h"
#include "engine/StandInArt.h"

namespace housetest {
namespace {

int DifferingPixels(const std::string& a, const std::string& b) {
  engine::ArtRules& rules = engine::ArtRules::Shared();
  SDL_Surface* first = engine::PaintStandIn(rules.Resolve(a), a, 120, 120, nullptr);
  SDL_Surface* second = engine::PaintStandIn(rules.Resolve(b), b, 120, 120, nullptr);
  int differing = -1;
  if (first && second) {
    differing = 0;
    for (int y = 0; y < 120; ++y) {
      auto* p = static_cast<uint32_t*>(first->pixels) + y * first->pitch / 4;
      auto* q = static_cast<uint32_t*>(second->pixels) + y * second->pitch / 4;
      for (int x = 0; x < 120; ++x) differing += p[x] != q[x];
    }
  }
  if (first) SDL_FreeSurface(first);
  if (second) SDL_FreeSurface(second);
  return differing;
}

TEST(CatArt, ASleepingCatBreathes) {
  for (const char* kind : {"cat1", "cat4", "cat13", "cat31"}) {
    SCOPED_TRACE(kind);
    std::string k = kind;
    // A breath shows over the whole flank, not in a stray pixel.
    EXPECT_GT(DifferingPixels(k + "_19", k + "_20"), 200);
  }
}

enum class Hue { White, Black, Grey, Orange, Brown, Blue, Other };

Hue HueOf(uint32_t argb) {
  float r = ((argb >> 16) & 0xFF) / 255.0f, g = ((argb >> 8) & 0xFF) / 255.0f,
        b = (argb & 0xFF) / 255.0f;
  float hi = std::max({r, g, b}), lo = std::min({r, g, b}), sat = hi > 0 ? (hi - lo) / hi : 0;
  if (hi < 0.28f) return Hue::Black;
  if (sat < 0.12f) return hi > 0.85f ? Hue::White : Hue::Grey;
  float h = 0;
  if (hi == r)
    h = 60 * std::fmod((g - b) / (hi - lo) + 6, 6.0f);
  else if (hi == g)
    h = 60 * ((b - r) / (hi - lo) + 2);
  else
    h = 60 * ((r - g) / (hi - lo) + 4);
  if (h >= 195 && h <= 250 && sat < 0.6f) return Hue::Blue;
  if (h >= 12 && h <= 45 && sat > 0.3f) return hi > 0.75f && sat > 0.45f ? Hue::Orange : Hue::Brown;
  return Hue::Other;
}

// The share of a cat picture's painted pixels in each hue, standing and lying.
std::map<Hue, float> HuesOf(int cat) {
  std::map<Hue, float> share;
  int painted = 0;
  for (int frame : {1, 19}) {
    std::string name = "cat" + std::to_string(cat) + "_" + std::to_string(frame);
    SDL_Surface* s =
        engine::PaintStandIn(engine::ArtRules::Shared().Resolve(name), name, 120, 120, nullptr);
    if (!s) continue;
    for (int y = 0; y < s->h; ++y) {
      auto* row = static_cast<uint32_t*>(s->pixels) + y * s->pitch / 4;
      for (int x = 0; x < s->w; ++x) {
        if ((row[x] >> 24) < 128) continue;
        ++painted;
        share[HueOf(row[x])] += 1;
      }
    }
    SDL_FreeSurface(s);
  }
  for (auto& [hue, n] : share) n /= std::max(1, painted);
  return share;
}

// A cat's row of the master data: its name and its words.
std::string MasterRow(int cat) {
  std::ifstream in(engine::AssetFolder() / "db" / "master.sql");
  std::string line, head = "INSERT INTO mst_cat VALUES (" + std::to_string(cat) + ",";
  while (std::getline(in, line))
    if (line.rfind(head, 0) == 0) return line;
  return "";
}

// The master data holds what each cat is; its picture follows: the coat its words name is most
// of the picture, and a calico shows its three colours.
TEST(CatArt, EachCatLooksAsItsWordsSay) {
  struct Case {
    int cat;
    const char* words;  // as the master data has them
    Hue coat;
    std::vector<Hue> also;
  };
  const Case cases[] = {
      {1, "三毛猫", Hue::White, {Hue::Orange, Hue::Black}},
      {2, "茶トラ", Hue::Orange, {Hue::Brown}},
      {3, "黒猫", Hue::Black, {}},
      {4, "白い", Hue::White, {}},
      {6, "青みがかったサバトラ", Hue::Blue, {}},
      {7, "キジトラ", Hue::Brown, {}},
      {12, "栗色", Hue::Brown, {}},
      {15, "ごま塩", Hue::Grey, {Hue::White, Hue::Black}},
      {20, "warm brown", Hue::Brown, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cat);
    ASSERT_NE(MasterRow(c.cat).find(c.words), std::string::npos) << "the words changed";
    std::map<Hue, float> share = HuesOf(c.cat);
    auto most = std::max_element(share.begin(), share.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(most, share.end());
    EXPECT_EQ(static_cast<int>(most->first), static_cast<int>(c.coat));
    for (Hue h : c.also) EXPECT_GT(share[h], 0.02f) << static_cast<int>(h);
  }
}

// A cat "that shines in rainbow colours" is painted in bands of most of the rainbow.
TEST(CatArt, TheRainbowCatShowsTheRainbow) {
  ASSERT_NE(MasterRow(25).find("虹色"), std::string::npos);
  SDL_Surface* s = engine::PaintStandIn(engine::ArtRules::Shared().Resolve("cat25_1"), "cat25_1",
                                        120, 120, nullptr);
  ASSERT_NE(s, nullptr);
  std::array<int, 6> sextants{};
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<uint32_t*>(s->pixels) + y * s->pitch / 4;
    for (int x = 0; x < s->w; ++x) {
      float r = ((row[x] >> 16) & 0xFF) / 255.0f, g = ((row[x] >> 8) & 0xFF) / 255.0f,
            b = (row[x] & 0xFF) / 255.0f;
      float hi = std::max({r, g, b}), lo = std::min({r, g, b});
      if ((row[x] >> 24) < 128 || hi < 0.5f || hi - lo < 0.4f * hi) continue;
      float h = hi == r   ? std::fmod((g - b) / (hi - lo) + 6, 6.0f)
                : hi == g ? (b - r) / (hi - lo) + 2
                          : (r - g) / (hi - lo) + 4;
      ++sextants[static_cast<size_t>(std::clamp(static_cast<int>(h), 0, 5))];
    }
  }
  SDL_FreeSurface(s);
  EXPECT_GE(std::count_if(sextants.begin(), sextants.end(), [](int n) { return n > 40; }), 5);
}

}  // namespace
}  // namespace housetest
