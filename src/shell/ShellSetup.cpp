/*
 * Builds the objects that outlive scene changes and links them to each other. CreateRunObjects
 * looks for each object before making it, so a second call adds only what is absent. The order
 * matters: the data wrappers come first, then the overlay, then the app manager and the scene
 * loader, which both hang their screen parts under that overlay. The desktop plug-ins are
 * registered by a separate call.
 */
#include "shell/ShellSetup.h"

#include "data/CommonService.h"
#include "data/DBManagerBasic.h"
#include "data/SaveData.h"
#include "engine/Camera.h"
#include "engine/CameraStack.h"
#include "engine/Engine.h"
#include "engine/PluginBridge.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "foundation/Global.h"
#include "foundation/UserData.h"
#include "foundation/ZorvanJsonManager.h"
#include "shell/AlertDialog.h"
#include "shell/DesktopNotificationPlugin.h"
#include "shell/InformationDialog.h"
#include "shell/LocalNotification.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/NativeDialogs.h"
#include "shell/ProgressBar.h"
#include "shell/SceneManager2.h"
#include "shell/SimpleDialog.h"
#include "shell/UiBuilder.h"

namespace shell {
namespace {

// Sources are appended to bgmList in this order, so code that picks one by position depends on it.
constexpr const char* kBgmClips[] = {"bgm_map", "bgm_game", "bgm_cage"};
// Appended to soundList in this order: counted from 0, se_touch lands at 14 and se_stroke at 18. A
// new clip at the end leaves the earlier positions unchanged.
constexpr const char* kSoundClips[] = {
    "se_book_flip",    "se_buy_item",        "se_dialog",     "se_game_over", "se_get_diamond",
    "se_get_exp",      "se_get_new_cat",     "se_heat",       "se_level_up",  "se_rest_touch_bonus",
    "se_stage_clear",  "se_stage_lock_open", "se_stage_open", "se_star",      "se_touch",
    "se_bubble_break", "se_bubble_fall",     "se_eat_food",   "se_stroke"};

// Makes one child object per clip, named after the clip. The music flag also decides looping, so
// background tracks repeat and effects play once.
engine::AudioSource* Source(engine::Engine& e, engine::Transform* parent, const char* clip,
                            bool music) {
  auto* s = e.CreateObject(clip, parent)->AddComponent<engine::AudioSource>();
  s->clip = clip;
  s->music = music;
  s->loop = music;
  return s;
}

// Makes sure a run-long object with this name carries a T. The search includes inactive objects,
// so a switched-off one is not made twice. An object that has the name but lacks T is left alone,
// and a new one is created beside it.
template <class T>
void Wrapper(engine::Engine& e, const char* name) {
  engine::GameObject* o = e.FindIncludingInactive(name);
  if (o && o->GetComponent<T>()) return;
  o = e.CreateObject(name);
  o->AddComponent<T>();
  e.KeepAcrossLoads(o);
}

// The offer wall's reward message: hidden until a reward arrives, closed by its OK button.
// (The desktop has no offer wall, so nothing opens it here.)
void AddTapJoyMessage(engine::Engine& e, engine::Transform* overlay, MainManager& m) {
  const UiBuilder ui{e};
  constexpr int kDepth = 940;
  engine::GameObject* node = ui.Node(overlay, {.name = "TapJoy Message"});
  MessageWindow* window =
      ui.Popup(&node->transform(), {.name = "TapJoy Message Window", .depth = kDepth});
  // The parts go under the popup's content node, not under the popup object itself.
  engine::Transform* w = PopupContent(window);
  ui.Sprite(w,
            {.name = "Frame", .sprite = "dialog_frame", .size = {420, 280}, .depth = kDepth + 1});
  m.tapJoyMessageWindowTitle = ui.Label(
      w, {.name = "Title", .pos = {0, 80, 0}, .fontSize = 26, .width = 380, .depth = kDepth + 2});
  window->textMesh = ui.Label(
      w, {.name = "Text", .pos = {0, 10, 0}, .fontSize = 34, .width = 380, .depth = kDepth + 2});
  // The button finds its handler by name on the manager's object, so this text must match the
  // method name the manager binds.
  ui.Button(w, {.name = "OK",
                .sprite = "button_small",
                .pos = {0, -80, 0},
                .size = {160, 56},
                .depth = kDepth + 2,
                .target = &m.gameObject(),
                .method = "FinishTapJoyMessage",
                .caption = "OK",
                .captionJp = shell::kOkJp});
  m.tapJoyMessageWindow = window;
  m.tapJoyMessageObject = node;
  // The outer node is what gets hidden; the manager keeps pointers to the node, window and title,
  // so it can fill and show them later.
  node->SetActive(false);
}
}  // namespace

void CreateRunObjects(engine::Engine& e) {
  const shell::UiBuilder ui{e};
  Wrapper<Zorvan::Android::UserData>(e, "UserData");
  // The save model before everything that reads the player record.
  if (!SaveData::instance) Wrapper<SaveData>(e, "SaveData");
  Wrapper<DBManagerBasic>(e, "DBManagerBasic");
  Wrapper<DBManagerBasicMst>(e, "DBManagerBasicMst");
  Wrapper<Zorvan::Android::AlertDialog>(e, "AlertDialog");
  Wrapper<Zorvan::Android::ProgressDialog>(e, "ProgressDialog");
  Wrapper<Velmora::Android::Dialog::DialogManager>(e, "DialogManager");
  // Asked for only after the UserData wrapper exists, and a country that is already set is kept.
  if (Global::country.empty()) Global::country = Zorvan::Android::UserData::CountryCode();

  // Above every screen, below the dialogs: the fade panel and the touch filter.
  engine::GameObject* overlay = e.FindIncludingInactive("Shell Overlay");
  // Looked up outside the two blocks below because both need it, even when only one of them has
  // something to build.
  if (!overlay) {
    engine::UIRoot* root = engine::UIRoot::Create(e, "Shell Overlay");
    overlay = &root->gameObject();
    overlay->GetComponent<engine::UIPanel>()->depth = 900;
    if (engine::Camera* cam = root->camera()) cam->depth = engine::CameraDepth::kShellOverlay;
    e.KeepAcrossLoads(overlay);
  }

  // The object stays inactive while the sound lists, touch filter and dialogs are filled in, and
  // is switched on last, so the manager does not start with half of its fields set.
  if (!MainManager::instance()) {
    engine::GameObject* o = e.CreateObject("MainManager");
    o->SetActive(false);
    auto* m = o->AddComponent<MainManager>();
    for (const char* clip : kBgmClips)
      m->bgmList.emplace_back(Source(e, &o->transform(), clip, true));
    for (const char* clip : kSoundClips)
      m->soundList.emplace_back(Source(e, &o->transform(), clip, false));
    // Higher depths lie in front: the touch filter at 950 is below the fade at 960, and the
    // waiting wheel at 965 is above both.
    m->displayFillter = ui.Blocker(&overlay->transform(), {.name = "Display Filter", .depth = 950});
    AddInformationDialog(e, &overlay->transform(), *m);
    AddTapJoyMessage(e, &overlay->transform(), *m);
    e.KeepAcrossLoads(o);
    o->SetActive(true);
  }

  if (!SceneManager2::instance()) {
    engine::GameObject* o = e.CreateObject("SceneManager2");
    o->SetActive(false);
    auto* loader = o->AddComponent<SceneManager2>();
    // The fade panel starts opaque and active, so the screen is covered from the moment the loader
    // exists.
    engine::GameObject* fade =
        ui.Blocker(&overlay->transform(), {.name = "Fade Panel", .depth = 960, .alpha = 1});
    fade->SetActive(true);
    loader->fadeSprite = fade;
    loader->fadeTime = 0.3f;
    // The waiting wheel in the lower right corner, over the fade, while a change is under way.
    engine::UISprite* wheel = ui.Sprite(&overlay->transform(), {.name = "Loading",
                                                                .sprite = "progress_wheel",
                                                                .pos = {220, -420, 0},
                                                                .size = {56, 56},
                                                                .depth = 965});
    wheel->gameObject().AddComponent<ProgressBar>();
    // Hidden at first; the loader gets the wheel's object below and can show it when needed.
    wheel->gameObject().SetActive(false);
    loader->loading = &wheel->gameObject();
    o->SetActive(true);
  }

  // The custom web service: its request host and the once-per-run login (or registration)
  // live for the whole run, so a scene change does not cut the replies off.
  if (!e.FindIncludingInactive("WebService")) {
    engine::GameObject* o = e.CreateObject("WebService");
    o->AddComponent<Zorvan::JsonManager>();
    o->AddComponent<Zorvan::WebService::CommonService>();
    e.KeepAcrossLoads(o);
  }
}

void RegisterDesktopShellPlugins() {
  // The dialog plug-ins have their own registration; only the notification one is added here,
  // under the class name that LocalNotification declares, so the name is not spelled twice.
  RegisterDesktopDialogPlugins();
  engine::PluginBridge::Register(Zqv::LocalNotification::ClassName,
                                 std::make_shared<DesktopNotificationPlugin>());
}

}  // namespace shell
