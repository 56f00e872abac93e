#pragma once
// Watching a collected ending again: the book asks for it, the level loads with the ending's
// path to play (LevelReplay, beside the level's controller), and the ending's panel leads back
// to the book where the player was. Nothing of it is charged, recorded or unlocked.
//
// Long-lived, like the game's other controllers: it carries the request from the book into the
// level scene and the book's place back into the menu, and reads the paths the build made
// (ReplayPath), each level's file once.

#include <map>
#include <optional>
#include <string>

#include "engine/SceneObject.h"
#include "game/core/GameRecords.h"
#include "game/level/ReplayPath.h"

namespace game {

// Where the player was in the book: the ending's detail open, on its tab, so far down.
struct BookPlace {
  std::string ending;
  bool failureTab = false;
  float scroll = 0;
};

// How the last replay went, for the build's check of the paths.
struct ReplayResult {
  std::string wanted;   // the ending the path was made for
  std::string reached;  // the ending the level reached; empty when it reached none
  bool over = false;    // the panel is up, or the replay gave up
  bool reachedWanted() const { return over && !wanted.empty() && reached == wanted; }
};

class LevelReplays : public engine::SceneObject {
 public:
  LevelReplays() : engine::SceneObject("LevelReplays") {}
  static LevelReplays* instance();

  // The folder of the level files; the build's replay folder unless set.
  void setFolder(std::string folder);
  const std::string& folder() const { return folder_; }
  // The path of a collected ending's replay; nullopt when its level has no file, a broken one
  // (logged once), or none for this ending.
  std::optional<ReplayPath> pathOf(const std::string& endingKey);
  bool canReplay(const std::string& endingKey) { return pathOf(endingKey).has_value(); }

  // Plays `path` again: the level-intro panel, then the level, playing itself. `from` is where
  // the book is to open again afterwards. Charges nothing.
  void play(ReplayPath path, BookPlace from);
  // The path a level scene being built is to play, taken once.
  std::optional<ReplayPath> takePending();
  bool hasPending() const { return pending_.has_value(); }

  // Said by the playing level: the ending reached (empty: none), the panel up or the replay over.
  void ended(const std::string& reached);
  const ReplayResult& lastResult() const { return result_; }

  // Leaves the level for the main menu, which opens the book where the player left it.
  void backToBook();
  // The book's place, taken once by the menu.
  std::optional<BookPlace> takeBookPlace();

 protected:
  void awake() override;

 private:
  const std::optional<ReplayFile>& fileOf(int level);

  std::string folder_;
  std::map<int, std::optional<ReplayFile>> files_;
  std::optional<ReplayPath> pending_;
  std::optional<BookPlace> place_;
  bool returning_ = false;
  ReplayResult result_;
  // The level the game had started before the replay, put back when it is over.
  std::optional<LevelScenes> levelBefore_;
  int endingIndexBefore_ = 0;
};

// The level number of an ending key ("yezi_1" gives 4), from the level table; 0 when no level
// has that key.
int levelOfEnding(const std::string& endingKey);

}  // namespace game
