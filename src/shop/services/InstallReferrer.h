#pragma once
// The install referrer: the receiver plug-in keeps an install-referrer type on the device; the
// wrapper reads it at its first frame, takes it by name when it arrives later, and lets the app
// manager's flow reset it once used. The receiver may also hand over a device id, which is
// taken only while the game has none of its own, so it never replaces a player's identity.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/AndroidBase.h"

namespace Zorvan::Android {

class InstallReferrer : public engine::Behaviour<InstallReferrer, AndroidBase<InstallReferrer>> {
 public:
  static constexpr const char* kClassName = "com.zelquad.referrer.ReferrerReceiver";
  // The receiver answers the object of this name.
  static constexpr const char* kObjectName = "InstallReferrer";
  std::string ClassName() const override { return kClassName; }

  using Subscriber = std::function<void(int)>;
  // Raised with the type whenever the receiver delivers one; each subscriber under a key, at
  // most once per key.
  class TypeEvent {
   public:
    void Subscribe(const std::string& key, Subscriber call);
    void Unsubscribe(const std::string& key);
    size_t Subscribers() const { return subscribers_.size(); }
    void Raise(int type) const;

   private:
    std::vector<std::pair<std::string, Subscriber>> subscribers_;
  };

  // -1: the receiver has none.
  static int& ReferrerType();
  static TypeEvent& SaveEvent();

  // The stored type, -1 when none; 0 when the receiver cannot be reached.
  static int LoadType();
  static void ResetType();
  void SaveType(const std::string& param);
  void SaveDeviceId(const std::string& param);

  void Start() override;
  static void BindMethods(engine::MethodTable& t);
};

}  // namespace Zorvan::Android

namespace shop {

// The desktop receiver: it knows a type only when the setting gives one (-1 otherwise), and
// forgets it on reset.
void RegisterDesktopReferrerPlugin(int referrerType);

}  // namespace shop
