/*
 * Builds the locations of the prepared promotion sets, finds out which of them the host holds,
 * draws one at random and reads the tap areas. All functions are static and share one record
 * behind Where(). The base location has to be set before Probe, which does nothing without it and
 * can then be called again. Probe's answers fill the lists of found sets, and DrawSet picks from
 * such a list once every answer is in.
 */
#include "shop/services/Promotion.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/ResetForTests.h"
#include "foundation/Debug.h"
#include "shell/ExternalUrl.h"

namespace Velmora::SceneScript::More {
namespace {

struct Locations {
  std::string base, defaultLink;
  // The probe: started, answers still out, and the sets found.
  bool probed = false;
  int waiting = 0;
  unsigned probe = 0;  // which probe the answers belong to
  std::vector<int> iconSets, pageSets;
};

// The record is built on first use, so other static objects may reach it during start-up whatever
// their order.
Locations& Where() {
  static Locations l;
  return l;
}

engine::ResetForTests resetPromotion([] { Where() = {}; });

// Only a text that is a number from end to end counts: "0.5" reads 0.5, while "0.5px" and "+0.5"
// read 0. from_chars takes a point as the decimal sign in every locale.
float ParseNumber(const std::string& text) {
  float v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : 0;
}

}  // namespace

// The locations are joined to the base without a separator, so it has to end with its own slash.
void Promotion::SetBaseLocation(std::string base) {
  Where().base = std::move(base);
}
const std::string& Promotion::BaseLocation() {
  return Where().base;
}
void Promotion::SetDefaultLink(std::string link) {
  Where().defaultLink = std::move(link);
}
const std::string& Promotion::DefaultLink() {
  return Where().defaultLink;
}

std::string Promotion::IconLink(int n) {
  return BaseLocation().empty() ? ""
                                : BaseLocation() + "Icon/Icon_" + std::to_string(n) + "/url.txt";
}
std::string Promotion::IconImage(int n) {
  return BaseLocation().empty() ? ""
                                : BaseLocation() + "Icon/Icon_" + std::to_string(n) + "/icon.png";
}
// Set 3 with "bg.png" gives the base followed by "Page/Page_3/bg.png".
std::string Promotion::PageFile(int n, const std::string& file) {
  return BaseLocation().empty() ? ""
                                : BaseLocation() + "Page/Page_" + std::to_string(n) + "/" + file;
}

PromotionRect Promotion::ParseRectangle(const std::string& text, int w, int h) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  float x = 0, y = 0, rw = 0, rh = 0;
  if (!lower.empty()) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
      size_t at = lower.find(',', start);
      parts.push_back(
          lower.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 1;
    }
    for (size_t i = 0; i < parts.size(); i += 2) {
      // The pairs read before a lone last key keep their values. A key that never appears stays 0,
      // and a repeated one takes its last value.
      if (i + 1 >= parts.size()) {
        Debug::Log("webCall.textの中身が正しくありません。");
        break;
      }
      float v = ParseNumber(parts[i + 1]);
      if (parts[i] == "x") x = v;
      if (parts[i] == "y") y = v;
      if (parts[i] == "w") rw = v;
      if (parts[i] == "h") rh = v;
    }
  }
  float W = static_cast<float>(w), H = static_cast<float>(h);
  // Turns y from the top edge into the bottom edge of the area measured from below. On a 1000 x
  // 2000 screen, y 0.7 and h 0.15 give 2000 - 1400 - 300 = 300, so the area reaches from 300 to
  // 600.
  return {x * W, H - y * H - rh * H, rw * W, rh * H};
}

bool Promotion::OpenLink(const std::string& url) {
  if (url.rfind("https://", 0) != 0) return false;
  return shell::ExternalUrl::Open(url);
}

void Promotion::Probe() {
  Locations& l = Where();
  if (l.probed || l.base.empty()) return;
  l.probed = true;
  // This counter lies outside the record, so a reset does not restart it and an old probe's number
  // is never given out again.
  static unsigned probes = 0;
  const unsigned probe = l.probe = ++probes;
  for (int n = 1; n <= kSets; ++n) {
    for (bool page : {false, true}) {
      // Raised before the request starts, because a transfer that is done at once lowers it within
      // this same pass.
      ++l.waiting;
      auto answer = [n, page, probe](const engine::HttpTransfer& t) {
        Locations& w = Where();
        if (w.probe != probe) return;  // an earlier run's
        // Failed and empty answers count as well; otherwise one missing set would keep ProbeDone
        // false for good.
        --w.waiting;
        if (!t.error().empty() || t.text().empty()) return;
        std::vector<int>& sets = page ? w.pageSets : w.iconSets;
        // Answers arrive in any order; inserting at the upper bound keeps the set numbers
        // ascending.
        sets.insert(std::upper_bound(sets.begin(), sets.end(), n), n);
      };
      auto transfer = Get(page ? PageFile(n, "url.txt") : IconLink(n));
      if (transfer->done()) {
        answer(*transfer);
      } else {
        transfer->OnDone(answer);
      }
    }
  }
}

bool Promotion::ProbeDone() {
  return Where().probed && Where().waiting == 0;
}
const std::vector<int>& Promotion::IconSets() {
  return Where().iconSets;
}
const std::vector<int>& Promotion::PageSets() {
  return Where().pageSets;
}

int Promotion::DrawSet(engine::Random& random, const std::vector<int>& found) {
  // The upper bound is exclusive, so this draws 1 to 10. It also serves when the probe found
  // nothing or never ran.
  if (!ProbeDone() || found.empty()) return random.Range(1, kSets + 1);
  // Draws a position, not a set number: with sets 2, 5 and 9 found, position 1 gives set 5.
  return found[static_cast<size_t>(random.Range(0, static_cast<int>(found.size())))];
}

std::shared_ptr<engine::HttpTransfer> Promotion::Get(const std::string& url) {
  engine::HttpRequest request;
  request.url = url;
  request.timeLimit = 30;
  return engine::HttpClient::Shared().Start(std::move(request));
}

}  // namespace Velmora::SceneScript::More
