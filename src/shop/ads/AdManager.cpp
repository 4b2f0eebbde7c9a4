/*
 * Keeps one ad table in force for the run and passes plug-in answers on to slots. Registration
 * puts the cached or default table in force, then Start asks the server for a newer one; a usable
 * reply replaces the table and the cache, anything else leaves them. When the request ends, the
 * steps that waited for a table run once. The state is static, so it outlives the manager object
 * and works without one; only the networks' ids and the scene node need a live manager.
 */
#include "shop/ads/AdManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "foundation/Utility.h"
#include "foundation/ZorvanJsonManager.h"
#include "foundation/ZorvanUrl.h"
#include "shop/ads/AdController.h"

namespace Zorvan::Android::Ad {
namespace {

// Assigning a fresh state also clears oldAdTableRead, so the next test reads the preferences
// again.
engine::ResetForTests resetAdState([] { AdManager::state() = {}; });

engine::Preferences* Prefs() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? &e->preferences() : nullptr;
}

}  // namespace

AdManager::RunState& AdManager::state() {
  static RunState s;
  return s;
}

void AdManager::BindMethods(engine::MethodTable& t) {
  t.Bind("OnLoadStart", &AdManager::OnLoadStart);
  t.Bind("OnLoadSuccess", &AdManager::OnLoadSuccess);
  t.Bind("OnLoadFailure", &AdManager::OnLoadFailure);
  t.Bind("OnShowStart", &AdManager::OnShowStart);
  t.Bind("OnShowSuccess", &AdManager::OnShowSuccess);
  t.Bind("OnShowFailure", &AdManager::OnShowFailure);
  t.Bind("OnCloseStart", &AdManager::OnCloseStart);
  t.Bind("OnCloseSuccess", &AdManager::OnCloseSuccess);
  t.Bind("OnCloseFailure", &AdManager::OnCloseFailure);
  t.Bind("OnClickAd", &AdManager::OnClickAd);
  t.Bind("OnLeaveApplication", &AdManager::OnLeaveApplication);
  t.Bind("OnReturnFromAd", &AdManager::OnReturnFromAd);
}

// When the base reports an instance already there, the table stays as it is, so a second manager
// cannot put the old table over one that was fetched.
bool AdManager::RegisterInstance() {
  bool already = Zorvan::Singleton<AdManager>::RegisterInstance();
  if (!already) state().table = OldAdTable();
  return already;
}

void AdManager::Start() {
  // Only the registered manager sends the request; a duplicate would fetch the table again.
  if (instance.Get() != this) return;
  LoadAdTable([](std::shared_ptr<AdTable>) { RunStartExecute(); });
}

// ---------------------------------------------------------------- the table

std::shared_ptr<AdTable> AdManager::OldAdTable() {
  RunState& s = state();
  // The flag makes this a single read per run, even when nothing usable was found. The default
  // table then fills in, so the result is not null.
  if (!s.oldAdTableRead) {
    s.oldAdTableRead = true;
    engine::Preferences* prefs = Prefs();
    s.oldAdTable = ReadAdTableCache(prefs ? prefs->GetString(OldAdTableKey, "") : "");
    if (!s.oldAdTable) s.oldAdTable = std::make_shared<AdTableDefault>();
  }
  return s.oldAdTable;
}

// Writes the preferences only. A table that OldAdTable has already read stays the same for this
// run, and the new text counts from the next one.
void AdManager::SetOldAdTable(const AdTable* table) {
  std::optional<std::string> text = WriteAdTableCache(table);
  engine::Preferences* prefs = Prefs();
  if (!text || !prefs) return;
  prefs->SetString(OldAdTableKey, *text);
  prefs->Save();
}

void AdManager::LoadAdTable(TableResult result) {
  auto success = [](Zorvan::JsonOperation& op) {
    AdTable* reply = op.GetJson<AdTable>();
    // A reply that does not map, or maps without rows, keeps the table in force and the cache.
    if (!reply || !reply->list) return;
    RunState& s = state();
    s.table = std::make_shared<AdTable>(*reply);
    s.connect = true;
    SetOldAdTable(s.table.get());
  };
  // With a table in force this changes nothing, so a failed later request also keeps the connect
  // flag of the earlier success.
  auto fallBack = [](Zorvan::JsonOperation&) {
    RunState& s = state();
    if (s.table) return;
    s.connect = false;
    s.table = OldAdTable();
  };
  // The fallback runs here too, because a reply that success turned away never reaches the failure
  // callback. With no table yet and a reply without rows, this is where the old table comes in,
  // before result is told.
  auto finally = [fallBack, result](Zorvan::JsonOperation& op) {
    fallBack(op);
    if (result) result(state().table);
  };
  LoadAdTable(success, fallBack, finally);
}

void AdManager::LoadAdTable(Callback success, Callback failure, Callback finally) {
  auto op =
      Zorvan::JsonManager::Create(Zorvan::Url::LoadAdTable(), kTableTimeLimit, std::move(success),
                                  std::move(failure), std::move(finally), {"a", "a"});
  if (op) op->Start();
}

// A key that asks again loses its earlier step and its turn: A, B, A leaves B, then A with the
// newer step.
void AdManager::AddStartExecute(const engine::Handle<engine::Object>& key,
                                std::function<void(std::shared_ptr<AdTable>)> step) {
  auto& waiting = state().StartExecute;
  std::erase_if(waiting, [&](auto& e) { return e.first == key; });
  waiting.emplace_back(key, std::move(step));
}

