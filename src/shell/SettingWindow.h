#pragma once
// The settings window and the data transfer popups it opens, drawn with the UI toolkit.
namespace engine {
class Engine;
class Transform;
}  // namespace engine

class DeviceChangeCode;
class Setting;

namespace shell {

// The settings popup (closed) under `parent`, with the transfer screen's popups above it.
Setting* AddSettingWindow(engine::Engine& engine, engine::Transform* parent);
// The transfer screen: its code request, code entry, code display and error popups.
DeviceChangeCode* AddDeviceChangeCode(engine::Engine& engine, engine::Transform* parent);

}  // namespace shell
