#pragma once
// A stand-in for the stage play's move count and its clear and game-over tests, as far as the
// board's hooks reach them; the stage play manager replaces it. No continue offers here: out of
// moves is game over.
namespace bubble {

enum class PlayResult { None, Clear, GameOver };

struct PlayRules {
  int restTouch = 0;
  int restTouchTotal = 0;  // 0: no move limit
  PlayResult result = PlayResult::None;

  void Start(int moves) {
    restTouch = restTouchTotal = moves;
    result = PlayResult::None;
  }
  void RestTouchDecrement() { --restTouch; }
  void RestTouchDamage(int damage) {
    restTouch -= damage;
    if (restTouch < 0) restTouch = 0;
  }
  bool CheckClear(int diamondNum) {
    if (diamondNum > 0 || result != PlayResult::None) return false;
    result = PlayResult::Clear;
    return true;
  }
  bool CheckGameOver(bool ballUnderMaxFlag) {
    bool outOfMoves = restTouchTotal > 0 && restTouch <= 0;
    if ((!outOfMoves && !ballUnderMaxFlag) || result != PlayResult::None) return false;
    result = PlayResult::GameOver;
    return true;
  }
  void Stalemate() {
    if (result == PlayResult::None) result = PlayResult::GameOver;
  }
};

}  // namespace bubble