void AdManager::RunStartExecute() {
  // The list is moved out before the loop, since a step may call AddStartExecute and change it;
  // such a step waits for the next run. The clear gives the moved-from vector a known empty state.
  auto waiting = std::move(state().StartExecute);
  state().StartExecute.clear();
  for (auto& [key, step] : waiting)
    if (step) step(state().table);
}

const AdTable::Status* AdManager::RowFor(int setting) {
  const auto& table = state().table;
  return table ? table->RowFor(setting, CountryCode()) : nullptr;
}

void AdManager::Judge(AdSetting setting, const JudgeResult& result) {
  Judge(static_cast<int>(setting), result);
}

// The result is called before this returns. Without an engine there is no random source, so no
// draw is made and company 0 is passed with the row.
void AdManager::Judge(int setting, const JudgeResult& result) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  const AdTable::Status* row = RowFor(setting);
  AdJudgement j = e ? JudgeRow(row, e->random()) : AdJudgement{0, row};
  if (result) result(j.company, j.row);
}

// One active row with this id is enough, whatever its country; RowFor, in contrast, looks for the
// device's country.
bool AdManager::AdEnabled(AdSetting setting) {
  const auto& table = state().table;
  if (!table || !table->List()) return false;
  for (const auto& row : *table->List())
    if (row && row->id == static_cast<int>(setting) && row->active == 1) return true;
  return false;
}

// The index is a position in the list, not a placement id. The pointer leads into the table in
// force, so do not keep it across a table load.
const AdTable::Status* AdManager::GetAdStatus(int index) {
  const auto& table = state().table;
  if (!table || !table->List() || index < 0) return nullptr;
  const auto& rows = *table->List();
  if (static_cast<size_t>(index) >= rows.size() || !rows[index]) return nullptr;
  return &*rows[index];
}

std::string AdManager::CountryCode() {
  return Utility::CountryCode();
}

// ---------------------------------------------------------------- slots and plug-ins

void AdManager::RegisterAdController(AdController* slot) {
  if (!slot || slot->destroyPending()) return;
  auto& list = state().adController;
  engine::Handle<AdController> handle(slot);
  // Walking from the end lets dead handles be erased without shifting the entries still to be
  // visited. The walk stops at the slot itself if it is already listed, so a slot is held once.
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i].Get()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (list[i] == handle) {
      return;
    }
  }
  list.push_back(handle);
}

void AdManager::CloseAll() {
  for (auto& h : state().adController)
    if (AdController* slot = h.Get()) slot->Close();
}

// Null without a manager; the plug-in objects use that as their test for whether a load makes
// sense.
AdInfomation* AdManager::AdInfomationData() {
  AdManager* m = instance.Get();
  return m ? &m->adInfomation : nullptr;
}

engine::GameObject* AdManager::SceneNode() {
  AdManager* m = instance.Get();
  return m ? &m->gameObject() : nullptr;
}

std::string AdManager::SceneNodeName() {
  engine::GameObject* node = SceneNode();
  return node ? node->name : std::string();
}

// Slots about to be destroyed are passed over, so a late answer cannot wake them.
AdController* AdManager::GetAdController(const std::string& id) const {
  for (auto& h : state().adController) {
    AdController* slot = h.Get();
    if (slot && !slot->destroyPending() && slot->AdId() == id) return slot;
  }
  return nullptr;
}

// Finds the slot by id and calls the given method on it. An answer whose id no live slot holds is
// dropped without a word.
template <class F>
void AdManager::Route(const std::string& id, F call) {
  // An empty id names no plug-in object; it must not reach a slot that has none.
  if (id.empty()) return;
  if (AdController* slot = GetAdController(id)) (slot->*call)();
}

// This and the answers below share one path: the bound name brings the id, and Route calls the
// slot's method of the same name.
void AdManager::OnLoadStart(const std::string& id) {
  Route(id, &AdController::OnLoadStart);
}
void AdManager::OnLoadSuccess(const std::string& id) {
  Route(id, &AdController::OnLoadSuccess);
}
void AdManager::OnLoadFailure(const std::string& id) {
  Route(id, &AdController::OnLoadFailure);
}
void AdManager::OnShowStart(const std::string& id) {
  Route(id, &AdController::OnShowStart);
}
void AdManager::OnShowSuccess(const std::string& id) {
  Route(id, &AdController::OnShowSuccess);
}
void AdManager::OnShowFailure(const std::string& id) {
  Route(id, &AdController::OnShowFailure);
}
void AdManager::OnCloseStart(const std::string& id) {
  Route(id, &AdController::OnCloseStart);
}
void AdManager::OnCloseSuccess(const std::string& id) {
  Route(id, &AdController::OnCloseSuccess);
}
void AdManager::OnCloseFailure(const std::string& id) {
  Route(id, &AdController::OnCloseFailure);
}
void AdManager::OnClickAd(const std::string& id) {
  Route(id, &AdController::OnClickAd);
}
void AdManager::OnLeaveApplication(const std::string& id) {
  Route(id, &AdController::OnLeaveApplication);
}
void AdManager::OnReturnFromAd(const std::string& id) {
  Route(id, &AdController::OnReturnFromAd);
}

}  // namespace Zorvan::Android::Ad
