// The item log: one fire-and-forget record per item bought, used, found or won, with the
// diamond balance around it.
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallUrl.h"
#include "shopcore/BuyDiamondWindow.h"

// Flattens one item event into alternating field names and text values and sends it as a form,
// with no result handed back to the caller. UserItemsFields alone decides the layout and
// SendUserItemsData passes its own arguments on in the same order. Several of them are plain ints
// side by side, so a swapped pair still compiles and shows up only as wrong values in the log. The
// stage number travels as coin_type, and the item amounts as user_state01 to user_state03.
std::vector<std::string> BuyDiamondWindow::UserItemsFields(int itemCategory, int itemId,
                                                           int stageNumber, int itemNum,
                                                           int itemBefore, int itemAfter,
                                                           int diamondValue, int diamondBefore,
                                                           int diamondAfter) {
  // The list holds strings, so numbers go in as decimal text: 5 becomes "5".
  auto n = [](int v) { return std::to_string(v); };
  return {"device_id",     Global::deviceId,
          "item_category", n(itemCategory),
          "item_id",       n(itemId),
          "coin_type",     n(stageNumber),
          "coin_usage",    n(diamondValue),
          "coin_before",   n(diamondBefore),
          "coin_after",    n(diamondAfter),
          "user_state01",  n(itemNum),
          "user_state02",  n(itemBefore),
          "user_state03",  n(itemAfter),
          "app_ver",       "1"};
}

void BuyDiamondWindow::SendUserItemsData(int itemCategory, int itemId, int stageNumber, int itemNum,
                                         int itemBefore, int itemAfter, int diamondValue,
                                         int diamondBefore, int diamondAfter) {
  using Velmora::SceneScript::WebCall::Json::JsonManager;
  using Velmora::SceneScript::WebCall::Json::URL;
  auto fields = UserItemsFields(itemCategory, itemId, stageNumber, itemNum, itemBefore, itemAfter,
                                diamondValue, diamondBefore, diamondAfter);
  // A new field must be added as a name followed by its value, or every later pair shifts by one.
  JsonManager::Fields form(fields.begin(), fields.end());
  // Create may give no operation; the record is then dropped and the caller is not told.
  if (auto op = JsonManager::Create(URL::InsertUserItems(), form)) op->Start();
}

std::string BuyDiamondWindow::QuestionText(bool japanese) {
  return japanese ? "ダイヤモンドと交換しますか？" : "Do you want to use this?";
}
