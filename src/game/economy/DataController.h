#pragma once
// The player's progress: first-run initialisation of the store, the stamina stock with its
// one-second clock and regeneration, and every query and change of level, ending and hint
// state. Every query reads the store afresh; every change writes one whole entry back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "gui/Types.h"

namespace game {

class DataController : public engine::SceneObject {
 public:
  DataController() : engine::SceneObject("DataController") {}
  static DataController* Instance();

  // ---- tables (the tips table stays text; lookups parse it afresh) ----------------------------
  std::string TipsJson;
  std::string getLevelName(const std::string& Index) const;
  std::string getLevelTip(const std::string& levelKey, int index) const;
  std::string getLocalValue(const std::string& key) const;

  // ---- first run ------------------------------------------------------------------------------
  void InitGame(bool bFlag);

  // ---- stamina and the clock ------------------------------------------------------------------
  std::int64_t lifeTime = 1;
  std::int64_t TheAwardTime = 300;
  std::int64_t awardTime = 300;
  // One callback each; the stamina panel sets them, replacing the last panel's. They stay set
  // after that panel is disposed, so a setter must pass a callback that holds its panel weakly
  // and checks it (wrap it with panelSlot, economy/PanelSlot.h): a panel that has gone gets no
  // further updates. The clock calls a copy, so a callback may replace its own slot.
  std::function<void()> ActionOneSecondPassed;
  std::function<void()> ActionTiLiChanged;
  int getTiLi() const;
  // Every change of the stock: caps at 100, refuses (false, nothing happens) below 0, stores,
  // shows the requested change as a popup, then calls ActionTiLiChanged. A regeneration
  // (`huifu`) leaves a stock above 100 as it is.
  bool setTiLi(int changedValue, bool huifu);
  // The popup of a change of `num` on top of the root (StaminaPopup.cpp); none for 0.
  void effectTiLi(int num);
  std::int64_t getAwardTime() const { return awardTime; }
  std::int64_t getLifeTime() const { return lifeTime; }
  // Starts the one-second clock, a routine of this object that runs for the rest of the launch;
  // its first step runs at once. A second call while it runs does nothing.
  void updateTimeAsync();

  // ---- progress queries -------------------------------------------------------------------------
  bool isBack = false;
  int getLevelState(int level) const;
  // The states of `count` levels from `first` on, from one read of the store and the table (a
  // level list asks for twenty at once).
  std::vector<int> getLevelStates(int first, int count) const;
  void setLevelState(int level, int state);
  // Whether each of `count` levels from `first` on has had its good ending (its key "_1"
  // reached), from one read of the store and the table; false for a number with no record.
  std::vector<bool> getLevelsWon(int first, int count) const;
  void LevelPassed();
  bool getAchievementsState(const std::string& Index) const;
  void setAchievementsState(const std::string& Index, int state);
  int getAchievementsIsNew(const std::string& Index) const;
  void setAchievementsIsNew(const std::string& Index, int state);
  int getLevelTipsState(const std::string& Index) const;
  void setLevelTipsState(const std::string& Index, int state);

 protected:
  void awake() override;

 private:
  engine::Routine clockLoop();
  void clockStep();

  // Moves a stamina popup from waitingPopups_ onto the root, unless it has gone meanwhile.
  void putPopupOnRoot(const gui::WeakRef<gui::Object>& popup);

  engine::RoutineId clockRoutine_ = 0;
  // Stamina popups made but not yet on the root (they go on it 0.05 s after they are made).
  std::vector<gui::Ref<gui::Object>> waitingPopups_;
};

}  // namespace game
