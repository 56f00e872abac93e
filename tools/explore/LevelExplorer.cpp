#include "LevelExplorer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LevelReport.h"
#include "LevelSight.h"
#include "SharedMap.h"
#include "app/GameEntry.h"
#include "app/GameSession.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/TextAssets.h"
#include "game/flow/GameController.h"
#include "game/core/GameRecords.h"
#include "game/levels/LevelScripts.h"

namespace explore {

namespace {

constexpr int kFps = 60;
// After a move the level gets at least this long (a pickup's flight, a story step's lock), then
// is watched in steps until it is quiet, for at most the longest wait.
constexpr int kFirstWaitFrames = 36;
constexpr int kWaitStepFrames = 6;
constexpr int kLongestWaitFrames = 20 * kFps;
// An ending's panel shows a second after its hook; it is waited for this long at most.
constexpr int kPanelWaitFrames = 3 * kFps;
constexpr const char* kEndingsRecord = "AchievementsState";
// A walk for the ways only goes on to this many times the states it took to reach every ending
// (1: it stops there). More finds shorter ways, at a cost that grows fast on the large levels.
constexpr int kWaysBreadth = 1;
// And it stops at this many states whatever it found: a level one of whose endings cannot be
// reached would otherwise be walked whole (some 4 600 states and six CPU minutes for level 4)
// on every build. The walks that reach every ending took 7 to 914 states.
constexpr int kWaysStateCap = 3000;
// How long a walker with nothing to take waits before it looks again.
constexpr int kIdleWaitMicros = 5000;

std::uint64_t hashOf(std::string_view text) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a, 64 bits
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}


std::string endsWithWait(std::string script, int frames) {
  if (frames > 0) script += "\n" + waitLine(frames);
  return script;
}

// The ending keys the achievement table lists for the level key ("yezi" gives yezi_1, ...).
std::vector<std::string> endingsOf(const std::string& levelKey) {
  std::vector<std::string> keys;
  auto* game = game::GameController::Instance();
  if (!game) return keys;
  for (const auto& record : game::parseAchievements(game->AchievementsJson)) {
    if (record.Index.rfind(levelKey + "_", 0) == 0) keys.push_back(record.Index);
  }
  return keys;
}

// One level's game and the walk through it. The object lives in every forked copy; only the
// first process (the one at the level's start) keeps its results.
class Walker {
 public:
  Walker(const ExploreOptions& options, const std::string& dataDir, SharedMap& map, LevelRun& run)
      : options_(options),
        session_(gameLaunch(options.assetDir, dataDir), app::gameHooks()),
        runner_(session_, dumps_),
        sight_(session_.toolkit(), session_.app().scenes()),
        map_(map),
        run_(run) {
    session_.app().log().setStderrLevel(engine::Log::Level::Error);
  }

  // Starts the level as a walkthrough does; false (with a fault) when it does not come up.
  bool start() {
    runner_.frames(1);
    auto* game = game::GameController::Instance();
    run_.scene = game ? game->getLevelScenesName(std::to_string(options_.level)) : "";
    const std::string key = game::levelKeyOf(run_.scene);
    if (run_.scene.empty() || !game::levelScriptFor(key)) {
      run_.faults.push_back("level " + std::to_string(options_.level) + " has no script in this build");
      return false;
    }
    run_.endings = endingsOf(key);
    if (options_.waysOnly) map_.stopOnceEndingsFound(static_cast<int>(run_.endings.size()), kWaysBreadth, kWaysStateCap);
    const std::string begin = "set store Guide 1\nlevel " + std::to_string(options_.level) + "\nwait 2.5";
    if (std::string unmet = play(begin); !unmet.empty()) {
      run_.faults.push_back("the level does not start: " + unmet);
      return false;
    }
    if (!sight_.levelRoot() || session_.app().scenes().activeName() != run_.scene) {
      run_.faults.push_back("the level does not start: scene " + session_.app().scenes().activeName());
      return false;
    }
    const int frames = settle();
    run_.startScript = "set store Guide 1\nlevel " + std::to_string(options_.level) + "\n" + waitLine(150 + frames);
    run_.startView = sight_.view();
    SharedMap::State first;
    first.key = hashOf(sight_.stateText());
    first.order = 0;
    bool made = false;
    start_ = map_.findOrAdd(first, made);
    return true;
  }

