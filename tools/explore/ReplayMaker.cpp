#include "ReplayMaker.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LevelExplorer.h"
#include "LevelReport.h"
#include "app/GameEntry.h"
#include "app/GameSession.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/TextAssets.h"
#include "game/core/GameRecords.h"
#include "game/flow/GameController.h"
#include "game/level/LevelReplays.h"
#include "game/level/ReplayPath.h"
#include "game/levels/LevelScripts.h"

namespace explore {

namespace {

namespace fs = std::filesystem;
using game::ReplayFile;
using game::ReplayPath;
using game::ReplayStep;

// Raised when what a path is made of changes in a way the files' hash cannot see.
constexpr const char* kMakerVersion = "ways-only 1";
constexpr int kFps = 60;
// A way's ending is recorded within this long after its last move.
constexpr int kEndingFrames = 5 * kFps;
// A replay runs its path's time and then this long at most (the level's intro, the glides of
// the finger, the ending's panel).
constexpr double kReplaySlack = 60;
// What a replay must leave as it was.
constexpr const char* kUntouched[] = {"TiLiNum", "AchievementsState", "AchievementsIsNew", "LevelsState"};
// Nor may it send the analytics an event (each is logged so): nobody played.
constexpr const char* kAnalyticsLine = "analytics ";

std::uint64_t fnv(std::uint64_t h, std::string_view text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// The whole file, or nullopt.
std::optional<std::string> contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files of a folder with one of the extensions, by name.
std::vector<fs::path> filesIn(const fs::path& dir, std::initializer_list<const char*> extensions) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored)) {
    const auto ext = entry.path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<game::LevelScenes> levelTable(const std::string& assetDir) {
  const engine::TextAssets assets(assetDir.empty() ? std::string(FI_ASSET_DIR) : assetDir);
  const auto text = assets.load("LevelScenes");
  return text ? game::parseLevelScenes(*text) : std::vector<game::LevelScenes>{};
}

std::string sceneOf(const std::string& assetDir, int level) {
  for (const auto& row : levelTable(assetDir)) {
    if (row.Index == std::to_string(level)) return row.SceneName;
  }
  return {};
}

std::optional<ReplayFile> readReplayFile(const fs::path& path, std::string& error) {
  return game::loadReplayFile(path.string(), error);
}

// Writes the file whole or not at all: a build stopped half-way leaves the old one.
bool writeReplayFile(const fs::path& path, const ReplayFile& file) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << game::replayFileText(file);
    if (!out.flush()) return false;
  }
  fs::rename(part, path, ignored);
  return !ignored;
}

// Plays a walkthrough in a fresh game and writes down each tap and drag as the points it
// touched, and the time between them; nullopt with `why` when a step cannot be made or the
// ending does not come.
std::optional<ReplayPath> recordWay(const std::string& assetDir, const LevelRun& run, const std::string& key,
                                    const std::string& script, std::string& why) {
  TempFolder data;
  app::GameSession session(gameLaunch(assetDir, data.path()), app::gameHooks());
  session.app().log().setStderrLevel(engine::Log::Level::Error);
  std::ostringstream dumps;
  app::ScriptRunner runner(session, dumps);
  runner.frames(1);
  app::Script parsed;
  try {
    parsed = app::ScriptParser::parse(script, "way");
  } catch (const app::ScriptError& e) {
    why = e.what();
    return std::nullopt;
  }
  ReplayPath path;
  path.level = run.level;
  path.ending = key;
  auto waited = [&path](long frames) {
    if (frames <= 0) return;
    const double seconds = static_cast<double>(frames) / kFps;
    if (!path.steps.empty() && path.steps.back().kind == ReplayStep::Kind::Wait) path.steps.back().seconds += seconds;
    else path.steps.push_back(ReplayStep{ReplayStep::Kind::Wait, seconds, {}, {}, {}});
  };
  // The frames between `level N` and the level scene: a replay starts counting from the scene.
  long beforeScene = 0;
  for (const app::Command& cmd : parsed.commands) {
    std::string unmet;
    switch (cmd.kind) {
      case app::CommandKind::Level:
        unmet = runner.step(cmd);
        while (unmet.empty() && session.app().scenes().activeName() != run.scene && beforeScene < 10 * kFps) {
          runner.frames(1);
          ++beforeScene;
        }
        break;
      case app::CommandKind::Wait: {
        long frames = std::lround(cmd.number * kFps);
        const long spent = std::min(frames, beforeScene);
        beforeScene -= spent;
        frames -= spent;
        runner.frames(frames);
        waited(frames);
        break;
      }
      case app::CommandKind::Tap: {
        ReplayStep step{ReplayStep::Kind::Tap, 0, {}, {}, cmd.paths[0].text};
        unmet = runner.locate(cmd.paths[0], step.from);
        if (unmet.empty()) unmet = runner.step(cmd);
        path.steps.push_back(step);
        break;
      }
      case app::CommandKind::Drag: {
        ReplayStep step{ReplayStep::Kind::Drag, 0, {}, {}, cmd.paths[0].text + " " + cmd.paths[1].text};
        unmet = runner.locate(cmd.paths[0], step.from);
        if (unmet.empty()) unmet = runner.locate(cmd.paths[1], step.to);
        if (unmet.empty()) unmet = runner.step(cmd);
        path.steps.push_back(step);
        break;
      }
      default: unmet = runner.step(cmd); break;
    }
    if (!unmet.empty()) {
      why = "line " + std::to_string(cmd.line) + ": " + unmet;
      return std::nullopt;
    }
  }
  for (int f = 0; f < kEndingFrames; ++f) {
    const auto record = nlohmann::json::parse(session.app().store().getString("AchievementsState"), nullptr, false);
    if (record.is_object() && record.value(key, 0) == 1) return path;
    runner.frames(1);
  }
  why = "the way did not reach the ending";
  return std::nullopt;
}

