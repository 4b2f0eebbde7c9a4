/*
 * Runs a tabbed page viewer around the tab that statusIndex selects, where each tab remembers its
 * own page. Opening the help and changing the tab both go through InitPaper, which picks the file
 * prefix for the language and refreshes picture, counter, buttons and tab colours; paging then
 * changes just the page number and what depends on it. The end button and the back key both finish
 * in ClosePaper, which tells the listeners. Without a valid tab the getters give empty or zero
 * values.
 */
#include "shell/HelpManager.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/BackKeyLayers.h"
#include "shell/MainManager.h"

namespace {

void Show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

template <class Widget>
void Show(engine::Handle<Widget>& w, bool on) {
  if (Widget* widget = w.Get()) Show(&widget->gameObject(), on);
}

}  // namespace

void HelpManager::BindMethods(engine::MethodTable& t) {
  t.Bind("OpenHelp", &HelpManager::OpenHelp);
  t.Bind("NextPaper", &HelpManager::NextPaper);
  t.Bind("PrevPaper", &HelpManager::PrevPaper);
  t.Bind("EndPaper", &HelpManager::EndPaper);
  t.Bind("ClosePaper", &HelpManager::ClosePaper);
  t.Bind("ChangeHelp", &HelpManager::ChangeHelp);
}

bool HelpManager::HelpFlag() const {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e && e->preferences().GetInt(HelpFlagKey, 0) == 1;
}

void HelpManager::SetHelpFlag(bool value) {
  // The flag is never taken back once the help was read.
  if (!value) return;
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->preferences().SetInt(HelpFlagKey, 1);
}

// Null when statusIndex lies outside the list, which callers must test. The pointer leads into
// helpStatusList, so it must not be kept across a change to that list.
HelpManager::HelpStatus* HelpManager::HelpStatusNow() {
  if (statusIndex < 0 || statusIndex >= static_cast<int>(helpStatusList.size())) return nullptr;
  return &helpStatusList[statusIndex];
}

std::string HelpManager::SpriteNameJp() {
  HelpStatus* s = HelpStatusNow();
  return s ? s->spriteNameJp : std::string();
}

std::string HelpManager::SpriteNameEn() {
  HelpStatus* s = HelpStatusNow();
  return s ? s->spriteNameEn : std::string();
}

int HelpManager::PaperMax() {
  HelpStatus* s = HelpStatusNow();
  return s ? s->paperMax : 0;
}

int HelpManager::PaperNo() {
  HelpStatus* s = HelpStatusNow();
  return s ? s->paperNo : 0;
}

void HelpManager::SetPaperNo(int page) {
  if (HelpStatus* s = HelpStatusNow()) s->paperNo = page;
}

bool HelpManager::shown() const {
  engine::GameObject* p = helpPaper.Get();
  return p && p->activeSelf();
}

void HelpManager::OpenHelp() {
  // Has to come before InitPaper, which already asks the loader for a page.
  if (ResourceFolderBytesLoader* l = resourceFolderBytesLoader.Get()) l->uiPanel = endPanel;
  InitPaper();
  if (engine::UILabel* l = endLabel.Get())
    l->setText(MainManager::GetLanguageIsJapanese(false) ? "閉じる" : "Close");
  // This object appears only for a player who has once read the help to the end.
  if (engine::GameObject* f = flagEndObject.Get()) Show(f, HelpFlag());
  engine::Handle<HelpManager> self(this);
  shell::BackKeyLayers::Push({helpPaper, [self] { return self && self.Get()->shown(); },
                              [self] {
                                if (self) self.Get()->ClosePaper();
                              }});
}

void HelpManager::InitPaper() {
  Show(helpPaper.Get(), true);
  HelpStatus* s = HelpStatusNow();
  if (!s) return;
  paperName = MainManager::GetLanguageIsJapanese(false) ? s->spriteNameJp : s->spriteNameEn;
  // A tab not shown yet has page -1 and starts at 1; a tab left on page 3 comes back on page 3.
  if (s->paperNo <= 0) s->paperNo = 1;
  LoadPage();
  SetPageIndex();
  SetTabColor(statusIndex);
}

void HelpManager::LoadPage() {
  if (ResourceFolderBytesLoader* l = resourceFolderBytesLoader.Get())
    l->Set(paperName + std::to_string(PaperNo()));
}

void HelpManager::SetPageIndex() {
  int page = PaperNo(), pages = PaperMax();
  if (engine::UILabel* l = pageIndexLabel.Get())
    l->setText(std::to_string(page) + "/" + std::to_string(pages));
  // The end object appears on the last page alone. With 8 pages, page 1 offers next, page 8 offers
  // previous and the end; a tab of one page shows the end at once and no arrows.
  Show(endObject.Get(), page == pages);
  Show(prevPaperButton, page > 1);
  Show(nextPaperButton, page < pages);
}

void HelpManager::SetTabColor(int onIndex) {
  bool japanese = MainManager::GetLanguageIsJapanese(true);
  for (int i = 0; i < static_cast<int>(helpStatusList.size()); ++i) {
    HelpStatus& tab = helpStatusList[i];
    engine::Color c = i == onIndex ? tabColorOn : tabColorOff;
    for (auto& s : tab.tabSpriteList)
      if (engine::UISprite* sprite = s.Get()) sprite->color = c;
    for (auto& l : tab.tabLabelList) {
      engine::UILabel* label = l.Get();
      if (!label) continue;
      label->color = c;
      label->setText(japanese ? tab.tabTextJp : tab.tabTextEn);
    }
  }
}

void HelpManager::NextPaper() {
  if (!HelpStatusNow()) return;
  // Held at the last page: on page 8 of 8, min(9, 8) stays 8 and the same page is loaded again.
  SetPaperNo(std::min(PaperNo() + 1, PaperMax()));
  SetPageIndex();
  LoadPage();
}

void HelpManager::PrevPaper() {
  if (!HelpStatusNow()) return;
  SetPaperNo(std::max(PaperNo() - 1, 1));
  SetPageIndex();
  LoadPage();
}

void HelpManager::EndPaper() {
  // Set before closing, because ClosePaper runs the onClose listeners and they may ask whether the
  // help was read.
  SetHelpFlag(true);
  ClosePaper();
}

void HelpManager::ClosePaper() {
  // Taken before the paper is hidden, so closing help that is already closed does not tell the
  // listeners a second time.
  bool wasShown = shown();
  Show(helpPaper.Get(), false);
  shell::BackKeyLayers::Remove(helpPaper.Get());
  // Comes last, so a listener finds the help hidden and its back-key layer gone, and can open its
  // own window.
  if (wasShown) engine::EventDelegate::Execute(onClose);
}

void HelpManager::ChangeHelp(const std::string& stringIndex) {
  int index = 0;
  auto [ptr, ec] =
      std::from_chars(stringIndex.data(), stringIndex.data() + stringIndex.size(), index);
  // Text that does not start with a number, or the tab already showing, changes nothing.
  if (ec != std::errc() || index == statusIndex) return;
  int previous = statusIndex;
  statusIndex = index;
  // The new index is tried first and taken back if no such tab exists: with two tabs, "5" leaves
  // the current one selected and on screen.
  if (!HelpStatusNow()) {
    statusIndex = previous;
    return;
  }
  InitPaper();
}