  // This process, a walker started afresh and standing at the level's start: walks the level
  // from here in a copy, then explores the states put aside, until no walker has any left.
  void walk(int index) {
    walker_ = index;
    map_.beginWork();
    if (const pid_t pid = forkCopy(); pid == 0) {
      exploreFrom(start_, 0);
      endCopy();
    } else if (pid > 0) {
      waitpid(pid, nullptr, 0);
    }
    map_.endWork();
    exploreDeferred();
  }

  // The state the level starts in, or -1 before start().
  int startState() const { return start_; }

 private:
  // A copy ends with the process that forked it: a walk stopped from outside (a test's
  // timeout) leaves nothing running.
  pid_t forkCopy() {
    map_.countFork();
    std::cout.flush();
    std::cerr.flush();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(0);
    }
    return pid;
  }
  [[noreturn]] static void endCopy() {
    std::cerr.flush();
    _exit(0);
  }

  // Explores every state found from here, this process standing in state `state`. It pans to
  // each view in turn and tries every move there. A move's script starts with the pans from the
  // view the state was reached in.
  //
  // Most moves change nothing (an item a prop ignores flies back; a "no" to the trash), so a
  // move that has mostly changed nothing so far is made by this process itself: when it did
  // change nothing, the process is still in the state and goes on with the next move. When it
  // did change something, the process explores on from where it landed, and the state's other
  // moves are tried later from a fresh start (Deferred, resuming after that move). Other moves
  // are tried in forked copies, but the last one of all, which this process makes itself as it
  // has no other use for the state any more. Walkers take views and moves in different orders,
  // so they spread over the level.
  void exploreFrom(int state, int chain) {
    const int arrival = sight_.view();
    std::vector<int> views{arrival};  // the view the state was reached in, first
    if (!sight_.messageShown() && !sight_.blocked() && sight_.pansAsUsual()) {
      for (int v : {arrival - 1, arrival + 1, arrival - 2, arrival + 2}) {
        if (v >= 0 && v <= 2) views.push_back(v);
      }
    }
    const int order = map_.state(state).order;
    std::rotate(views.begin(), views.begin() + order % static_cast<int>(views.size()), views.end());
    int index = 0;
    // The moves this process made here that changed nothing: the level is the same to the
    // player, but not byte for byte (the backpack's order, what the drag hovered), so every
    // later move's script starts with them and its way replays exactly what happened.
    std::string history;
    int here = arrival;  // the view the history ends on
    for (std::size_t i = 0; i < views.size(); ++i) {
      if (!panTo(views[i])) continue;
      std::vector<std::string> moves = sight_.moves();
      if (moves.empty()) continue;
      // In an order that does not hang on the backpack's (which moves that change nothing
      // shuffle), so a state resumed from a fresh start lists its moves as before.
      std::sort(moves.begin(), moves.end());
      std::rotate(moves.begin(), moves.begin() + order % static_cast<int>(moves.size()), moves.end());
      for (std::size_t m = 0; m < moves.size(); ++m) {
        if (map_.goalMet()) return;
        if (index++ < map_.state(state).resume) continue;
        map_.state(state).resume = index;
        const std::string step = panLines(here, views[i]) + moves[m];
        const int move = map_.addMove(state, history + step);
        if (move < 0) return;
        map_.move(move).actionAt = static_cast<std::int32_t>(history.size() + step.size() - moves[m].size());
        map_.move(move).actionView = static_cast<std::int8_t>(views[i]);
        if (i + 1 == views.size() && m + 1 == moves.size()) {
          tryMove(move, moves[m], chain);
          return;
        }
        if (!map_.likelyChangesNothing(moves[m], guessChangesNothing(moves[m]))) {
          tryInCopy(move, moves[m], chain);
          continue;
        }
        const int to = tryMove(move, moves[m], chain, false);
        if (to == state) {
          history += step + "\n" + waitLine(map_.move(move).waitFrames) + "\n";
          here = views[i];
          if (!panTo(views[i])) return;
          continue;
        }
        map_.putAside(state);
        if (to >= 0 && exploreHere_) {
          exploreHere_ = false;
          exploreFrom(to, chain);
        }
        return;
      }
    }
  }

