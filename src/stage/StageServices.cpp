/*
 * Thin helpers that pass the stage's requests on to the app shell, the popups and the record
 * poster. Scene loads and the cat switch have a fallback for when the shell's singleton is absent,
 * and popup calls do nothing without a MessageWindow. Item records are built into fields and go
 * through the same Post as the others, which picks the poster anew for each record.
 */
#include "stage/StageServices.h"

#include "data/DataNeeds.h"
#include "data/FormPoster.h"
#include "data/RequestLayerPoster.h"
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/GameObject.h"
#include "engine/ResetForTests.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"
#include "shopcore/BuyDiamondWindow.h"

namespace stage {

namespace {
// Returned by reference so that UsePoster and the test reset can both replace the stored pointer.
// It is not owned here, so a poster set through UsePoster must outlive its use.
FormPoster*& Poster() {
  static FormPoster* poster = nullptr;
  return poster;
}
// A test's poster must not be called once the test is over.
engine::ResetForTests resetPoster([] { Poster() = nullptr; });

}  // namespace

void LoadScene(const std::string& name) {
  if (SceneManager2* m = SceneManager2::instance()) {
    m->Load(name);
  } else {
    DataNeeds::Get().loadScene(name);
  }
}

// Without a MainManager the cat features count as on.
bool CatFlag() {
  MainManager* m = MainManager::instance();
  return m ? m->catFlag : true;
}

// An empty callback returns before the request, so no advert is asked for.
void ShowAd(std::function<void(bool)> done) {
  if (!done) return;
  // The advert must answer once; a second answer is dropped.
  auto once = std::make_shared<bool>(false);
  // The flag is shared by pointer, so copies of this callback still count as one. It is set before
  // done runs, which also drops an answer arriving from inside done.
  StageNeeds::Get().showAd([once, done](bool shown) {
    if (*once) return;
    *once = true;
    done(shown);
  });
}

// ---- popups

static MessageWindow* PopupOf(const engine::Handle<engine::GameObject>& o) {
  engine::GameObject* g = o.Get();
  return g ? g->GetComponent<MessageWindow>() : nullptr;
}
void OpenPopup(const engine::Handle<engine::GameObject>& o) {
  if (auto* p = PopupOf(o)) p->Open();
}
void ClosePopup(const engine::Handle<engine::GameObject>& o) {
  if (auto* p = PopupOf(o)) p->Close();
}
bool PopupOpen(const engine::Handle<engine::GameObject>& o) {
  auto* p = PopupOf(o);
  return p && p->openFlag();
}
void SetPopupText(const engine::Handle<engine::GameObject>& o, const std::string& text) {
  if (auto* p = PopupOf(o)) p->setText(text);
}

// ---- records

void StageRecords::UsePoster(FormPoster* poster) {
  Poster() = poster;
}

void StageRecords::Post(const std::string& operation, const std::vector<std::string>& fields) {
  Post(operation, fields, nullptr);
}

void StageRecords::Post(const std::string& operation, const std::vector<std::string>& fields,
                        std::function<void()> answered, std::function<void()> failed) {
  FormPoster* p = Poster() ? Poster() : &RequestLayerPoster::Shared();
  std::function<void(const std::string&)> success;
  // Left empty when the caller gave no answered callback; otherwise the reply text is dropped and
  // only its arrival is told.
  if (answered) success = [answered = std::move(answered)](const std::string&) { answered(); };
  // failed is copied, not moved, because it is needed again below when PostForm returns false.
  if (!p->PostForm(operation, fields, std::move(success), failed)) {
    Debug::LogWarning("the record " + operation + " could not be sent");
    if (failed) failed();
  }
}

void StageRecords::SendUserItemsData(int itemCategory, int itemId, int stageNumber, int itemNum,
                                     int itemBefore, int itemAfter, int diamondValue,
                                     int diamondBefore, int diamondAfter) {
  Post("/history/insertUserItems",
       BuyDiamondWindow::UserItemsFields(itemCategory, itemId, stageNumber, itemNum, itemBefore,
                                         itemAfter, diamondValue, diamondBefore, diamondAfter));
}

}  // namespace stage
