#pragma once
// The game server's replies to the account operations (see Service): the backup upload's
// account identity, the restore's backup, and the two steps of a device transfer. The app
// manager and the transfer screen read them under their own names
// (`using UserStatus = MainManagerReplies::UserStatus;`). Keys are the server's, in its mixed
// styles; a key that is missing keeps the default, a value of the wrong type fails the whole
// record, so a reply of the wrong shape is never half applied.
#include <optional>
#include <string>
#include <vector>

struct MainManagerReplies {
  // Reply of the backup upload.
  struct UserStatus {
    int user_id = 0;
    std::string deviceId;
    std::string user_name;
    std::string user_state01, user_state02, user_state03, user_state04, user_state05;
    int user_state09 = 0;  // badge count
    std::string resistered_id;
    int delete_flg = 0;  // 1: drop the local record and restore from the server
    int isFirst = 0;     // 1: the server counts the account as new
    bool status = false;
    bool eof = false;

    template <class V>
    void Fields(V& v) {
      v("user_id", user_id);
      v("deviceId", deviceId);
      v("user_name", user_name);
      v("user_state01", user_state01);
      v("user_state02", user_state02);
      v("user_state03", user_state03);
      v("user_state04", user_state04);
      v("user_state05", user_state05);
      v("user_state09", user_state09);
      v("resistered_id", resistered_id);
      v("delete_flg", delete_flg);
      v("isFirst", isFirst);
      v("status", status);
      v("eof", eof);
    }
  };

  // Reply of the restore. Arrays the server leaves out stay absent; an element that is null is
  // absent too (and skipped by the merge) rather than read as 0, which for furniture would mean
  // "owned".
  struct UserStatusItems {
    struct CatState {
      std::string name;  // empty: keep the local name
      int st01 = 0;      // strokes
      int st02 = 0;      // meals
      int st03 = 0;      // identity number
      int st04 = 0;      // scale in hundredths
      int st05 = 0;      // seconds left of a running mixing
      int no = 0;        // cat kind, 1 to 31
      int useFlag = 0;

      template <class V>
      void Fields(V& v) {
        v("name", name);
        v("st01", st01);
        v("st02", st02);
        v("st03", st03);
        v("st04", st04);
        v("st05", st05);
        v("no", no);
        v("useFlag", useFlag);
      }
    };
    using IntArray = std::optional<std::vector<std::optional<int>>>;

    std::string userAchieve;
    std::string userItems;
    std::string userEvent;
    std::string userDifficult;
    bool status = false;  // the reply carries a backup
    std::optional<std::vector<std::optional<CatState>>> userCats;
    std::optional<std::vector<std::optional<std::string>>> c1Array;
    IntArray c2Array, c3Array;
    // Furniture: element i is item number i + 1, its value the use flag plus one.
    IntArray h1Array, b1Array, t1Array, f1Array, ct1Array, fd1Array, w1Array, wd1Array, m1Array,
        d1Array, to1Array;
    bool eof = false;  // the reply is complete

    template <class V>
    void Fields(V& v) {
      v("userAchieve", userAchieve);
      v("userItems", userItems);
      v("userEvent", userEvent);
      v("userDifficult", userDifficult);
      v("status", status);
      v("userCats", userCats);
      v("c1Array", c1Array);
      v("c2Array", c2Array);
      v("c3Array", c3Array);
      v("h1Array", h1Array);
      v("b1Array", b1Array);
      v("t1Array", t1Array);
      v("f1Array", f1Array);
      v("ct1Array", ct1Array);
      v("fd1Array", fd1Array);
      v("w1Array", w1Array);
      v("wd1Array", wd1Array);
      v("m1Array", m1Array);
      v("d1Array", d1Array);
      v("to1Array", to1Array);
      v("eof", eof);
    }
  };
};

struct DeviceChangeCodeReplies {
  // Reply of the change-code request.
  struct ChangeCode {
    std::string newDeviceChangeCode;
    std::string expirationDatetime;  // shown as received
    bool eof = false;

    template <class V>
    void Fields(V& v) {
      v("newDeviceChangeCode", newDeviceChangeCode);
      v("expirationDatetime", expirationDatetime);
      v("eof", eof);
    }
  };

  // Reply of the transfer. Done only when isComplete is true and errorCode is 0 or less.
  struct IsComplete {
    bool isComplete = false;
    int errorCode = 0;  // 2: the code has expired; any other refusal: the codes are not valid
    bool eof = false;

    bool Done() const { return isComplete && errorCode <= 0; }

    template <class V>
    void Fields(V& v) {
      v("isComplete", isComplete);
      v("errorCode", errorCode);
      v("eof", eof);
    }
  };
};