  // Before anything is known of a move: a drag (onto a prop that may well ignore the item) and
  // a "no" to the trash are taken to change nothing; a tap, and a "yes", to change something.
  static bool guessChangesNothing(const std::string& action) {
    return action.rfind("drag ", 0) == 0 && action.find("btnYes") == std::string::npos;
  }

  void tryInCopy(int move, const std::string& action, int chain) {
    const pid_t pid = forkCopy();
    if (pid == 0) {
      tryMove(move, action, chain + 1, true, true);
      endCopy();
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) {
      reportMoveFault(move, "could not fork a copy of the game");
      return;
    }
    if (map_.move(move).to == SharedMap::kPending) {
      reportMoveFault(move, WIFSIGNALED(status) ? "the game died (signal " + std::to_string(WTERMSIG(status)) + ")"
                                                : "the game ended");
    }
  }

  // Pans to `view` with the arrows, as a finger would; false when an arrow is not there.
  bool panTo(int view) {
    while (sight_.view() != view) {
      const std::string pan = sight_.panTowards(view);
      if (pan.empty() || !play(pan).empty()) return false;
      runner_.frames(kPanFrames);
    }
    return true;
  }

  // The states found too deep for a forked copy: each is reached again from the start (this
  // process) by its way, in a copy that explores on from there. Every walker takes them one at a
  // time; one with none to take waits while another is still busy, as that one may put more
  // aside.
  void exploreDeferred() {
    bool idle = false;  // this walker is counted among those waiting for work
    for (;;) {
      if (map_.goalMet()) break;
      map_.beginWork();
      const int s = map_.takeAside();
      if (s < 0) {
        map_.endWork();
        if (!idle) map_.countIdle(+1);
        idle = true;
        if (!map_.anyoneWorking()) break;
        usleep(kIdleWaitMicros);
        continue;
      }
      if (idle) map_.countIdle(-1);
      idle = false;
      walker_ = s % options_.walkers;
      const pid_t pid = forkCopy();
      if (pid == 0) {
        if (replayWayTo(s)) exploreFrom(s, 0);
        else map_.state(s).kind = SharedMap::Kind::Lost;
        endCopy();
      }
      if (pid > 0) waitpid(pid, nullptr, 0);
      map_.endWork();
    }
    if (idle) map_.countIdle(-1);
  }

  // Runs script lines; empty when every one was met, else why not.
  std::string play(std::string_view lines) {
    app::Script script;
    try {
      script = app::ScriptParser::parse(lines, "move");
    } catch (const app::ScriptError& e) {
      return e.what();
    }
    for (const auto& command : script.commands) {
      if (std::string unmet = runner_.step(command); !unmet.empty()) return unmet;
    }
    return {};
  }

  // Lets the level come to rest after a move; the frames it took.
  int settle() {
    int frames = kFirstWaitFrames;
    runner_.frames(kFirstWaitFrames);
    while (frames < kLongestWaitFrames && !sight_.quiet()) {
      runner_.frames(kWaitStepFrames);
      frames += kWaitStepFrames;
    }
    if (endingReached() >= 0) {
      for (int waited = 0; waited < kPanelWaitFrames && !endingPanelShown(); waited += kWaitStepFrames) {
        runner_.frames(kWaitStepFrames);
        frames += kWaitStepFrames;
      }
    }
    return frames;
  }

