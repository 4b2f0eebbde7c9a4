// The stand-in web site's privacy policy, in both of the game's languages.
#include <string>

#include "GameServer.h"

namespace server {

// The page is built on the first call and kept until the program ends, so the reference stays
// valid and later calls copy nothing. Initialising a local static is thread-safe, so simultaneous
// first requests build it once.
const std::string& PolicyPage() {
  static const std::string page =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Privacy policy</title></head>"
      "<body><h1>Privacy policy</h1>"
      "<p>fizzmelt keeps your progress on this computer. When the game talks to its server it "
      "sends a device id made on first start, your stage results and your house name, so that "
      "backup, rankings and events work. Nothing is sold or shared with anyone else.</p>"
      "<h1>プライバシーポリシー</h1>"
      "<p>fizzmeltは進行状況をこのコンピューターに保存します。サーバーとの通信では、"
      "初回起動時に作られる端末ID、ステージの結果、おうちの名前を送り、"
      "バックアップ・ランキング・イベントに使います。第三者に販売・提供することはありません。</p>"
      "</body></html>\n";
  return page;
}

}  // namespace server
