// Lives, play time, the login record and the life notification of the app manager.
#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "shell/LocalNotification.h"
#include "shell/MainManager.h"
#include "shell/PlayerStore.h"
#include "shell/ShellNeeds.h"

// Makes up for the time since logoutTime, which SaveUserLogin writes: the timer is lowered by the
// seconds away, then the loop turns each full wait into a life.
void MainManager::InitChancePoint() {
  shell::PlayerStore& store = shell::PlayerStore::Current();
  shell::PlayerRecord* data = store.Data();
  if (!data) return;
  int64_t away = engine::Clock::NowTicks() - data->logoutTime;
  // Needs at least one whole second. A clock set back gives a negative difference, which takes
  // nothing from the timer.
  if (away > TicksPerSecond - 1) {
    float elapsed = static_cast<float>(away / TicksPerSecond);
    data->addChanceTimer -= elapsed;
    store.InitCouplingCat(elapsed);
  }
  // If AddChanceTime were 300, a timer of 100 and 650 seconds away would give -550, then -250,
  // then 50: two lives, with 50 seconds left to the next.
  while (data->addChanceTimer < 0) {
    if (data->chancePoint >= data->chanceMax) {
      // Once lives are full the rest of the time away is dropped and the wait starts whole.
      data->addChanceTimer = AddChanceTime;
      break;
    }
    data->chancePoint += 1;
    data->addChanceTimer += AddChanceTime;
  }
}

void MainManager::UpdateChancePoint() {
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  if (!data) return;
  if (data->chancePoint < data->chanceMax) {
    // Adds at most one life per frame and then starts a full wait.
    data->addChanceTimer -= engine().time().deltaTime();
    if (data->addChanceTimer >= 0) return;
    data->chancePoint += 1;
    data->addChanceTimer = AddChanceTime;
  }
  // While lives are full the timer is held at its full length, so the first life spent starts a
  // complete wait.
  if (data->chancePoint >= data->chanceMax) data->addChanceTimer = AddChanceTime;
}

void MainManager::InitPlayTime() {
  if (shell::PlayerRecord* data = shell::PlayerStore::Current().Data())
    playTimeTotal = data->playTime;
}

void MainManager::UpdatePlayTime() {
  playTimeTotal += engine().time().deltaTime();
}

// Sets the start that SaveUserLogin measures from, so it has to run before the first bookkeeping
// of a session.
void MainManager::InitUserLogin() {
  if (shell::PlayerRecord* data = shell::PlayerStore::Current().Data()) data->loginTotal += 1;
  startTime = RealSeconds();
}

void MainManager::SaveUserLogin() {
  shell::PlayerStore& store = shell::PlayerStore::Current();
  shell::PlayerRecord* data = store.Data();
  if (!data) return;
  int now = RealSeconds();
  int foreground = now - startTime;
  // The period is counted once: a second bookkeeping before the next resume adds nothing.
  startTime = now;
  data->playTime += foreground;
  // Written before the save, so the stored record holds the moment from which InitChancePoint
  // counts the time away.
  data->logoutTime = engine::Clock::NowTicks();
  store.Save();
  store.SaveCouplingCat();

  // The counts as sent are captured by the reply handler, which subtracts exactly these.
  int strokes = store.LoginStrokeNum();
  int eats = store.LoginEatNum();
  shell::ShellNeeds::Fields fields = {"device_id",      Global::deviceId,
                                      "total_playtime", std::to_string(foreground),
                                      "user_value01",   std::to_string(strokes),
                                      "user_value02",   std::to_string(eats),
                                      "app_ver",        "1"};
  // The house counters start again only once the server has them; strokes and feedings made
  // while the record was on its way stay counted.
  shell::ShellNeeds::Get().post("history/insertUserLogin", fields, [strokes, eats](bool ok) {
    if (!ok) return;
    shell::PlayerStore& s = shell::PlayerStore::Current();
    // If 5 strokes were sent and 2 more came before the reply, 7 - 5 leaves 2. The floor of 0
    // covers a counter that has become smaller in the meantime.
    s.LoginStrokeNum() = std::max(0, s.LoginStrokeNum() - strokes);
    s.LoginEatNum() = std::max(0, s.LoginEatNum() - eats);
  });
}

void MainManager::SetNotification() {
  const Parameter* entry = &Parameters[0];
  if (!GetLanguageIsJapanese(false)) entry = &Parameters[1];
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  // Nothing is scheduled when notificationFlag is set, so the flag turns the notice off, nor when
  // lives are already full.
  if (!data || data->notificationFlag || data->chancePoint >= data->chanceMax) return;
  // The time until the last missing life: with 2 of 5 lives, two full waits plus what is left on
  // the running timer.
  float delay = static_cast<float>(data->chanceMax - data->chancePoint - 1) * AddChanceTime +
                data->addChanceTimer;
  Zqv::LocalNotification::SetNotificationAndroid(entry->id, entry->title, entry->text, "", "",
                                                 static_cast<int>(delay), true);
}
