#pragma once
// How stand-in art is chosen: rules from assets/art/rules.json match sprite names (regular
// expressions, first match wins) to a shape, a colour and a natural size. Unknown names become a
// labelled rounded rectangle, so nothing is ever invisible. A rule may add a mark (a short text
// over the shape) and cracks, so that pictures of one shape and colour still tell apart. Without
// the file every name is unknown.
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/TextFit.h"

namespace engine {

enum class ArtShape {
  Bubble,
  Tile,
  Cat,
  Panel,
  Button,
  Star,
  Heart,
  Digit,
  Disc,
  Ellipse,  // a disc that takes the shape of its box (a wheel seen at a tilt)
  Arrow,
  Fill,
  // A rim round a faint wash of the colour, so what lies under it shows: "frame" square, "ring"
  // taking the shape of its box.
  Frame,
  Ring,
  // The house's furniture, by category.
  Bed,
  Bowl,
  Food,
  Scratcher,
  Planks,
  Wallpaper,
  Window,
  Mobile,
  Swing,
  Seat,
  Slide,
  Lock,     // a padlock
  Gear,     // a cog on a disc: the settings
  Cloud,    // puffs over a flat base
  Spinner,  // a ring of dots fading round from one bright dot: its turn shows (a waiting wheel)
  Words,    // lettering only, on a clear ground (titles, logos, setting labels)
  Unknown
};

struct ArtStyle {
  ArtShape shape = ArtShape::Unknown;
  Color color{0.85f, 0.85f, 0.9f, 1};
  int number = -1;  // the first number group of the match, -1 when none
  int width = 96, height = 64;
  std::string mark;      // a short text drawn over the shape (instead of the number)
  bool cracked = false;  // the shape shows cracks
  int number2 = -1;      // the second number group (a cat's frame, a food's portion picture)
  // A cat kind's coat: "solid", "stripes", "spots", "patches", "tuxedo", "socks", "mask",
  // "bicolor", "calico" (the accent's patch and a black one), "speckled", "rainbow", "stars",
  // "mane" (a ruff round the face), or a plain coat wearing a "crown" or a "ribbon"; empty draws
  // the plain face. `accent` is the coat's second colour.
  std::string pattern;
  Color accent{1, 1, 1, 1};
  std::string words;  // the words a picture carries, in the player's language
};

// The letters a picture of `h` pixels carries: its words, else its mark, else a digit's or a
// special bubble's number, else an unknown name; `pixels` is their largest size, a share of the
// height. They are fitted into CaptionBox with the labels' fit (TextFit.h).
struct ArtCaption {
  std::string text;
  int pixels = 0;
};
ArtCaption CaptionOf(const ArtStyle& style, const std::string& name, int h);
// The part of a picture of w x h pixels its letters stay inside.
TextBox CaptionBox(int w, int h);
// How wide the darker rim is that a framed picture (a panel, a button) of w x h pixels is painted
// with; 0 for a picture without one. Words laid on the picture stay inside it.
float RimOf(const ArtStyle& style, float w, float h);

class ArtRules {
 public:
  // Loaded once from the source assets folder.
  static ArtRules& Shared();

  // Replaces the rules; answers false (keeping none) when the file is missing or broken.
  bool LoadFile(const std::filesystem::path& file);
  bool LoadText(const std::string& json);

  const ArtStyle& Resolve(const std::string& spriteName);
  std::pair<int, int> NaturalSize(const std::string& spriteName) {
    auto& s = Resolve(spriteName);
    return {s.width, s.height};
  }

  static bool ParseHexColor(const std::string& hex, Color& out);

  // Pictures that carry words show them in this language; a change repaints them.
  void SetJapanese(bool japanese);
  bool japanese() const { return japanese_; }
  unsigned languageGeneration() const { return generation_; }

 private:
  struct Rule {
    // Most rules name one sprite (`^name$`): those compare the name, lower-cased, and compile
    // no pattern (a compiled pattern holds kilobytes; hundreds of them are most of the rules'
    // memory).
    std::string exactName;
    std::regex pattern;
    ArtShape shape;
    bool hasColor = false;
    Color color;
    int width = 64, height = 64;
    std::string mark;
    bool cracked = false;
    std::string coat;
    bool hasAccent = false;
    Color accent;
    std::string words, wordsJa;
  };
  std::vector<Rule> rules_;
  std::vector<Color> palette_;
  ArtStyle unknown_;
  std::map<std::string, ArtStyle> cache_;
  bool japanese_ = true;
  unsigned generation_ = 0;
};

}  // namespace engine
