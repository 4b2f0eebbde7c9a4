/*
 * Treats a list of page objects as a pager, with pageNumber, counted from 0, as the one record of
 * which page is up. Start brings the page objects and both buttons in line with it; after that the
 * paging methods switch just the page they leave and the page they enter, so they rely on Start
 * having run. Opening and closing the popup leave pageNumber alone, so the help reopens on the
 * page last read.
 */
#include "shell/GimmickHelpManager.h"

#include "engine/GameObject.h"
#include "shell/BackKeyLayers.h"
#include "shell/MessageWindow.h"

namespace {

void Show(engine::Handle<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get())
    if (g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

void GimmickHelpManager::BindMethods(engine::MethodTable& t) {
  t.Bind("OpenHelp", &GimmickHelpManager::OpenHelp);
  t.Bind("EndPaper", &GimmickHelpManager::EndPaper);
  t.Bind("NextPaper", &GimmickHelpManager::NextPaper);
  t.Bind("PrevPaper", &GimmickHelpManager::PrevPaper);
}

void GimmickHelpManager::ShowPage(int page, bool on) {
  if (page >= 0 && page < Pages()) Show(pageList[page], on);
}

void GimmickHelpManager::Start() {
  for (int i = 0; i < Pages(); ++i) ShowPage(i, i == pageNumber);
  Show(prevButton, pageNumber > 0);
  Show(nextButton, pageNumber < Pages() - 1);
}

void GimmickHelpManager::Update() {
  if (engine::UILabel* l = pageLabel.Get())
    l->setText(std::to_string(pageNumber + 1) + "/" + std::to_string(Pages()));
}

void GimmickHelpManager::OpenHelp() {
  MessageWindow* w = window.Get();
  if (!w) return;
  w->Open();
  engine::Handle<MessageWindow> h(w);
  // The layer's callbacks hold a handle and test it before use, since they may run after the
  // window is gone.
  shell::BackKeyLayers::Push({&w->gameObject(), [h] { return h && h.Get()->openFlag(); },
                              [h] {
                                if (h) h.Get()->Close();
                              }});
}

void GimmickHelpManager::EndPaper() {
  if (MessageWindow* w = window.Get()) w->Close();
}

void GimmickHelpManager::NextPaper() {
  // An empty list stops here too, as 0 >= -1.
  if (pageNumber >= Pages() - 1) return;
  ShowPage(pageNumber, false);
  ++pageNumber;
  Show(nextButton, pageNumber < Pages() - 1);
  ShowPage(pageNumber, true);
  Show(prevButton, true);
}

void GimmickHelpManager::PrevPaper() {
  if (pageNumber <= 0) return;
  ShowPage(pageNumber, false);
  --pageNumber;
  Show(prevButton, pageNumber > 0);
  ShowPage(pageNumber, true);
  Show(nextButton, true);
}