  // The level's ending the store has recorded, as its index in run_.endings, or -1.
  int endingReached() {
    std::string text = session_.app().store().getString(kEndingsRecord);
    if (text == endingsText_) return endingsSeen_;  // read after every move, changed by few
    const auto record = nlohmann::json::parse(text, nullptr, false);
    endingsText_ = std::move(text);
    endingsSeen_ = -1;
    if (!record.is_object()) return -1;
    for (std::size_t i = 0; i < run_.endings.size(); ++i) {
      auto it = record.find(run_.endings[i]);
      if (it != record.end() && it->is_number() && it->get<int>() == 1) return endingsSeen_ = static_cast<int>(i);
    }
    return -1;
  }
  bool endingPanelShown() { return sight_.panelShown("m_UI_UIWin") || sight_.panelShown("UILose"); }

  // Makes the move, records where it led and, when the state is new and `exploreOn`, explores on
  // from there; else a new state to explore is left to the caller (exploreHere_). The state it
  // led to, or a negative SharedMap code.
  //
  // A copy forked for the one move (`handOff`) puts a new state aside instead while a walker
  // waits for work: that walker reaches it from the start, and the process that forked this
  // copy goes on with its next move meanwhile.
  int tryMove(int move, const std::string& script, int chain, bool exploreOn = true, bool handOff = false) {
    exploreHere_ = false;
    const int from = map_.move(move).from;
    if (std::string unmet = play(script); !unmet.empty()) {
      map_.move(move).to = SharedMap::kUnmet;
      std::cerr << "level " << options_.level << ": move \"" << script << "\" could not be made: " << unmet << "\n";
      return SharedMap::kUnmet;
    }
    map_.move(move).waitFrames = settle();
    map_.move(move).endView = static_cast<std::int8_t>(sight_.view());
    if (std::getenv("FI_EXPLORE_TRACE"))
      std::cerr << "[" << chain << "] " << map_.states() << " states, move " << move << ": " << script << " (+"
                << map_.move(move).waitFrames << " frames)\n" << sight_.stateText() << "\n";
    SharedMap::State found;
    found.via = move;
    found.depth = map_.state(from).depth + 1;
    found.ending = endingReached();
    std::string text;
    if (found.ending >= 0) {
      found.kind = SharedMap::Kind::Ending;
      text = "ending " + run_.endings[static_cast<std::size_t>(found.ending)];
    } else {
      text = sight_.stateText();
      if (sight_.blocked() && sight_.moves().empty()) found.kind = SharedMap::Kind::Stuck;
      else if (chain >= options_.maxChain || (handOff && map_.idleWalkers() > 0)) found.kind = SharedMap::Kind::Deferred;
    }
    found.key = hashOf(text);
    found.order = walker_;
    bool made = false;
    const int id = map_.findOrAdd(found, made);
    map_.move(move).to = id < 0 ? SharedMap::kUnmet : id;
    map_.tell(script, id == from);
    if (made && found.kind == SharedMap::Kind::Open) {
      if (exploreOn) exploreFrom(id, chain);
      else exploreHere_ = true;
    }
    return map_.move(move).to;
  }

  // Makes the moves that found `state`, from the start; false when the level went elsewhere.
  bool replayWayTo(int state) {
    std::vector<int> way;
    for (int s = state; map_.state(s).via >= 0; s = map_.move(map_.state(s).via).from) way.push_back(map_.state(s).via);
    map_.countReplay(static_cast<int>(way.size()));
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
      if (!play(map_.script(*it)).empty()) return false;
      runner_.frames(map_.move(*it).waitFrames);
    }
    if (hashOf(sight_.stateText()) == map_.state(state).key) return true;
    if (std::getenv("FI_EXPLORE_TRACE")) {
      std::cerr << "replayed:";
      for (auto it = way.rbegin(); it != way.rend(); ++it) std::cerr << "\n  " << map_.script(*it);
      std::cerr << "\nto:\n" << sight_.stateText() << "\n";
    }
    std::cerr << "level " << options_.level << ": replaying the way to state " << state
              << " led elsewhere: the level does not play the same way twice\n";
    return false;
  }

  void reportMoveFault(int move, const std::string& what) {
    std::cerr << "level " << options_.level << ": move \"" << map_.script(move) << "\": " << what << "\n";
  }

  const ExploreOptions& options_;
  std::ostringstream dumps_;
  app::GameSession session_;
  app::ScriptRunner runner_;
  LevelSight sight_;
  SharedMap& map_;
  LevelRun& run_;
  int walker_ = 0;  // which of the walkers this process belongs to
  int start_ = -1;  // the level's first state
  std::string endingsText_;  // the endings record as last read, and the ending it named
  int endingsSeen_ = -1;
  bool exploreHere_ = false;  // the last move made here found a new state left to the caller
};