// The walk stopped as soon as it had every ending, so a way is the shortest among the states seen
// by then, and may take moves the ending does not need (an item picked up and never used). Each
// move is left out in turn, and stays out when the way still reaches its ending without it.
void shorten(const std::string& assetDir, const LevelRun& run, const std::string& key, const std::string& title,
             std::vector<int>& way, ReplayPath& path) {
  for (std::size_t i = 0; i < way.size();) {
    std::vector<int> shorter = way;
    shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
    std::string why;
    if (auto played = recordWay(assetDir, run, key, walkthrough(run, shorter, title, ""), why)) {
      way = std::move(shorter);
      path = std::move(*played);
    } else {
      ++i;
    }
  }
}

// One level's file, made afresh when its files changed; 0 when the level has its file.
int makeOne(const ReplayOptions& o, int level, std::ostream& out) {
  const auto began = std::chrono::steady_clock::now();
  const std::string scene = sceneOf(o.assetDir, level);
  if (scene.empty()) {
    out << "level " << level << ": not in the level table\n";
    return 1;
  }
  const std::string hash = levelInputsHash(o.sourceDir, level, scene);
  const fs::path target = fs::path(o.folder) / game::replayFileName(level);
  std::string error;
  if (auto old = readReplayFile(target, error); old && old->inputs == hash) return 0;

  ExploreOptions e;
  e.level = level;
  e.assetDir = o.assetDir;
  e.walkers = o.walkers;
  e.waysOnly = true;
  const LevelRun run = exploreLevel(e);
  ReplayFile file;
  file.level = level;
  file.scene = scene;
  file.inputs = hash;
  if (!run.faults.empty()) {
    // A level the explorer cannot walk gets a file of missing endings, which its check
    // (replay:levelN) fails on and the book offers nothing of; with no hash, so that the next
    // build tries again.
    for (const auto& fault : run.faults) out << "level " << level << ": " << fault << "\n";
    file.inputs.clear();
    file.missing = run.endings;
    if (writeReplayFile(target, file)) return 0;
    out << "level " << level << ": cannot write " << target.string() << "\n";
    return 1;
  }
  const Findings f = analyse(run.map, static_cast<int>(run.endings.size()));
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < run.endings.size(); ++i) {
    const std::string& key = run.endings[i];
    if (f.endingState[i] < 0) {
      // The explorer's own test says so; the book offers no replay of it.
      out << "level " << level << ": " << key << " not reached, no replay of it\n";
      missing.push_back(key);
      continue;
    }
    auto way = wayTo(f, run.map, f.endingState[i]);
    const std::string title = "Level " + std::to_string(level) + " to the ending " + key;
    std::string why;
    auto path = recordWay(o.assetDir, run, key, walkthrough(run, way, title, ""), why);
    if (!path) {
      // Left out of the file: the book offers no replay of it, and the level's check fails.
      out << "level " << level << ": the way to " << key << " does not play again: " << why << "\n"
          << walkthrough(run, way, title, "") << "\n";
      missing.push_back(key);
      continue;
    }
    shorten(o.assetDir, run, key, title, way, *path);
    path->moves = static_cast<int>(way.size());
    file.endings.emplace(key, std::move(*path));
  }
  file.missing = missing;
  if (!writeReplayFile(target, file)) {
    out << "level " << level << ": cannot write " << target.string() << "\n";
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  char line[200];
  std::snprintf(line, sizeof line, "level %d: replay paths of %zu endings made from %d states in %.1f s (cpu %.1f s)\n", level,
                file.endings.size(), run.map.states, seconds, run.cpuSeconds);
  out << line;
  return 0;
}

std::string storeSnapshot(engine::SettingsStore& store) {
  std::string text;
  for (const char* key : kUntouched) text += std::string(key) + "=" + store.getString(key) + "\n";
  return text;
}

