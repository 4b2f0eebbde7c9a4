#pragma once
// The desktop side of the ad plug-in classes ("com.velmora.ad.*"). The outside networks have no
// desktop form: each load answers "no fill" (load start, then load failure) through the same
// messages the phone's plug-ins send, so a slot falls back exactly as it does when a network
// has nothing to show. The game's own interstitial and dialog adverts are popups in the
// window: the interstitial shows the advertised page's address with an open and a close
// button, the dialog its title, text and buttons. Both close on the back key; links open only
// when they are https addresses.
#include <string>
#include <vector>

namespace shop {

// The plug-in class names of the outside networks (without the package).
const std::vector<std::string>& AdNetworkClassNames();
void RegisterDesktopAdPlugins();

}  // namespace shop
