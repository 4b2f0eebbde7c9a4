/*
 * Answers the game's ad plug-in calls inside the process. RegisterDesktopAdPlugins puts an AdClass
 * per qualified name into the plug-in bridge; its New makes an ad object whose Call sorts load,
 * show and close into the handlers of the concrete class. A load has to come first, since it
 * stores the receiver name and id that later messages carry. The in-house objects build a dialog
 * view and hand it to Present, which keeps at most one popup up per object. Their close messages
 * come from the popup's destruction, not from OnClose.
 */
#include "shop/ads/DesktopAdPlugins.h"

#include "engine/Engine.h"
#include "engine/PluginBridge.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/NativeDialogs.h"
#include "shell/UiBuilder.h"
#include "shop/ads/AdPluginObject.h"

namespace shop {
namespace {

using engine::PluginArgs;
using engine::PluginResult;
using engine::PluginValue;

constexpr const char* kAdKind = "ad";

// An index past the end or a value of another type gives an empty string, so a short argument list
// never throws.
std::string Text(const PluginArgs& args, size_t i) {
  if (i >= args.size()) return {};
  if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}

// Only a stored bool counts: a number or the text "true" reads as false.
bool Flag(const PluginArgs& args, size_t i) {
  if (i >= args.size()) return false;
  auto* b = std::get_if<bool>(&args[i]);
  return b && *b;
}

bool IsSecureLink(const std::string& url) {
  return url.rfind("https://", 0) == 0 && shell::ExternalUrl::IsWebAddress(url);
}

// Tells the ad manager when the popup goes, however it goes (a button, the back key, the
// slot's close, a scene change of the slot).
class AdPopupWatch : public engine::Behaviour<AdPopupWatch> {
 public:
  std::function<void()> closed;
  void OnDestroy() override {
    // The callback moves to a local first, so it stays alive while it runs even if this member
    // changes meanwhile.
    if (auto call = std::move(closed)) call();
  }
};

// What every ad object remembers from its load: whom to answer, under which id.
class AdObjectBase : public engine::PluginObject {
 public:
  // A handled call returns an empty PluginValue and an unknown name nullopt, so the caller can
  // tell the two apart.
  PluginResult Call(const std::string& method, const PluginArgs& args) override {
    if (method == "load") {
      // Stored before OnLoad runs, because the messages sent there already need both. The whole
      // list is passed on, so subclasses count their indexes from the same start.
      manager_ = Text(args, 0);
      id_ = Text(args, 1);
      return OnLoad(args);
    }
    if (method == "show") return OnShow(args);
    if (method == "close") return OnClose();
    return std::nullopt;
  }

 protected:
  virtual PluginResult OnLoad(const PluginArgs& args) = 0;
  virtual PluginResult OnShow(const PluginArgs& args) = 0;
  virtual PluginResult OnClose() { return PluginValue{}; }
  // Silent until a load has named a receiver.
  void Tell(const char* message) const {
    if (!manager_.empty()) engine::PluginBridge::Answer(manager_, message, id_);
  }
  std::string manager_, id_;
};

// An outside network on the desktop: it never has an advert to give.
class NoFillAdObject : public AdObjectBase {
 protected:
  PluginResult OnLoad(const PluginArgs&) override {
    Tell("OnLoadStart");
    Tell("OnLoadFailure");
    return PluginValue{};
  }
  // A show fails without a start message before it or a close message after it.
  PluginResult OnShow(const PluginArgs&) override {
    Tell("OnShowFailure");
    return PluginValue{};
  }
};

// The popups of the game's own adverts.
class InHouseAdObject : public AdObjectBase {
 protected:
  // Sends nothing itself: destroying the object triggers its AdPopupWatch, which reports the
  // close. Messages added here would reach the receiver twice. If the popup is already gone, only
  // the handle is reset.
  PluginResult OnClose() override {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
      if (shell::NativeDialog* d = popup_.Get()) e->Destroy(&d->gameObject());
    }
    popup_.Reset();
    return PluginValue{};
  }

  // Shows the popup once; a second show while it is up changes nothing.
  void Present(shell::NativeDialogView view) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // Without an engine, or with a popup already up, the view is dropped and no message goes out.
    if (!e) return;
    if (popup_.Get()) return;
    view.kind = kAdKind;
    shell::NativeDialog* dialog = shell::NativeDialogs::Present(*e, std::move(view));
    popup_ = dialog;
    Decorate(*e, *dialog);
    // The callback holds copies instead of this object, because the popup can outlive it and a
    // later load may change the id. The close is reported under the id the popup was shown with.
    std::string manager = manager_, id = id_;
    auto* watch = dialog->gameObject().AddComponent<AdPopupWatch>();
    watch->closed = [manager, id] {
      if (manager.empty()) return;
      engine::PluginBridge::Answer(manager, "OnCloseStart", id);
      engine::PluginBridge::Answer(manager, "OnCloseSuccess", id);
    };
    // Sent after the watch is in place, so a receiver that closes the advert in answer still gets
    // its close messages.
    Tell("OnShowStart");
    Tell("OnShowSuccess");
  }