// Plays one path through the game's replay, as the book starts it; empty when it reached its
// ending and left the store as it was, else what went wrong.
std::string checkOne(const ReplayOptions& o, const ReplayPath& path) {
  TempFolder data;
  app::GameSession session(gameLaunch(o.assetDir, data.path()), app::gameHooks());
  session.app().log().setStderrLevel(engine::Log::Level::Error);
  std::ostringstream dumps;
  app::ScriptRunner runner(session, dumps);
  runner.frames(1);
  auto* replays = game::LevelReplays::instance();
  if (!replays) return "the game has no replays";
  engine::SettingsStore& store = session.app().store();
  // The player's store as after the first level: no guide.
  store.setInt("Guide", 1);
  const std::string before = storeSnapshot(store);
  replays->setFolder(o.folder);
  const auto stored = replays->pathOf(path.ending);
  if (!stored) return "the game finds no path of it in " + o.folder;
  const std::size_t linesBefore = session.app().log().lines().size();
  replays->play(*stored, game::BookPlace{path.ending, false, 0});
  double seconds = kReplaySlack;
  for (const auto& step : stored->steps) seconds += step.seconds + 1;
  for (long f = 0; f < std::lround(seconds * kFps) && !replays->lastResult().over; ++f) runner.frames(1);
  const game::ReplayResult& result = replays->lastResult();
  if (!result.over) return "the replay did not end";
  if (!result.reachedWanted()) return result.reached.empty() ? "the replay reached no ending" : "the replay reached " + result.reached;
  if (const std::string after = storeSnapshot(store); after != before) return "the replay changed the store:\n" + before + "to\n" + after;
  const auto& lines = session.app().log().lines();
  for (std::size_t i = linesBefore; i < lines.size(); ++i) {
    if (lines[i].find(kAnalyticsLine) != std::string::npos) return "the replay told the analytics: " + lines[i];
  }
  return {};
}

std::vector<int> levelsOf(const ReplayOptions& o) { return o.levels.empty() ? builtLevels(o.assetDir) : o.levels; }

}  // namespace

std::string levelInputsHash(const std::string& sourceDir, int level, const std::string& scene) {
  const fs::path src(sourceDir);
  const std::string word = game::levelKeyOf(scene);
  std::vector<fs::path> files = {
      src / "src/game/levels" / ("level" + word + ".h"), src / "src/game/levels" / ("level" + word + ".cpp"),
      src / "src/game/levels/LevelScript.h", src / "src/game/levels/LevelScript.cpp",
      src / "src/game/levels/ItemReturns.h", src / "src/game/levels/ItemReturns.cpp",
      src / "assets/ui" / ("Level_" + std::to_string(level) + ".json"), src / "assets/ui/CommunalPacket.json",
      src / "assets/ui/UIVeltrum.json"};
  for (const auto& table : filesIn(src / "assets/tables", {".json"})) files.push_back(table);
  // The level play every level shares, but the replay itself, which plays what the paths say.
  for (const char* dir : {"src/game/level", "src/game/level/detail"}) {
    for (const auto& code : filesIn(src / dir, {".h", ".cpp"})) {
      if (code.filename().string().find("Replay") == std::string::npos) files.push_back(code);
    }
  }
  std::uint64_t h = fnv(1469598103934665603ULL, kMakerVersion);
  for (const auto& file : files) {
    h = fnv(h, fs::relative(file, src).generic_string());
    h = fnv(h, std::string_view("\0", 1));
    const auto text = contentsOf(file);
    h = fnv(h, text ? *text : std::string("missing"));
    h = fnv(h, std::string_view("\0", 1));
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

int makeReplays(const ReplayOptions& options, std::ostream& out) {
  int failed = 0;
  // The folder is there even when no level gets a file: the web page preloads it whole.
  std::error_code made;
  fs::create_directories(options.folder, made);
  if (made) {
    out << "cannot make " << options.folder << ": " << made.message() << "\n";
    return 1;
  }
  for (int level : levelsOf(options)) {
    // A game runs once per process at a time: each level in a process of its own.
    std::ostringstream report;
    out.flush();
    const fs::path log = fs::temp_directory_path() / ("fi-replays-" + std::to_string(getpid()) + "-" + std::to_string(level));
    const pid_t pid = fork();
    if (pid == 0) {
      std::ofstream child(log);
      const int code = makeOne(options, level, child);
      child.flush();
      _exit(code);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    if (auto text = contentsOf(log)) out << *text;
    std::error_code ignored;
    fs::remove(log, ignored);
  }
  return failed == 0 ? 0 : 1;
}

int checkReplays(const ReplayOptions& options, std::ostream& out) {
  int failed = 0, checked = 0;
  for (int level : levelsOf(options)) {
    const fs::path file = fs::path(options.folder) / game::replayFileName(level);
    std::string error;
    const auto paths = readReplayFile(file, error);
    if (!paths) {
      out << file.string() << ": " << error << "\n";
      ++failed;
      continue;
    }
    for (const auto& key : paths->missing) {
      out << "level " << level << ", " << key << ": no path of it plays again (the build's log says why)\n";
      ++failed;
    }
    for (const auto& [key, path] : paths->endings) {
      ++checked;
      if (const std::string why = checkOne(options, path); !why.empty()) {
        out << "level " << level << ", " << key << ": " << why << "\n";
        ++failed;
      } else {
        out << "level " << level << ", " << key << ": replayed in " << path.moves << " moves\n";
      }
    }
  }
  out << checked << " replays checked, " << (failed == 0 ? std::string("all reach their endings") : std::to_string(failed) + " FAULTY") << "\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace explore
