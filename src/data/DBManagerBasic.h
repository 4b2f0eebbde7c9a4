#pragma once
// The database-manager companions of the two access layers (ORMAccess, ORMAccessMst). Each lives
// on a scene object that stays for the whole run: the first one keeps its object across scene
// loads, and a later copy (its scene loaded again) takes its own object away. Neither does more;
// the connections are the access layers' own.
#include "engine/Component.h"

class DBManagerBasic : public engine::Behaviour<DBManagerBasic> {
 public:
  static inline bool objCreated = false;
  void Awake() override;
};

class DBManagerBasicMst : public engine::Behaviour<DBManagerBasicMst> {
 public:
  static inline bool objCreated = false;
  void Awake() override;
};
