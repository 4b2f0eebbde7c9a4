#pragma once
// The remote shop configuration: switches the game server sends with "user/loadProductInfo"
// that steer the shop, the header, the map, the stage, the roulette and the ads without an
// update, and the diamond shop window that shows or hides its reward and offer rows by them.
// The switches are process-wide and live here only: the shell asks for them by name through
// its needs, the stage, the map and the events read them here. Only AdDispStage and the video
// Start flag persist.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ResetForTests.h"

namespace Velmora::SceneScript::WebCall::Json {
class JsonOperation;
}

class DiamondShop : public engine::Behaviour<DiamondShop> {
 public:
  enum class TapjoyPlace : int {
    DiamondShop = 0,
    NoLife = 1,
    StageSelect = 2,
    FurnitureShop = 3,
    NormalShop = 4
  };
  enum class VideoAdType : int32_t { None = 0, Daily = 1, Start = 2, AnyTime = 3, Max = 4 };

  struct TapjoyAndCAReward {
    bool show;
    // The offer wall's reward share; no offer wall runs on the desktop, so nothing sets it.
    int caRewardPercentage;
    TapjoyPlace tapjoyPlace;
  };

  struct ProductInfo {
    struct ProductData {
      int id = 0;
      std::string productId, name, spriteName;
      int volume = 0;
      int priceJp = 0;
      std::string price, descriptionJp, description;
      int deleteFlg = 0;
      int categoryId = 0;
      template <class V>
      void Fields(V& v) {
        v("id", id), v("productId", productId), v("name", name), v("spriteName", spriteName);
        v("volume", volume), v("priceJp", priceJp), v("price", price);
        v("descriptionJp", descriptionJp), v("description", description);
        v("deleteFlg", deleteFlg), v("categoryId", categoryId);
      }
    };
    std::vector<std::optional<ProductData>> othersList;
    template <class V>
    void Fields(V& v) {
      v("othersList", othersList);
    }
  };

  static constexpr const char* AdDispStageKey = "AdDispStageKey";
  static constexpr const char* VideoAdStartKey = "VideoAdStartKey";
  static constexpr int AdDispStageDefault = 99999;
  static constexpr int TapjoyPlaceCount = 5;
  static constexpr float DistanceY = -90;

  static inline bool RewardDispFlag = false;
  static inline bool RewardTopFlag = false;
  static inline std::array<TapjoyAndCAReward, TapjoyPlaceCount> TapjoyAndCARewardList = {
      {{false, 0, TapjoyPlace::DiamondShop},
       {false, 0, TapjoyPlace::NoLife},
       {false, 0, TapjoyPlace::StageSelect},
       {false, 0, TapjoyPlace::FurnitureShop},
       {false, 0, TapjoyPlace::NormalShop}}};
  static inline bool SaleFlag = false;
  static inline bool EventButtonActive = false;
  static inline bool DifficultStageButtonActive = false;
  static inline bool DifficultStageFree = false;
  static inline int IconFooterparsent = 0;
  static inline int IconFooterNum = 0;
  static inline bool rouletteTwitterFlag = false;
  static inline VideoAdType videoAdType = VideoAdType::None;
  static inline int VideoAdDailyDispNum = 1;
  static inline int VideoAdHeartMaxNum = 5;
  // The first stage of the in-stage rewards; none until the server sends one.
  static constexpr int NoStageReward = 99999;
  static inline int StageRewardStart = NoStageReward;
  static inline int StageRewardParcent = 0;
  static inline bool firstLoad = true;
  // Counts the configuration replies applied, so a screen built before one landed can tell
  // that its switches moved.
  static inline int ConfigVersion = 0;

  // The threshold of every advertisement gate, kept in the preferences (99999 until the server
  // sends one): ads show once this many normal stages minus one have been reached.
  static int AdDispStage();
  static void SetAdDispStage(int value);
  static bool AdsAllowed(int normalStagesReached) {
    return normalStagesReached >= AdDispStage() - 1;
  }
  // The Start policy's flag, stored inverted (0 or missing = set).
  static bool VideoAdStart();
  static void SetVideoAdStart(bool on);
  // Whether the video life button is offered now; writing false records one use.
  static bool VideoAdActive();
  static void SetVideoAdActive(bool value);

  static void LoadProductInfo();
  static void SuccessLoadProductInfo(Velmora::SceneScript::WebCall::Json::JsonOperation& op);
  static void FailureLoadProductInfo(Velmora::SceneScript::WebCall::Json::JsonOperation& op);
  // The switches a readable reply sets (the reset first).
  static void ApplyProductInfo(const ProductInfo& info);
  static void InitFlag();
  static void InitTapjoyAndCAReward();
  // The switches by the names the app shell asks for; none for a name that is not ours.
  static std::optional<bool> Switch(const std::string& name);
  // Back to the values of a fresh run (tests).
  static void ResetState();

  // ---- the diamond shop window
  engine::Handle<engine::GameObject> rewardObject;
  engine::Handle<engine::GameObject> tapJoyObject;
  // The window's other rows, top first; the reward row goes before or after them.
  std::vector<engine::Handle<engine::GameObject>> rows;

  void Start() override;
  static void BindMethods(engine::MethodTable& table);
};

// The switches are process-wide: every test starts from a fresh run's.
inline engine::ResetForTests resetDiamondShopSwitches([] { DiamondShop::ResetState(); });
