/*
 * Turns a sprite name into a drawing style by trying rules read from JSON in their file order.
 * LoadText fills the rules, the palette and the fallback style; Resolve then picks the first
 * matching rule and keeps the result per name. Everything that changes a style's outcome, a reload
 * or a language switch, has to empty that cache. The free functions at the end work out lettering
 * and rim sizes from a resolved style.
 */
#include "engine/ArtRules.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AssetPaths.h"
#include "engine/Log.h"

namespace engine {
namespace {

// A shape name that is not listed gives Unknown rather than an error, so the rule still matches
// and is drawn as a labelled box.
ArtShape ShapeNamed(const std::string& s) {
  static const std::map<std::string, ArtShape> names{
      {"bubble", ArtShape::Bubble}, {"tile", ArtShape::Tile},
      {"cat", ArtShape::Cat},       {"panel", ArtShape::Panel},
      {"button", ArtShape::Button}, {"star", ArtShape::Star},
      {"heart", ArtShape::Heart},   {"digit", ArtShape::Digit},
      {"disc", ArtShape::Disc},     {"ellipse", ArtShape::Ellipse},
      {"arrow", ArtShape::Arrow},   {"fill", ArtShape::Fill},
      {"bed", ArtShape::Bed},       {"bowl", ArtShape::Bowl},
      {"food", ArtShape::Food},     {"scratcher", ArtShape::Scratcher},
      {"planks", ArtShape::Planks}, {"wallpaper", ArtShape::Wallpaper},
      {"window", ArtShape::Window}, {"mobile", ArtShape::Mobile},
      {"swing", ArtShape::Swing},   {"seat", ArtShape::Seat},
      {"slide", ArtShape::Slide},   {"words", ArtShape::Words},
      {"lock", ArtShape::Lock},     {"gear", ArtShape::Gear},
      {"cloud", ArtShape::Cloud},   {"spinner", ArtShape::Spinner},
      {"frame", ArtShape::Frame},   {"ring", ArtShape::Ring}};
  auto it = names.find(s);
  return it == names.end() ? ArtShape::Unknown : it->second;
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The one name a pattern of the form ^name$ (letters, digits, underscores) matches, lower-cased;
// empty for any other pattern.
std::string ExactNameOf(const std::string& pattern) {
  // Three characters is the least that leaves a name between the anchors. "^Tile_1$" gives
  // "tile_1", while "^tile_([0-9]+)$" gives an empty text and is compiled as a regular expression
  // instead.
  if (pattern.size() < 3 || pattern.front() != '^' || pattern.back() != '$') return {};
  std::string name;
  for (size_t i = 1; i + 1 < pattern.size(); ++i) {
    char c = pattern[i];
    bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return {};
    name += LowerAscii(c);
  }
  return name;
}

// Only `name` is folded here; `lower` has to be lower-case already, as ExactNameOf returns it.
bool SameNameIgnoringCase(const std::string& name, const std::string& lower) {
  if (name.size() != lower.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (LowerAscii(name[i]) != lower[i]) return false;
  return true;
}

// Anything but an array of two numbers leaves the caller's defaults in place. Sides below 1 are
// raised to 1, so no picture has an empty size.
void ReadSize(const nlohmann::json& j, int& w, int& h) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return;
  w = std::max(1, j[0].get<int>());
  h = std::max(1, j[1].get<int>());
}

}  // namespace

ArtRules& ArtRules::Shared() {
  static ArtRules rules = [] {
    ArtRules r;
    r.LoadFile(AssetFolder() / "art" / "rules.json");
    return r;
  }();
  return rules;
}

bool ArtRules::ParseHexColor(const std::string& hex, Color& out) {
  std::string h = hex.size() && hex[0] == '#' ? hex.substr(1) : hex;
  if (h.size() != 6 && h.size() != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes about (1, 0.5, 0,
  // 1).
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < h.size(); i += 2) {
    char* end = nullptr;
    std::string part = h.substr(i, 2);
    v[i / 2] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
    // strtoul stops at the first character it cannot use, so anything left over rejects the text.
    // `out` is written only after every pair has passed.
    if (*end) return false;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

bool ArtRules::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Warning("stand-in art rules not found at " + file.string() +
                 "; every sprite is drawn as unknown");
    rules_.clear();
    cache_.clear();
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str());
}

bool ArtRules::LoadText(const std::string& text) {
  // Cleared before parsing, so a broken text leaves no rules or colours from an earlier load.
  rules_.clear();
  palette_.clear();
  cache_.clear();
  unknown_ = {};
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // test catches.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("stand-in art rules are not JSON; every sprite is drawn as unknown");
    return false;
  }
  if (j.contains("palette") && j["palette"].is_array()) {
    for (auto& c : j["palette"]) {
      Color col;
      if (c.is_string() && ParseHexColor(c.get<std::string>(), col)) palette_.push_back(col);
    }
  }
  if (j.contains("unknown") && j["unknown"].is_object()) {
    auto& u = j["unknown"];
    if (u.contains("size")) ReadSize(u["size"], unknown_.width, unknown_.height);
    if (u.contains("color") && u["color"].is_string())
      ParseHexColor(u["color"].get<std::string>(), unknown_.color);
  }
  if (j.contains("rules") && j["rules"].is_array()) {
    for (auto& r : j["rules"]) {
      if (!r.is_object() || !r.contains("match") || !r["match"].is_string()) continue;
      Rule rule;
      const std::string match = r["match"].get<std::string>();
      rule.exactName = ExactNameOf(match);
      if (rule.exactName.empty()) {
        try {
          rule.pattern = std::regex(match, std::regex::icase | std::regex::ECMAScript);
        } catch (const std::regex_error&) {
          // One bad pattern costs only its own rule; the rest of the list still loads.
          Log::Warning("stand-in art rule with a broken pattern skipped: " + match);
          continue;
        }
      }
      rule.shape = ShapeNamed(r.value("shape", std::string("unknown")));
      if (r.contains("color") && r["color"].is_string())
        rule.hasColor = ParseHexColor(r["color"].get<std::string>(), rule.color);
      if (r.contains("size")) ReadSize(r["size"], rule.width, rule.height);
      if (r.contains("mark") && r["mark"].is_string()) rule.mark = r["mark"].get<std::string>();
      if (r.contains("text") && r["text"].is_string()) rule.words = r["text"].get<std::string>();
      // A rule without Japanese words shows its plain text in both languages.
      rule.wordsJa = r.contains("text_ja") && r["text_ja"].is_string()
                         ? r["text_ja"].get<std::string>()
                         : rule.words;
      rule.cracked = r.contains("cracked") && r["cracked"].is_boolean() && r["cracked"].get<bool>();
      if (r.contains("pattern") && r["pattern"].is_string())
        rule.coat = r["pattern"].get<std::string>();
      if (r.contains("accent") && r["accent"].is_string())
        rule.hasAccent = ParseHexColor(r["accent"].get<std::string>(), rule.accent);
      rules_.push_back(std::move(rule));
    }
  }
  return true;
}

// Cached styles hold words already picked for one language, so they are dropped here, and
// references handed out by Resolve end with them. The generation number grows only on a real
// change, so callers can compare it to see whether their pictures are out of date.
void ArtRules::SetJapanese(bool japanese) {
  if (japanese == japanese_) return;
  japanese_ = japanese;
  ++generation_;
  cache_.clear();
}

// The reference points into a std::map, whose entries do not move when others are added, so it
// holds until the cache is cleared. Names that match no rule are cached too, with the unknown
// style.
const ArtStyle& ArtRules::Resolve(const std::string& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  ArtStyle style = unknown_;
  for (auto& rule : rules_) {
    std::smatch m;
    // Exact rules compare names and leave `m` empty, so their numbers stay -1. Pattern rules
    // search within the name, so one without anchors can match in the middle.
    if (!rule.exactName.empty() ? !SameNameIgnoringCase(name, rule.exactName)
                                : !std::regex_search(name, m, rule.pattern))
      continue;
    style.shape = rule.shape;
    style.width = rule.width;
    style.height = rule.height;
    style.mark = rule.mark;
    style.cracked = rule.cracked;
    style.words = japanese_ ? rule.wordsJa : rule.words;
    style.pattern = rule.coat;
    if (rule.hasAccent) style.accent = rule.accent;
    // With the pattern "^bubble_([0-9]+)$", the name "bubble_7" gives number 7. A group that took
    // no part in the match leaves the default.
    if (m.size() > 1 && m[1].matched) style.number = std::atoi(m[1].str().c_str());
    if (m.size() > 2 && m[2].matched) style.number2 = std::atoi(m[2].str().c_str());
    if (rule.hasColor) {
      style.color = rule.color;
    } else if (!palette_.empty()) {
      // A style without a number uses the first palette colour, since -1 cannot serve as an index.
      // Number 7 with a palette of 5 colours takes entry 2.
      int n = style.number < 0 ? 0 : style.number;
      style.color = palette_[static_cast<size_t>(n) % palette_.size()];
    }
    break;
  }
  return cache_.emplace(name, style).first->second;
}

// The first case that applies wins, so words hide a mark and a mark hides a number. At a height of
// 64, words get 32 pixels, a mark 35, a digit 51 and a bubble number or unknown name 21; the last
// two stay between 8 and 28. Bubbles numbered below 5 carry no letters.
ArtCaption CaptionOf(const ArtStyle& style, const std::string& name, int h) {
  if (!style.words.empty()) return {style.words, static_cast<int>(h * 0.5f)};
  if (!style.mark.empty()) return {style.mark, static_cast<int>(h * 0.55f)};
  if (style.shape == ArtShape::Digit && style.number >= 0)
    return {std::to_string(style.number), static_cast<int>(h * 0.8f)};
  if (style.shape == ArtShape::Bubble && style.number >= 5)
    return {std::to_string(style.number), std::clamp(h / 3, 8, 28)};
  if (style.shape == ArtShape::Unknown) return {name, std::clamp(h / 3, 8, 28)};
  return {};
}

// The rim follows the shorter side and is at least 2 pixels wide: a 200 by 50 button gets 4, a
// panel of that size 2.
float RimOf(const ArtStyle& style, float w, float h) {
  if (style.shape != ArtShape::Panel && style.shape != ArtShape::Button) return 0;
  return std::max(2.0f, std::min(w, h) * (style.shape == ArtShape::Button ? 0.08f : 0.04f));
}

TextBox CaptionBox(int w, int h) {
  // Clear of the rim a button or a banner is drawn with, as a caption on a button is.
  const float across = std::max(2.0f, w * 0.12f), down = std::max(1.0f, h * 0.1f);
  return {w - 2 * across, h - 2 * down};
}

}  // namespace engine
