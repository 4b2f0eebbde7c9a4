#pragma once
// The game server's answer to the information-dialog request: the entries it offers for one
// display occasion, in the server's order. Only the first active entry is ever considered.
#include <optional>
#include <string>
#include <vector>

struct MainManagerIncentiveFlag {
  struct Attribute {
    int id = 0;
    int activeFlg = 0;
    std::string startDatetime;
    std::string endDatetime;
    int dispType = 0;
    int intervalType = 0;  // version entries: the latest version; others: stages to pass
    int intervalVolume = 0;
    int stateCode = 0;
    int textCode = 0;  // 1: no negative button, 2: no positive button
    int isOneTimeOnly = 0;
    int incentiveType = 0;
    int incentiveVolume = 0;
    std::string title;
    std::string message;
    std::string textOk;
    std::string textNg;
    std::string imageName;
    std::string url;

    template <class V>
    void Fields(V& v) {
      v("id", id);
      v("activeFlg", activeFlg);
      v("startDatetime", startDatetime);
      v("endDatetime", endDatetime);
      v("dispType", dispType);
      v("intervalType", intervalType);
      v("intervalVolume", intervalVolume);
      v("stateCode", stateCode);
      v("textCode", textCode);
      v("isOneTimeOnly", isOneTimeOnly);
      v("incentiveType", incentiveType);
      v("incentiveVolume", incentiveVolume);
      v("title", title);
      v("message", message);
      v("textOk", textOk);
      v("textNg", textNg);
      v("imageName", imageName);
      v("url", url);
    }
  };

  std::optional<std::vector<std::optional<Attribute>>> incentive_list;

  template <class V>
  void Fields(V& v) {
    v("incentive_list", incentive_list);
  }
};
