// The soak: a seeded random-input script of many thousands of pointer events -- taps, drags,
// stray presses and moves anywhere on the 1280 x 720 screen -- over the main menu and every
// built level, run through the real game. It must end cleanly (no crash, no sanitizer report,
// every step met); the time and the game's peak resident memory are reported for each count.
//
//   soak BINARY [--events N[,N...]] [--seed S] [--keep]
//
// CTest runs a small count (also on the sanitizer build); the memory figures of
// docs/reliability.md come from `--events 100000` by hand on the plain build. Every
// kMilestone events the script writes its count to the store entry "SoakEvents" (the game
// ignores it), and the soak reports the game's peak memory at each of those moments.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "reliability/ChildGame.h"
#include "reliability/StoreView.h"

namespace fs = std::filesystem;
using namespace reliability;

namespace {

// The levels that have their own scripts; the rest are stand-ins.
constexpr int kBuiltLevels[] = {1, 2, 3, 4, 5};
// How often the soak moves on to another place (menu or level), in events.
constexpr int kEventsPerPlace = 400;
// How often the memory is reported, in events.
constexpr int kMilestone = 10000;

// A random point of the design space, now and then just off its edge.
std::string point(std::mt19937& rng) {
  std::uniform_int_distribution<int> x(-20, 1300), y(-20, 740);
  return std::to_string(x(rng)) + " " + std::to_string(y(rng));
}

// The script: `events` pointer events in places chosen by `seed`.
std::string soakScript(int events, unsigned seed) {
  std::mt19937 rng(seed);
  std::ostringstream s;
  s << "# soak: " << events << " events, seed " << seed << "\nwait 1.2\n";
  int made = 0, nextPlace = kEventsPerPlace, nextMilestone = kMilestone;
  std::uniform_int_distribution<int> kind(0, 99), steps(2, 8), place(0, std::size(kBuiltLevels));
  while (made < events) {
    if (made >= nextMilestone) {
      s << "set store SoakEvents " << nextMilestone << "\n";
      nextMilestone += kMilestone;
    }
    if (made >= nextPlace) {
      nextPlace += kEventsPerPlace;
      const int p = place(rng);
      if (p == 0) s << "scene Main\nwait 0.5\n";
      else s << "set store TiLiNum 100\nlevel " << kBuiltLevels[p - 1] << "\nwait 2.6\n";
    }
    const int k = kind(rng);
    if (k < 60) {  // a tap
      const std::string at = point(rng);
      s << "press " << at << "\nrelease " << at << "\n";
      made += 2;
    } else if (k < 85) {  // a drag
      s << "press " << point(rng) << "\n";
      for (int i = steps(rng); i > 0; --i, ++made) s << "move " << point(rng) << "\n";
      s << "release " << point(rng) << "\n";
      made += 2;
    } else if (k < 95) {  // a stray move or release
      s << (k < 90 ? "move " : "release ") << point(rng) << "\n";
      ++made;
    } else {
      s << "wait 0.3\n";
    }
  }
  s << "wait 0.5\n";
  return s.str();
}

// While the game runs: at each milestone it writes, its peak memory so far.
void reportMilestones(ChildGame& game, const std::string& store) {
  int reported = 0;
  while (game.pid() > 0 && game.poll()) {
    if (const auto entries = readStore(store)) {
      const auto it = entries->find("SoakEvents");
      const int reached = it == entries->end() ? 0 : std::atoi(it->second.c_str());
      if (reached > reported) {
        reported = reached;
        std::printf("soak: %d events: peak memory so far %.1f MB\n", reached,
                    static_cast<double>(peakRssKbOf(game.pid())) / 1024.0);
        std::fflush(stdout);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

std::vector<int> counts(const std::string& list) {
  std::vector<int> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) out.push_back(std::atoi(item.c_str()));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: soak BINARY [--events N[,N...]] [--seed S] [--keep]\n";
    return 2;
  }
  const std::string binary = fs::absolute(argv[1]).string();
  std::vector<int> eventCounts = {3000};
  unsigned seed = 1;
  bool keep = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--events" && i + 1 < argc) eventCounts = counts(argv[++i]);
    else if (arg == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (arg == "--keep") keep = true;
    else {
      std::cerr << "soak: unknown argument " << arg << "\n";
      return 2;
    }
  }
  int failures = 0;
  for (int events : eventCounts) {
    const std::string dir = makeTempDir("soak");
    const std::string script = dir + "/soak.fis";
    std::ofstream(script) << soakScript(events, seed);
    // No time goal: the limit only stops a hang from holding the run for ever.
    ChildGame game(binary, dir, {"--script", script, "--now", "2025-03-01T09:00:00"});
    reportMilestones(game, dir + "/store.db");
    const GameRun run = game.wait(4 * 3600);
    const bool ok = run.exitCode == 0;
    std::printf("soak: %d events, seed %u: %s in %.1f s, peak memory %.1f MB\n", events, seed,
                ok ? "clean" : "FAILED", run.seconds, static_cast<double>(run.peakRssKb) / 1024.0);
    std::fflush(stdout);
    if (!ok) {
      ++failures;
      std::cerr << "soak: exit " << run.exitCode << ", signal " << run.signal << (run.timedOut ? ", timed out" : "")
                << "; the end of the game's output (" << dir << "):\n";
      const std::string output = readFile(dir + "/output.txt");
      std::cerr << output.substr(output.size() > 4000 ? output.size() - 4000 : 0) << "\n";
    } else if (!keep) {
      fs::remove_all(dir);
    }
  }
  return failures == 0 ? 0 : 1;
}
