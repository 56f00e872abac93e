/*
 * Carries a replay request from the book into a level scene and the player's place back again.
 * play() notes the game's current level and ending number, parks the path and changes scene; the
 * level scene collects the path with takePending(), and backToBook() restores what was noted
 * before leaving for the menu, which collects the place. Paths come from one file per level, found
 * through the level table and cached.
 */
#include "game/level/LevelReplays.h"

#include <filesystem>

#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/economy/TableText.h"
#include "game/flow/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/detail/LevelExits.h"

namespace game {

int levelOfEnding(const std::string& endingKey) {
  auto* game = GameController::Instance();
  if (!game) return 0;
  // Both sides are lowered, so case does not matter here: "yezi_1" is looked up as "yezi".
  const std::string key = lowerAscii(beforeFirstUnderscore(endingKey));
  for (const auto& record : game->mLevelScenesList) {
    if (lowerAscii(levelKeyOf(record.SceneName)) != key) continue;
    try {
      return std::stoi(record.Index);
    } catch (const std::exception&) {
      // An Index that is no number, or is too large for an int, counts as no level.
      return 0;
    }
  }
  return 0;
}

LevelReplays* LevelReplays::instance() { return findInstance<LevelReplays>(); }

void LevelReplays::awake() {
  if (!registerSingleton(*this)) return;
  // A folder set before awake() is kept.
  if (folder_.empty()) folder_ = FI_REPLAY_DIR;
}

void LevelReplays::setFolder(std::string folder) {
  folder_ = std::move(folder);
  // The cached answers belong to the old folder. This also ends any reference fileOf() has given
  // out.
  files_.clear();
}

const std::optional<ReplayFile>& LevelReplays::fileOf(int level) {
  if (auto found = files_.find(level); found != files_.end()) return found->second;
  // The empty entry is made first, so a missing or broken file is remembered too and is neither
  // read nor logged again. References into the map stay valid while other levels are added.
  std::optional<ReplayFile>& file = files_[level];
  const auto path = std::filesystem::path(folder_) / replayFileName(level);
  // A level made after the paths, or a build without them: no replay, and nothing to say.
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return file;
  std::string error;
  file = loadReplayFile(path.string(), error);
  if (!file) Log::Error("ending replays: " + path.string() + ": " + error);
  else if (file->level != level) {
    Log::Error("ending replays: " + path.string() + " holds level " + std::to_string(file->level));
    file.reset();
  }
  return file;
}

std::optional<ReplayPath> LevelReplays::pathOf(const std::string& endingKey) {
  const int level = levelOfEnding(endingKey);
  if (level <= 0) return std::nullopt;
  const auto& file = fileOf(level);
  if (!file) return std::nullopt;
  // The ending must match exactly, case included, unlike the level's key.
  const auto found = file->endings.find(endingKey);
  if (found == file->endings.end()) return std::nullopt;
  return found->second;
}

void LevelReplays::play(ReplayPath path, BookPlace from) {
  auto* game = GameController::Instance();
  if (!game) return;
  // Starts as not over, so the last replay's result cannot pass for this one's.
  result_ = ReplayResult{path.ending, "", false};
  place_ = std::move(from);
  levelBefore_ = game->mLevelScenes;
  endingIndexBefore_ = game->currentAchievementIndex;
  // Taken before the move below, after which `path` must not be read.
  const int level = path.level;
  pending_ = std::move(path);
  returning_ = false;
  game->ChangeSceneToLevel(std::to_string(level));
}

// The exchange leaves pending_ empty, so the next level scene is played by the player.
std::optional<ReplayPath> LevelReplays::takePending() { return std::exchange(pending_, std::nullopt); }

void LevelReplays::ended(const std::string& reached) {
  result_.reached = reached;
  result_.over = true;
}

void LevelReplays::backToBook() {
  // One way back, however often the button is pressed before the scene changes.
  if (returning_) return;
  returning_ = true;
  if (auto* game = GameController::Instance()) {
    // Put back before the scene changes, so the menu sees the game as it was before the replay.
    game->mLevelScenes = levelBefore_;
    game->currentAchievementIndex = endingIndexBefore_;
  }
  LevelController* level = currentLevelController();
  if (level) detail::leaveLevel(engine::LiveRef<LevelController>(*level), &GameController::ChangeSceneToMain);
  else if (auto* game = GameController::Instance()) game->ChangeSceneToMain();
}

std::optional<BookPlace> LevelReplays::takeBookPlace() {
  // The menu has been reached, so the next backToBook() may act again.
  returning_ = false;
  return std::exchange(place_, std::nullopt);
}

}  // namespace game
