/*
 * Builds the help window and the pages it shows. Each bilingual page is split into one page list
 * per language prefix, and every page becomes a resource-folder template named by its prefix and a
 * number from 1, with BuildPage as its builder. AddHelpPages registers the built-in pages first,
 * then lays out the window under a holder object and hands its widgets and one status per tab to
 * the HelpManager there. Buttons reach that manager by method name. The page lists are function
 * statics because the registered builders keep pointers into them.
 */
#include "shell/HelpPages.h"

#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "foundation/ResourceFolder.h"
#include "shell/HelpManager.h"
#include "shell/LocalText.h"
#include "shell/ResourceFolderBytesLoader.h"
#include "shell/UiBuilder.h"

namespace shell {
namespace {

// Depths inside the help, over its own base depth; a page's own depths start at its quad's.
enum : int { kFilter = 0, kPaper = 1, kPage = 2, kControls = 6 };
// The highest page layer comes to kPage + kOverlay = 4, still under kControls at 6. A new page
// layer has to stay below 6 in that sum, or pages would be drawn over the paging buttons.
enum : int { kPageBack = 0, kPicture = 1, kOverlay = 2 };

// One page of a book: its picture once, its words in both languages.
struct BilingualPage {
  // The books below fill these by position. All four are strings, so a changed order would still
  // compile and put words under the wrong language.
  std::string titleJp, textJp, titleEn, textEn;
  std::vector<HelpPicture> picture;
};

// A piece lists sprite, position, size, turn and overlay; what is left out keeps the defaults of
// HelpPicture, so most pieces have turn 0 and no overlay. The number of pages here has to match
// the 6 that BubbleHelpTabs gives for this book.
std::vector<BilingualPage> HowToPlay() {
  return {
      {"ねらってうつ",
       "画面をタッチしてねらいを決め、\n指をはなすとバブルが飛びます。\n点線がねらいのガイドです。",
       "Aim and shoot",
       "Touch the screen to aim and lift your\nfinger to shoot. The dotted line\nshows where the "
       "bubble goes.",
       {{"archery1", {0, -60}, 72},
        {"block_2_1", {0, -60}, 40},
        {"bubble_guide", {0, 0}, 14},
        {"bubble_guide", {0, 40}, 14},
        {"bubble_guide", {0, 80}, 14},
        {"finger", {60, -110}, 48, 30}}},
      {"3つつなげる",
       "同じ色のバブルを3つ以上つなげると\n消えます。",
       "Connect three",
       "Connect 3 or more bubbles of one\ncolour and they pop.",
       {{"block_1_1", {-40, 60}, 44},
        {"block_1_1", {0, 60}, 44},
        {"block_2_1", {40, 60}, 44},
        {"block_1_1", {-20, 25}, 44},
        {"help_arrow", {-20, -25}, 40},
        {"block_1_1", {-20, -70}, 44}}},
      {"おとす",
       "上とつながっていないバブルは\nまとめて落ちます。",
       "Drop them",
       "Bubbles no longer joined to the top\nfall all together.",
       {{"block_1_1", {-20, 70}, 44},
        {"block_1_1", {20, 70}, 44},
        {"block_2_1", {0, 35}, 44},
        {"block_3_1", {0, 0}, 44},
        {"help_arrow", {60, -20}, 40, 180},
        {"block_3_1", {0, -60}, 44}}},
      {"足あとのバブル",
       "足あとのついたバブルを\nすべて落とすとクリアです。",
       "Footprint bubbles",
       "Drop every bubble with a footprint\nto clear the stage.",
       {{"block_3_1", {-40, 40}, 48, 0, "mark_target"},
        {"block_2_1", {0, 40}, 48},
        {"block_1_1", {40, 40}, 48, 0, "mark_target"}}},
      {"バブルを交換",
       "左下のストックのバブルをタッチすると\n次にうつバブルと交換できます。",
       "Swap the bubble",
       "Tap the stock bubble at the lower left\nto swap it with the one you shoot next.",
       {{"block_1_1", {40, -20}, 48},
        {"stock1", {-50, -40}, 56},
        {"block_2_1", {-50, -40}, 40},
        {"finger", {-20, -95}, 44, 30},
        {"help_arrow", {-5, -30}, 36, -90}}},
      {"手数と星",
       "手数がなくなる前にクリアしましょう。\n残った手数はボーナスになり、\nスコアで星がもらえます"
       "。",
       "Moves and stars",
       "Clear the stage before your moves run\nout. Moves left become a bonus, and\nyour score "
       "earns stars.",
       {{"star_small", {-50, 20}, 44}, {"star_small", {0, 20}, 44}, {"star_small", {50, 20}, 44}}},
  };
}

std::vector<BilingualPage> Items() {
  // Three pages, the count that BubbleHelpTabs states for the item book.
  return {
      {"スターバブル",
       "スターバブルは当たったバブルを\nこわします。",
       "Star bubble",
       "The star bubble breaks the bubble\nit hits.",
       {{"block_26_1", {0, 20}, 56}}},
      {"反射",
       "反射を使うと、ねらいのガイドが\n壁ではね返ります。",
       "Reflect",
       "With reflect on, the aiming guide\nbounces off the walls.",
       {{"reflect", {0, 20}, 56}}},
      {"+8", "手数が8ふえます。", "+8", "Gives you 8 more moves.", {{"num_8", {0, 20}, 48}}},
  };
}

// Filled on the first call and constant afterwards, so a pointer to one of its pages stays valid
// for the rest of the run.
const std::map<std::string, std::vector<HelpPage>>& Books() {
  static const std::map<std::string, std::vector<HelpPage>> books = [] {
    std::map<std::string, std::vector<HelpPage>> out;
    // Splits each bilingual page into two single-language pages with a copy of the same picture.
    // Both lists grow in step, so a page has the same number in either language.
    auto add = [&](const std::string& jp, const std::string& en,
                   const std::vector<BilingualPage>& pages) {
      for (const BilingualPage& p : pages) {
        out[jp].push_back({p.titleJp, p.textJp, p.picture});
        out[en].push_back({p.titleEn, p.textEn, p.picture});
      }
    };
    add("help_jp_", "help_en_", HowToPlay());
    add("help_item_jp_", "help_item_en_", Items());
    return out;
  }();
  return books;
}

// The books other screens add; map nodes stay put, so a registered page keeps its address.
std::map<std::string, std::vector<HelpPage>>& AddedBooks() {
  // The map keeps its nodes in place, but a list inside it would move its pages if it grew. A list
  // must therefore not change once its pages are registered.
  static std::map<std::string, std::vector<HelpPage>> books;
  return books;
}

// Runs each time the template's builder is called and makes a fresh object tree from the page's
// data. The root gets no parent here, and the depths are the page's own, counted from 0 without
// the help's base depth.
engine::GameObject* BuildPage(engine::Engine& e, const std::string& name, const HelpPage& page) {
  const UiBuilder ui{e};
  engine::GameObject* root = ui.Node(nullptr, {.name = name});
  engine::Transform* t = &root->transform();
  ui.Sprite(t,
            {.name = "Page", .sprite = "help_page_panel", .size = {440, 560}, .depth = kPageBack});
  ui.Label(t, {.name = "Title",
               .text = page.title,
               .pos = {0, 240},
               .fontSize = 32,
               .width = 396,
               .depth = kPicture});
  // Piece positions are relative to this node, so a piece at y -60 lands at y 10 on the page.
  engine::GameObject* picture = ui.Node(t, {.name = "Picture", .pos = {0, 70}});
  for (size_t i = 0; i < page.picture.size(); ++i) {
    const HelpPicture& p = page.picture[i];
    auto* s = ui.Sprite(&picture->transform(), {.name = "Piece" + std::to_string(i),
                                                .sprite = p.sprite,
                                                .pos = {p.at.x, p.at.y},
                                                .size = {p.size, p.size},
                                                .depth = kPicture});
    // The turn goes on the piece itself, and an overlay is its child, so the mark turns along with
    // the piece.
    s->transform().localEulerAngles = {0, 0, p.turn};
    // The overlay is five eighths of the piece, in whole numbers: a 48 piece gets 48 * 5 / 8 = 30.
    // The multiplication has to come first, since 5 / 8 alone is 0 in integers.
    if (!p.overlay.empty())
      ui.Sprite(&s->transform(), {.name = "Overlay",
                                  .sprite = p.overlay,
                                  .size = {p.size * 5 / 8, p.size * 5 / 8},
                                  .depth = kOverlay});
  }
  // A page's words run to three or four lines: the box grows to them, so they keep their size.
  // Their longest line fits clear of the page's rim.
  engine::UILabel* text = ui.Label(
      t, {.name = "Text", .pos = {0, -170}, .fontSize = 20, .width = 392, .depth = kPicture});
  text->overflow = engine::UILabel::Overflow::ResizeHeight;
  text->spacingY = 6;
  text->setText(page.text);
  return root;
}

// One tab per help set along the top; each shows its pages.
void AddHelpTabs(const UiBuilder& ui, engine::Transform* t, engine::GameObject* holder,
                 HelpManager* help, const std::vector<HelpTab>& tabs, int c) {
  for (size_t i = 0; i < tabs.size(); ++i) {
    const HelpTab& tab = tabs[i];
    // Gathers what the manager needs for one tab: both prefixes, both captions, the page count and
    // the widgets of the tab's button.
    HelpManager::HelpStatus status;
    status.spriteNameJp = tab.prefixJp;
    status.spriteNameEn = tab.prefixEn;
    status.paperMax = tab.pages;
    status.tabTextJp = tab.captionJp;
    status.tabTextEn = tab.captionEn;
    // Centres the row on x 0 with 170 from tab to tab. Two tabs land at -85 and 85, three at -170,
    // 0 and 170; with buttons 160 wide this leaves a gap of 10.
    float x = (static_cast<float>(i) - (static_cast<float>(tabs.size()) - 1) / 2) * 170;
    engine::GameObject* button = ui.Button(t, {.name = "Help Tab " + std::to_string(i),
                                               .sprite = "help_tab_button",
                                               .pos = {x, 360},
                                               .size = {160, 56},
                                               .depth = c,
                                               .target = holder,
                                               .method = "ChangeHelp"});
    // ChangeHelp gets the tab's index as text. It equals the position of the tab's status in
    // helpStatusList, because the statuses are pushed in the same loop order. front() relies on
    // Button having made a listener from the target and method above.
    button->GetComponent<engine::UIButton>()->onClick.front().arg = std::to_string(i);
    status.tabSpriteList.push_back(button->GetComponent<engine::UISprite>());
    // The caption is built with the Japanese text whatever the current language is; the status
    // carries both captions.
    status.tabLabelList.push_back(ui.Label(
        &button->transform(),
        {.name = "Caption", .text = tab.captionJp, .fontSize = 22, .width = 150, .depth = c + 1}));
    // Moved in last, once the sprite and the label are in its lists, as the local status must not
    // be used after this.
    help->helpStatusList.push_back(std::move(status));
  }
}

// Paging under the paper: previous, the page number, next, the end of a set, and the close.
void AddPageControls(const UiBuilder& ui, engine::Transform* t, engine::GameObject* holder,
                     HelpManager* help, int c) {
  // The method names in these buttons are plain strings sent to the holder, where the HelpManager
  // sits. Renaming one of those methods means changing the string here too, and the compiler will
  // not point it out.
  help->prevPaperButton = ui.Button(t, {.name = "Help Prev",
                                        .sprite = "help_prev_button",
                                        .pos = {-150, -320},
                                        .size = {80, 64},
                                        .depth = c,
                                        .target = holder,
                                        .method = "PrevPaper"})
                              ->GetComponent<engine::UISprite>();
  help->nextPaperButton = ui.Button(t, {.name = "Help Next",
                                        .sprite = "help_next_button",
                                        .pos = {150, -320},
                                        .size = {80, 64},
                                        .depth = c,
                                        .target = holder,
                                        .method = "NextPaper"})
                              ->GetComponent<engine::UISprite>();
  // Built without text; only its place, size and width are settled here.
  help->pageIndexLabel = ui.Label(
      t, {.name = "Help Page Index", .pos = {0, -320}, .fontSize = 28, .width = 160, .depth = c});
  engine::GameObject* end = ui.Button(t, {.name = "Help End",
                                          .sprite = "help_end_button",
                                          .pos = {0, -368},
                                          .size = {200, 52},
                                          .depth = c,
                                          .target = holder,
                                          .method = "EndPaper"});
  // The end button is kept as a whole object, unlike the previous and next buttons, which are kept
  // as their sprites.
  help->endObject = end;
  help->endLabel = ui.Label(
      &end->transform(), {.name = "Help End Label", .fontSize = 24, .width = 190, .depth = c + 1});
  // A returning reader sees that this book was read to the end before: a mark in the corner
  // across from the ×, clear of the tabs.
  engine::GameObject* read = ui.Node(t, {.name = "Help Read", .pos = {-200, 366}});
  ui.Sprite(&read->transform(), {.name = "Help Read Mark",
                                 .sprite = "check_mark",
                                 .pos = {0, 8},
                                 .size = {32, 32},
                                 .depth = c});
  LocalLabel(ui, &read->transform(),
             {.name = "Help Read Label", .pos = {0, -20}, .fontSize = 16, .width = 72, .depth = c},
             "読んだよ", "Read");
  // The mark and its label are children of this one node, so switching the node shows or hides
  // both. It starts hidden.
  read->SetActive(false);
  help->flagEndObject = read;
  // Inside the book's corner, clear of the × of a window the book opens over.
  ui.Button(t, {.name = "Help Close",
                .sprite = "help_close_button",
                .pos = {205, 365},
                .size = {48, 48},
                .depth = c,
                .target = holder,
                .method = "ClosePaper"});
}

}  // namespace

// The prefixes and page counts are written by hand and have to agree with Books: six how-to pages
// and three item pages per language. A larger count would name pages that have no template, a
// smaller one would leave the last pages out.
std::vector<HelpTab> BubbleHelpTabs() {
  return {{"help_jp_", "help_en_", 6, "遊び方", "How to play"},
          {"help_item_jp_", "help_item_en_", 3, "アイテム", "Items"}};
}

// Built-in books are searched first, so an added book under a built-in prefix is not returned. An
// unknown prefix gives null. The result points into a static book and must not be freed.
const std::vector<HelpPage>* StandInHelpBook(const std::string& prefix) {
  if (auto it = Books().find(prefix); it != Books().end()) return &it->second;
  auto added = AddedBooks().find(prefix);
  return added == AddedBooks().end() ? nullptr : &added->second;
}

void AddStandInHelpBook(const std::string& prefixJp, const std::string& prefixEn,
                        const std::vector<HelpPage>& pagesJp,
                        const std::vector<HelpPage>& pagesEn) {
  // The pairs hold pointers, so the loop itself copies no page list; the copy is made when a list
  // is stored below.
  for (const auto& [prefix, pages] :
       {std::pair{&prefixJp, &pagesJp}, std::pair{&prefixEn, &pagesEn}}) {
    // The templates are looked for each time: a reset resource folder gets them again.
    auto it = AddedBooks().emplace(*prefix, *pages).first;
    // Goes over the stored list, not the one passed in. When the prefix was already there, emplace
    // left the first list in place, and the new pages are ignored.
    for (size_t i = 0; i < it->second.size(); ++i) {
      std::string name = *prefix + std::to_string(i + 1);
      // A name that already has a template keeps it, which makes repeated calls harmless.
      if (foundation::ResourceFolder::FindTemplate(name)) continue;
      const HelpPage* page = &it->second[i];
      // The builder runs after this call has returned, so it holds its own copy of the name and a
      // pointer to the stored page, never to the caller's list.
      foundation::ResourceFolder::RegisterTemplate(
          name, [name, page](engine::Engine& e) { return BuildPage(e, name, *page); });
    }
  }
}

// Numbers start at 1, so the first page of "help_jp_" is "help_jp_1". With none of the names
// taken, a call registers 18 templates: six and three pages in two languages. Later calls add only
// those that are no longer found.
void RegisterStandInHelpPages() {
  for (const auto& [prefix, pages] : Books()) {
    for (size_t i = 0; i < pages.size(); ++i) {
      std::string name = prefix + std::to_string(i + 1);
      if (foundation::ResourceFolder::FindTemplate(name)) continue;
      const HelpPage* page = &pages[i];
      foundation::ResourceFolder::RegisterTemplate(
          name, [name, page](engine::Engine& e) { return BuildPage(e, name, *page); });
    }
  }
}

// Only the built-in pages are registered here. A tab that uses another book needs
// AddStandInHelpBook called for its prefixes before its pages are asked for. The returned manager
// is a component of the new holder object.
HelpManager* AddHelpPages(engine::Engine& e, engine::Transform* parent,
                          const std::vector<HelpTab>& tabs, const std::string& flagKey, int depth) {
  RegisterStandInHelpPages();
  const UiBuilder ui{e};
  // The holder carries the manager and stays active, while the paper under it is what gets hidden.
  // Buttons inside the paper therefore send to an object outside it.
  engine::GameObject* holder = ui.Node(parent, {.name = "Help"});
  auto* help = holder->AddComponent<HelpManager>();
  help->HelpFlagKey = flagKey;
  // The page is drawn among the widgets of the screen the help opens on.
  help->endPanel = parent ? parent->gameObject().GetComponentInParent<engine::UIPanel>() : nullptr;
  help->tabColorOn = engine::Color::White();
  help->tabColorOff = engine::Color{0.6f, 0.6f, 0.65f, 1};
  engine::GameObject* paper = ui.Node(&holder->transform(), {.name = "Help Paper"});
  help->helpPaper = paper;
  engine::Transform* t = &paper->transform();
  // The dim behind the paper takes every touch meant for the screen below.
  engine::GameObject* dim =
      ui.Blocker(t, {.name = "Help Filter", .depth = depth + kFilter, .alpha = 0.5f});
  // Switched on in its own right, so the dim shows as soon as the paper above it is activated.
  dim->SetActive(true);
  // Deep enough below the paging row for the end of a set to sit clear of the frame's rim.
  ui.Sprite(t, {.name = "Help Frame",
                .sprite = "help_frame",
                .pos = {0, -10},
                .size = {500, 840},
                .depth = depth + kPaper});

  engine::GameObject* quad = ui.Node(t, {.name = "Help Page", .pos = {0, 10}});
  auto* loader = quad->AddComponent<ResourceFolderBytesLoader>();
  // Gives the loader the base for page depths: the page's own 0 to 2 then fall on depth + 2 to
  // depth + 4.
  loader->depth = depth + kPage;
  help->resourceFolderBytesLoader = loader;

  // Buttons sit at depth + 6 and their captions one higher, above everything a page draws.
  const int c = depth + kControls;
  AddHelpTabs(ui, t, holder, help, tabs, c);
  AddPageControls(ui, t, holder, help, c);
  // Hiding the paper hides the whole window at once. Its children keep their own active state, so
  // reactivating the paper brings them back, with the read mark still off until it is switched on
  // itself.
  paper->SetActive(false);
  return help;
}

}  // namespace shell