// User and system time of this process and of every copy it has waited for, with theirs.
double cpuSeconds() {
  double total = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    for (const timeval& t : {usage.ru_utime, usage.ru_stime}) total += static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  }
  return total;
}

// The shared map, copied into the plain map the findings are read from.
LevelMap copyOut(SharedMap& shared, LevelRun& run) {
  LevelMap map;
  map.states = shared.states();
  map.endingOf.resize(static_cast<std::size_t>(map.states));
  map.stuck.resize(static_cast<std::size_t>(map.states));
  for (int s = 0; s < map.states; ++s) {
    map.endingOf[static_cast<std::size_t>(s)] = shared.state(s).ending;
    map.stuck[static_cast<std::size_t>(s)] = shared.state(s).kind == SharedMap::Kind::Stuck;
    if (shared.state(s).kind == SharedMap::Kind::Lost)
      run.faults.push_back("state " + std::to_string(s) + " could not be reached again from the start");
  }
  for (int m = 0; m < shared.moves(); ++m) {
    const auto& record = shared.move(m);
    Move move;
    move.from = record.from;
    move.to = record.to;
    const std::string_view script = shared.script(m);
    move.script = endsWithWait(std::string(script), record.waitFrames);
    move.action = endsWithWait(std::string(script.substr(std::min<std::size_t>(record.actionAt, script.size()))),
                               record.waitFrames);
    move.actionView = record.actionView;
    move.endView = record.endView;
    map.moves.push_back(std::move(move));
  }
  const SharedMap::Costs costs = shared.costs();
  run.forks = static_cast<long>(costs.forks);
  run.replays = static_cast<long>(costs.replays);
  run.replayedMoves = static_cast<long>(costs.replayedMoves);
  if (shared.full()) run.faults.push_back("the level has more states or moves than the explorer keeps");
  return map;
}

// Starts walker `index` as a fresh process of this program (not a forked copy of this one): it
// has memory of its own, so the copies each walker forks share nothing with another walker's
// and a fork need not walk through every other walker's mappings. It opens the map by its
// descriptor and ends with this process. Its pid, or -1.
pid_t startWalker(const ExploreOptions& options, int mapFd, int index) {
  char program[4096];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) return -1;
  program[length] = 0;
  std::vector<std::string> args{program, "--walker", std::to_string(mapFd), std::to_string(index),
                                "--walkers", std::to_string(options.walkers), "--chain", std::to_string(options.maxChain)};
  if (!options.assetDir.empty()) args.insert(args.end(), {"--assets", options.assetDir});
  if (options.waysOnly) args.push_back("--ways-only");
  args.push_back(std::to_string(options.level));
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::cout.flush();
  std::cerr.flush();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
    execv(program, argv.data());
    _exit(127);
  }
  return pid;
}

// The walkers of one level: a few start at once, more join while the level proves large (a
// walker's start costs a game launch, which a level of a few states does not repay).
class Walkers {
 public:
  Walkers(const ExploreOptions& options, SharedMap& map) : options_(options), map_(map) {
    for (int w = 0; w < std::min(options.walkers, kFirstWalkers); ++w) add();
  }