 private:
  // The mark that tells the player this is an advert.
  static void Decorate(engine::Engine& e, shell::NativeDialog& dialog) {
    const shell::UiBuilder ui{e};
    engine::Transform* t = &dialog.gameObject().transform();
    // These values hold when no "Dialog Frame" child with a sprite is found.
    int depth = 1000;
    engine::Vector3 corner{-170, 120, 0};
    for (engine::Transform* child : t->children()) {
      if (child->gameObject().name != "Dialog Frame") continue;
      if (auto* frame = child->gameObject().GetComponent<engine::UISprite>()) {
        depth = frame->depth;
        // Measured from the frame's centre to a point inside its top left corner: a 600 by 400
        // frame gives x = -300 + 64 = -236 and y = 200 - 34 = 166.
        corner = {-frame->width / 2.0f + 64, frame->height / 2.0f - 34, 0};
      }
    }
    // The label hangs under the dialog's own transform, so it goes away with the popup. Its depth
    // is two above the frame's: 10 becomes 12.
    ui.Label(t, {.name = "Ad Mark",
                 .text = MainManager::GetLanguageIsJapanese(false) ? "広告" : "AD",
                 .pos = corner,
                 .fontSize = 18,
                 .width = 80,
                 .depth = depth + 2,
                 .color = engine::Color{0.55f, 0.45f, 0.35f, 1}});
  }

  engine::Handle<shell::NativeDialog> popup_;
};

// The interstitial: the page the table row promotes, to open or to close.
class InHouseInterstitial : public InHouseAdObject {
 protected:
  PluginResult OnLoad(const PluginArgs& args) override {
    // Kept for Open, which may run at the end of this load (argument 2 is true) or at a later
    // show, whose own arguments are not read.
    link_ = Text(args, 6);
    Tell("OnLoadStart");
    Tell("OnLoadSuccess");
    if (Flag(args, 2)) Open();
    return PluginValue{};
  }
  PluginResult OnShow(const PluginArgs&) override {
    Open();
    return PluginValue{};
  }

 private:
  void Open() {
    bool jp = MainManager::GetLanguageIsJapanese(false);
    // Decides the popup's shape: a link that passes shows its address and an open button before
    // the close button; otherwise a general message stands with the close button alone.
    bool linked = IsSecureLink(link_);
    shell::NativeDialogView view;
    view.title = jp ? "おすすめのアプリ" : "Recommended for you";
    view.message = linked ? link_ : (jp ? "新しいアプリが出ました！" : "A new app is out!");
    if (linked) {
      // Copied because the button is pressed later, when this object may hold another link or be
      // gone.
      std::string link = link_, manager = manager_, id = id_;
      view.buttons.push_back({jp ? "開く" : "Open", "", "", "", [link, manager, id] {
                                if (!manager.empty()) {
                                  engine::PluginBridge::Answer(manager, "OnClickAd", id);
                                  engine::PluginBridge::Answer(manager, "OnLeaveApplication", id);
                                }
                                // Runs after the two messages, and also when there is no receiver
                                // to tell.
                                shell::ExternalUrl::Open(link);
                              }});
    }
    view.buttons.push_back({jp ? "閉じる" : "Close", "", "", "", {}});
    Present(std::move(view));
  }

  std::string link_;
};

// The dialog: title, text and up to three buttons, each answering its receiver by name.
class InHouseDialog : public InHouseAdObject {
 protected:
  PluginResult OnLoad(const PluginArgs&) override {
    Tell("OnLoadStart");
    Tell("OnLoadSuccess");
    return PluginValue{};
  }
  // The content comes with the show, not the load. Argument 0 is not used; 1 is the title and 2
  // the message.
  PluginResult OnShow(const PluginArgs& a) override {
    shell::NativeDialogView view;
    view.title = Text(a, 1);
    view.message = Text(a, 2);
    // Starts at 3, 7 and 11, so arguments 3 to 14 form three groups of four, caption first.
    // Missing ones read as empty, so three entries are pushed in every case.
    for (size_t at = 3; at < 15; at += 4)
      view.buttons.push_back({Text(a, at), Text(a, at + 1), Text(a, at + 2), Text(a, at + 3), {}});
    // An advert never traps the player: with no button at all, one closes it.
    bool any = false;
    // Only the caption decides whether an entry counts as a button.
    for (auto& b : view.buttons) any = any || !b.caption.empty();
    if (!any)
      view.buttons.push_back(
          {MainManager::GetLanguageIsJapanese(true) ? "閉じる" : "Close", "", "", "", {}});
    Present(std::move(view));
    return PluginValue{};
  }
};

// One registered class makes many objects: New ignores its arguments and gives a fresh Object with
// its own receiver, id and popup. Static calls are left unanswered.
template <class Object>
class AdClass : public engine::PluginClass {
 public:
  PluginResult CallStatic(const std::string&, const PluginArgs&) override { return std::nullopt; }
  std::shared_ptr<engine::PluginObject> New(const PluginArgs&) override {
    return std::make_shared<Object>();
  }
};

std::string Qualified(const std::string& name) {
  return std::string(Zorvan::Android::Ad::AdPluginObject::PackageName) + "." + name;
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid. A name
// added here is also registered as a no-fill class by the loop in RegisterDesktopAdPlugins.
const std::vector<std::string>& AdNetworkClassNames() {
  static const std::vector<std::string> names = {"NendIcon",
                                                 "NendBanner",
                                                 "NendInterstitial",
                                                 "NendDialog",
                                                 "AsterIcon",
                                                 "GameFeatIcon",
                                                 "GameFeatInterstitial",
                                                 "DirectTapIcon",
                                                 "MediationBunnerManager",
                                                 "InMobiBanner",
                                                 "AdMobInterstitial",
                                                 "AdMobDialog"};
  return names;
}

void RegisterDesktopAdPlugins() {
  for (const std::string& name : AdNetworkClassNames())
    engine::PluginBridge::Register(Qualified(name), std::make_shared<AdClass<NoFillAdObject>>());
  engine::PluginBridge::Register(Qualified("VelmoraInterstitial"),
                                 std::make_shared<AdClass<InHouseInterstitial>>());
  engine::PluginBridge::Register(Qualified("AdDialogNormal"),
                                 std::make_shared<AdClass<InHouseDialog>>());
}

}  // namespace shop
