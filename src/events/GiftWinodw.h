#pragma once
// The gift box: the presents the server holds for the player, each received one by one from its
// row's button (granted through the central grant once the server has handed it over), and the
// history of the presents received. Two tabs over one clipped scroll panel.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "shell/MessageWindow.h"

namespace Velmora::SceneScript::WebCall::Json {
class JsonOperation;
}

struct GiftRecords {
  struct Present {
    int id = 0, userId = 0, senderId = 0, presentType = 0, elementId = 0, elementVolume = 0;
    int isPending = 0;
    std::string insertDatetime, presentGetTime, userMessage;
    template <class V>
    void Fields(V& v) {
      v("id", id), v("userId", userId), v("senderId", senderId), v("presentType", presentType);
      v("elementId", elementId), v("elementVolume", elementVolume), v("isPending", isPending);
      v("insertDatetime", insertDatetime), v("presentGetTime", presentGetTime);
      v("userMessage", userMessage);
    }
  };
  struct Data {
    int page_max = 0;
    std::optional<std::vector<std::optional<Present>>> present_list;
    template <class V>
    void Fields(V& v) {
      v("page_max", page_max), v("present_list", present_list);
    }
  };
  // The answer to receiving one: "result" 1 and the present handed over, else "result" 0.
  // Every answer of the server ends with "eof": one without it was cut on its way.
  struct Received {
    std::optional<int> result;
    std::optional<Present> present;
    bool eof = false;
    template <class V>
    void Fields(V& v) {
      v("result", result), v("present", present), v("eof", eof);
    }
    // Nothing but the server's own "no": any other reply may hide a present already handed over.
    bool IsRefusal() const { return result == 0 && !present && eof; }
  };
};

class GiftIndex : public engine::Behaviour<GiftIndex> {
 public:
  engine::Handle<engine::UILabel> textLabel, insertTimeLabel, getTimeLabel, getCountLabel;
  engine::Handle<engine::UISprite> icon, background;
  engine::Handle<engine::GameObject> getButton;
  int id = 0, presentType = 0, elementId = 0, elementVolume = 0;
  bool getFlag = false;  // shown as received
  bool present = false;  // a receive request runs (or failed)
  std::shared_ptr<Velmora::SceneScript::WebCall::Json::JsonOperation> jsonOperation;

  static void BindMethods(engine::MethodTable& table);
  static GiftIndex* Build(engine::Engine& e, engine::Transform* parent, const std::string& name);
  void OnClick();
  void GetGift();
  // Handles the server's answer to receiving this present (none: the reply was not the record).
  // Only a clear hand-over grants and only a clear refusal forgets; anything else keeps the
  // present asked and settles it against the server's history at once.
  void ApplyReceived(const GiftRecords::Received* reply);
  void SettleAgainstHistory();
  void Hide();
};

class GiftWinodw : public engine::Behaviour<GiftWinodw> {
 public:
  static constexpr const char* PresentIconActiveKey = "plesentIconActive";
  static constexpr float rowStep = 105;

  engine::Handle<GiftIndex> indexOriginal;
  std::vector<engine::Handle<GiftIndex>> indexList, indexHistoryList;
  bool historyFlag = true;
  engine::Handle<engine::UIPanel> draggablePanel;
  engine::Vector3 draggablePanelDefaultPosition;
  engine::Vector2 draggablePanelDefaultClipOffset;
  engine::Handle<engine::UISprite> giftTabSprite, recordTabSprite;
  engine::Handle<engine::UILabel> giftTabLabel, recordTabLabel;
  engine::Handle<MessageWindow> messageWindow;
  engine::Handle<engine::GameObject> newLabel;
  // The line each tab shows instead of an empty frame once its list has come empty.
  engine::Handle<engine::GameObject> emptyGiftLine, emptyHistoryLine;
  std::shared_ptr<Velmora::SceneScript::WebCall::Json::JsonOperation> jsonOperation;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& table);

  void ClickOpenButton();
  void GetList();
  void GetHistory();
  void GetListSuccess(Velmora::SceneScript::WebCall::Json::JsonOperation& op);
  void GetHistorySuccess(Velmora::SceneScript::WebCall::Json::JsonOperation& op);
  void CreateIndex(const GiftRecords::Data& data, std::vector<engine::Handle<GiftIndex>>& list);
  void ChangeTabColor();
  void HideIndexList(std::vector<engine::Handle<GiftIndex>>& list);
  // Presents asked for in an earlier run and never settled: granted when the server's history
  // shows them handed over.
  void ResumePendingGifts();
  void ApplyPendingHistory(const GiftRecords::Data& history);
  // Settles the presents still asked (only `onlyId` when given) against the server's history.
  static void SettleFromHistory(const GiftRecords::Data& history, std::optional<int> onlyId);

 private:
  void DestroyRows(std::vector<engine::Handle<GiftIndex>>& list);
  void ShowEmptyLines(bool gift, bool history);
  void ResetPanel();
  void SetTabLabels();
};
