#include "data/DBManagerBasic.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ResetForTests.h"

namespace {

// The first of its kind stays for the run; a later copy removes its own object.
void KeepFirst(engine::Component& c, bool& created) {
  if (!created) {
    c.engine().KeepAcrossLoads(&c.gameObject());
    created = true;
  } else {
    c.engine().Destroy(&c.gameObject());
  }
}

engine::ResetForTests resetManagers([] {
  DBManagerBasic::objCreated = false;
  DBManagerBasicMst::objCreated = false;
});

}  // namespace

void DBManagerBasic::Awake() {
  KeepFirst(*this, objCreated);
}

void DBManagerBasicMst::Awake() {
  KeepFirst(*this, objCreated);
}
