// forgetful-explore: proves levels cannot be softlocked by playing every state a player can
// reach (docs/level-explorer.md).
//
//   forgetful-explore [--jobs N] [--out DIR] [--assets DIR] [LEVEL...]   explores; all built levels without LEVEL
//   forgetful-explore --list                                              the built levels' numbers
//   forgetful-explore --replays DIR [--source DIR] [LEVEL...]             makes the ending replays' paths
//   forgetful-explore --check-replays DIR [LEVEL...]                      plays them through the game's replay
//   forgetful-explore --walker FD INDEX [options] LEVEL                   one of a level's walkers, as the explorer
//                                                                         itself starts them (FD: the shared map)
//
// Exit status: 0 every level sound; 1 an ending unreached, a dead end, a stuck state or an
// explorer fault; 2 bad arguments.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LevelExplorer.h"
#include "LevelReport.h"
#include "ReplayMaker.h"

namespace {

struct Arguments {
  std::vector<int> levels;
  int jobs = 4;
  // Walkers a level at most: one per core. A level's walkers join only as it proves large, and a
  // walker waiting for work sleeps.
  int walkers = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  int chain = 8;
  std::string out, assets;
  bool list = false;
  bool waysOnly = false;
  std::string replays, checkReplays, source = FI_SOURCE_DIR;
  int walkerFd = -1, walkerIndex = -1;  // set in a walker the explorer started (--walker FD INDEX)
};

constexpr const char* kUsage =
    "usage: forgetful-explore [--jobs N] [--walkers N] [--chain N] [--out DIR] [--assets DIR] [LEVEL...]\n"
    "       forgetful-explore --list\n"
    "       forgetful-explore --replays DIR [--source DIR] [LEVEL...]\n"
    "       forgetful-explore --check-replays DIR [LEVEL...]\n";

bool parseNumber(const std::string& text, int& value) {
  try {
    std::size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value > 0;
  } catch (const std::exception&) {
    return false;
  }
}

// A number from 0 up.
bool parseCount(const std::string& text, int& value) {
  return text == "0" ? (value = 0, true) : parseNumber(text, value);
}

bool parse(int argc, char** argv, Arguments& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string text;
    int n = 0;
    if (arg == "--list") a.list = true;
    else if (arg == "--ways-only") a.waysOnly = true;
    else if (arg == "--replays") { if (!value(a.replays)) return false; }
    else if (arg == "--check-replays") { if (!value(a.checkReplays)) return false; }
    else if (arg == "--source") { if (!value(a.source)) return false; }
    else if (arg == "--out") { if (!value(a.out)) return false; }
    else if (arg == "--assets") { if (!value(a.assets)) return false; }
    else if (arg == "--jobs") { if (!value(text) || !parseNumber(text, a.jobs)) return false; }
    else if (arg == "--chain") { if (!value(text) || !parseNumber(text, a.chain)) return false; }
    else if (arg == "--walkers") { if (!value(text) || !parseNumber(text, a.walkers)) return false; }
    else if (arg == "--walker") {
      std::string fd, index;
      if (!value(fd) || !value(index) || !parseCount(fd, a.walkerFd) || !parseCount(index, a.walkerIndex)) return false;
    }
    else if (parseNumber(arg, n)) a.levels.push_back(n);
    else return false;
  }
  return true;
}

// One level explored in this process: its report into `report`, its figures into `figures`.
explore::ExploreOptions optionsFor(const Arguments& a, int level) {
  explore::ExploreOptions options;
  options.level = level;
  options.assetDir = a.assets;
  options.walkers = a.walkers;
  options.maxChain = a.chain;
  options.waysOnly = a.waysOnly;
  return options;
}

int exploreOne(const Arguments& a, int level, std::ostream& report, std::ostream& figures) {
  const explore::LevelRun run = explore::exploreLevel(optionsFor(a, level));
  const explore::Verdict verdict = explore::writeReport(run, report, a.out);
  figures << run.map.states << " " << run.seconds << " " << (verdict.sound() ? 1 : 0) << " " << run.cpuSeconds << "\n";
  return verdict.sound() ? 0 : 1;
}

struct Worker {
  pid_t pid = -1;
  std::string report, figures;
};

// Each level in a process of its own (a game runs once per process), `jobs` at a time; the
// reports are printed in the order the levels were asked for, then one summary line.
int exploreAll(const Arguments& a) {
  const auto began = std::chrono::steady_clock::now();
  const auto folder = std::filesystem::temp_directory_path() / ("fi-explore-reports-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::map<int, Worker> workers;
  std::size_t next = 0;
  int running = 0, failed = 0;
  auto startNext = [&] {
    const int level = a.levels[next++];
    Worker w;
    w.report = (folder / ("level" + std::to_string(level) + ".txt")).string();
    w.figures = w.report + ".figures";
    std::cout.flush();
    w.pid = fork();
    if (w.pid == 0) {
      std::ofstream report(w.report), figures(w.figures);
      const int code = exploreOne(a, level, report, figures);
      report.flush();
      figures.flush();
      _exit(code);
    }
    workers[level] = w;
    ++running;
  };
  while (next < a.levels.size() || running > 0) {
    while (running < a.jobs && next < a.levels.size()) startNext();
    int status = 0;
    const pid_t done = wait(&status);
    if (done < 0) break;
    --running;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  long states = 0;
  double stateSeconds = 0, cpuSeconds = 0;
  for (int level : a.levels) {
    const Worker& w = workers[level];
    std::ifstream report(w.report);
    std::cout << report.rdbuf();
    std::ifstream figures(w.figures);
    long n = 0;
    int sound = 0;
    double seconds = 0, cpu = 0;
    if (figures >> n >> seconds >> sound >> cpu) {
      states += n;
      stateSeconds += seconds;
      cpuSeconds += cpu;
    } else {
      std::cout << "level " << level << ": the explorer died before it could report\n";
    }
  }
  std::filesystem::remove_all(folder);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const double each = states > 0 ? 1000.0 / static_cast<double>(states) : 0.0;
  std::printf("explored %zu levels: %ld states in %.2f s wall time (%d at once), %.2f ms a state; cpu %.2f s, %.2f ms a state; %s\n",
              a.levels.size(), states, wall, a.jobs, stateSeconds * each, cpuSeconds, cpuSeconds * each,
              failed == 0 ? "all sound" : (std::to_string(failed) + " FAULTY").c_str());
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments a;
  if (!parse(argc, argv, a)) {
    std::cerr << kUsage;
    return 2;
  }
  if (a.walkerFd >= 0) {
    if (a.levels.size() != 1) return 2;
    return explore::walkLevel(optionsFor(a, a.levels.front()), a.walkerFd, a.walkerIndex);
  }
  if (!a.replays.empty() || !a.checkReplays.empty()) {
    explore::ReplayOptions r;
    r.folder = a.replays.empty() ? a.checkReplays : a.replays;
    r.sourceDir = a.source;
    r.assetDir = a.assets;
    r.levels = a.levels;
    r.walkers = a.walkers;
    return a.replays.empty() ? explore::checkReplays(r, std::cout) : explore::makeReplays(r, std::cout);
  }
  if (a.list) {
    for (int level : explore::builtLevels(a.assets)) std::cout << level << "\n";
    return 0;
  }
  if (a.levels.empty()) a.levels = explore::builtLevels(a.assets);
  if (a.levels.empty()) {
    std::cerr << "forgetful-explore: no built level to explore\n";
    return 1;
  }
  if (a.levels.size() == 1) {
    std::ostringstream figures;
    return exploreOne(a, a.levels.front(), std::cout, figures);
  }
  return exploreAll(a);
}
