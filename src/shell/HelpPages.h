#pragma once
// The help screen as the scenes build it, and the stand-in pages: each page is a resource-folder
// template (a frame, a small picture of stand-in art and the page's text in its language), so
// the help reads the same way the page images would.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

class HelpManager;

namespace shell {

// One tab: the page-file prefixes per text language, the page count and the tab's caption.
struct HelpTab {
  std::string prefixJp, prefixEn;
  int pages = 0;
  std::string captionJp, captionEn;
};

// One piece of a page's picture.
struct HelpPicture {
  std::string sprite;
  engine::Vector2 at;
  int size = 48;
  float turn = 0;         // degrees
  std::string overlay{};  // a mark drawn over the piece (the target mark, a number)
};

struct HelpPage {
  std::string title, text;
  std::vector<HelpPicture> picture;
};

// The stage's help: how to play, and the items.
std::vector<HelpTab> BubbleHelpTabs();
// The pages of a book in one language, in order ("help_jp_" gives the Japanese how-to pages).
const std::vector<HelpPage>* StandInHelpBook(const std::string& prefix);
// Registers every stand-in page as a template of the resource folder (once per run).
void RegisterStandInHelpPages();
// A book another screen brings (the house's help), one page list per language prefix; the first
// registration of a prefix in a run stands.
void AddStandInHelpBook(const std::string& prefixJp, const std::string& prefixEn,
                        const std::vector<HelpPage>& pagesJp, const std::vector<HelpPage>& pagesEn);

// Builds the help over `parent`, hidden until HelpManager::OpenHelp; the tabs' captions and
// pages come from `tabs`, the read-to-the-end flag lives under `flagKey`.
HelpManager* AddHelpPages(engine::Engine& engine, engine::Transform* parent,
                          const std::vector<HelpTab>& tabs, const std::string& flagKey, int depth);

}  // namespace shell