  // Waits for every walker to end, starting more on the way; the faults of those that failed.
  std::vector<std::string> wait() {
    std::vector<std::string> faults;
    while (running_ > 0) {
      int status = 0;
      const pid_t done = waitpid(-1, &status, WNOHANG);
      if (done > 0) {
        --running_;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) faults.push_back("walker " + std::to_string(indexOf(done)) + " failed");
        continue;
      }
      if (done < 0) break;
      if (static_cast<int>(pids_.size()) < options_.walkers &&
          map_.states() > kStatesPerWalker * static_cast<int>(pids_.size())) {
        add();
        continue;
      }
      usleep(kPollMicros);
    }
    if (failedToStart_ > 0) faults.push_back(std::to_string(failedToStart_) + " walkers could not be started");
    return faults;
  }

 private:
  static constexpr int kFirstWalkers = 2;
  static constexpr int kStatesPerWalker = 8;
  static constexpr int kPollMicros = 20000;

  void add() {
    const pid_t pid = startWalker(options_, map_.fd(), static_cast<int>(pids_.size()));
    pids_.push_back(pid);
    if (pid > 0) ++running_;
    else ++failedToStart_;
  }
  int indexOf(pid_t pid) const {
    return static_cast<int>(std::find(pids_.begin(), pids_.end(), pid) - pids_.begin());
  }

  const ExploreOptions& options_;
  SharedMap& map_;
  std::vector<pid_t> pids_;
  int running_ = 0, failedToStart_ = 0;
};

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fi-explore-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

app::LaunchOptions gameLaunch(const std::string& assetDir, const std::string& dataDir) {
  app::LaunchOptions launch;
  launch.app.headless = true;
  launch.app.draw = false;
  launch.app.seed = 1;
  launch.app.assetDir = assetDir;
  launch.app.dataDir = dataDir;
  // Kept in memory, so every forked copy has its own.
  launch.app.storePath = ":memory:";
  return launch;
}

LevelRun exploreLevel(const ExploreOptions& options) {
  LevelRun run;
  run.level = options.level;
  const auto began = std::chrono::steady_clock::now();
  const double cpuBefore = cpuSeconds();
  TempFolder data;
  try {
    SharedMap shared(static_cast<std::size_t>(options.maxStates), static_cast<std::size_t>(options.maxMoves),
                     static_cast<std::size_t>(options.maxMoves) * 96);
    Walkers walkers(options, shared);
    // This process starts the level too, for what the report says of it (its scene, endings and
    // start), while the walkers start theirs.
    bool started = false;
    try {
      Walker walker(options, data.path(), shared, run);
      started = walker.start();
    } catch (const std::exception& e) {
      run.faults.push_back(std::string("the game could not run: ") + e.what());
    }
    const std::vector<std::string> failed = walkers.wait();
    if (started) run.faults.insert(run.faults.end(), failed.begin(), failed.end());
    run.map = copyOut(shared, run);
  } catch (const std::exception& e) {
    run.faults.push_back(std::string("the explorer could not run: ") + e.what());
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  run.cpuSeconds = cpuSeconds() - cpuBefore;
  return run;
}

int walkLevel(const ExploreOptions& options, int mapFd, int index) {
  // Every forked copy writes to pages it shares with its parent; with huge pages each first
  // write would copy 2 MB instead of 4 kB.
  prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
  LevelRun run;
  run.level = options.level;
  TempFolder data;
  try {
    SharedMap shared(mapFd);
    Walker walker(options, data.path(), shared, run);
    if (walker.start()) {
      if (walker.startState() != 0) {
        run.faults.push_back("the level does not start in the same state every time");
      } else {
        walker.walk(index);
      }
    }
  } catch (const std::exception& e) {
    run.faults.push_back(std::string("the game could not run: ") + e.what());
  }
  for (const auto& fault : run.faults) std::cerr << "level " << options.level << ", walker " << index << ": " << fault << "\n";
  return run.faults.empty() ? 0 : 1;
}

std::vector<int> builtLevels(const std::string& assetDir) {
  const engine::TextAssets assets(assetDir.empty() ? std::string(FI_ASSET_DIR) : assetDir);
  const auto text = assets.load("LevelScenes");
  return text ? game::scriptedLevels(game::parseLevelScenes(*text)) : std::vector<int>{};
}

}  // namespace explore
