#pragma once
// Where the game's server lives: scheme, host and port, without a closing slash
// ("https://game.example" or, for the stand-in, "http://127.0.0.1:PORT"). Set once at start-up
// from the "server_url" setting (or the in-process stand-in); the address tables read it.
#include <string>

class ServerLocation {
 public:
  static void SetBaseUrl(std::string url);
  static const std::string& BaseUrl();
};
