#pragma once
// The promotion of the maker's other apps: pictures, links and tap areas that the maker changes
// on its image host without an app update, one of ten prepared sets chosen at random. The base
// location is a setting (the game server's promotion folder by default).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Random.h"
#include "engine/Task.h"
#include "engine/Texture2D.h"

namespace Velmora::SceneScript::More {

struct PromotionRect {
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin at the bottom left
  bool Contains(float px, float py) const {
    return px >= x && px <= x + width && py >= y && py <= y + height;
  }
};

class Promotion {
 public:
  static constexpr int kSets = 10;
  static void SetBaseLocation(std::string base);
  static const std::string& BaseLocation();
  // The maker's web site, which the icon opens until a link of its own arrived.
  static void SetDefaultLink(std::string link);
  static const std::string& DefaultLink();

  // The locations of set n, below the base ("" while no base is set).
  static std::string IconLink(int n);
  static std::string IconImage(int n);
  static std::string PageFile(int n, const std::string& file);

  // "x,0.1,y,0.7,w,0.8,h,0.15" (keys in any order and case; y measured down from the top) in
  // pixels of a W x H screen. A last key without a value ends the reading with a log line; a
  // value that is not a number reads 0.
  static PromotionRect ParseRectangle(const std::string& text, int screenWidth, int screenHeight);
  // Opens a promotion link in the browser; secure pages only.
  static bool OpenLink(const std::string& url);

  // One GET; the transfer, done or not.
  static std::shared_ptr<engine::HttpTransfer> Get(const std::string& url);

  // Which of the ten sets the host holds, asked once per run at start-up (each set's link
  // file). Once every answer is in, icons and pages are drawn from the sets found; before, from
  // all ten.
  static void Probe();
  static bool ProbeDone();
  static const std::vector<int>& IconSets();
  static const std::vector<int>& PageSets();
  static int DrawSet(engine::Random& random, const std::vector<int>& found);
};

}  // namespace Velmora::SceneScript::More
