// The kill test: the real game SIGKILLed at random moments of its first launch and of a scripted
// first day of play, each on a fresh install. While it runs, a watcher reads the store from
// outside as often as it can; after every kill the store must pass SQLite's integrity check, hold
// every bit of progress the watcher last saw committed, and -- once first-run initialisation is
// marked done -- every first-run entry. Then the game is launched again on it, must reach the
// menu, and must leave a complete store behind, nothing moved aside.
//
//   kill_test BINARY [--count N] [--jobs J] [--seed S] [--keep]
//
// CTest runs a small count; a long count is by hand (docs/reliability.md). Exit 0 when every
// kill held, 1 otherwise (the failing installs are kept and named).

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "reliability/ChildGame.h"
#include "reliability/StoreView.h"

namespace fs = std::filesystem;
using namespace reliability;

namespace {

const std::string kNow = "2025-03-01T09:00:00";
const std::string kHere = FI_RELIABILITY_DIR;

struct Scenario {
  const char* name;
  std::string script;
  double seconds = 0;  // an unkilled run, measured first
};

struct Options {
  std::string binary;
  int count = 8;
  int jobs = 4;
  unsigned seed = std::random_device{}();
  bool keep = false;
};

struct Tally {
  std::mutex lock;
  int kills = 0, finishedFirst = 0, failures = 0;
  void fail(const std::string& dir, const std::string& what) {
    std::lock_guard<std::mutex> hold(lock);
    ++failures;
    std::cerr << "kill test: FAILED in " << dir << ": " << what << "\n";
  }
};

std::vector<std::string> gameArgs(const std::string& script) { return {"--script", script, "--now", kNow}; }

std::vector<std::string> missingFirstRunKeys(const Entries& entries) {
  std::vector<std::string> missing;
  for (const auto& key : firstRunKeys())
    if (!entries.count(key)) missing.push_back(key);
  return missing;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "; ") + l;
  return out;
}

bool anythingMovedAside(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".broken-") != std::string::npos) return true;
  return false;
}

// One install: a launch killed at `killAt` seconds, the checks, the launch after it. True when
// every check held.
bool killRound(const Options& options, const Scenario& scenario, double killAt, const std::string& dir, Tally& tally) {
  const std::string store = dir + "/store.db";
  Entries lastSeen;
  {
    ChildGame game(options.binary, dir, gameArgs(scenario.script));
    const double start = nowSeconds();
    while (nowSeconds() - start < killAt) {
      if (auto seen = readStore(store)) lastSeen = std::move(*seen);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const GameRun run = game.kill();
    std::lock_guard<std::mutex> hold(tally.lock);
    ++tally.kills;
    if (run.signal != SIGKILL) ++tally.finishedFirst;
  }
  if (!fs::exists(store)) return true;  // killed before the store was made: nothing to lose
  const std::string verdict = integrityOf(store);
  if (verdict != "ok") return tally.fail(dir, "integrity check after the kill: " + verdict), false;
  const auto afterKill = readStore(store);
  if (!afterKill) return tally.fail(dir, "the store cannot be read after the kill"), false;
  if (auto lost = progressLost(lastSeen, *afterKill); !lost.empty())
    return tally.fail(dir, "committed progress lost by the kill: " + joined(lost)), false;
  if (afterKill->count("InitState") && afterKill->count("IsXunZhangGet")) {
    if (auto missing = missingFirstRunKeys(*afterKill); !missing.empty())
      return tally.fail(dir, "marked initialised but lacking " + joined(missing)), false;
  }

  const GameRun again = runGame(options.binary, dir, gameArgs(kHere + "/relaunch.fis"), 120);
  if (again.exitCode != 0)
    return tally.fail(dir, "the launch after the kill ended with " + std::to_string(again.exitCode) + " signal " +
                               std::to_string(again.signal) + (again.timedOut ? " (timed out)" : "")),
           false;
  const auto afterRelaunch = readStore(store);
  if (!afterRelaunch) return tally.fail(dir, "the store cannot be read after the relaunch"), false;
  if (auto missing = missingFirstRunKeys(*afterRelaunch); !missing.empty())
    return tally.fail(dir, "after the relaunch the store lacks " + joined(missing)), false;
  if (auto lost = progressLost(*afterKill, *afterRelaunch); !lost.empty())
    return tally.fail(dir, "the relaunch lost progress: " + joined(lost)), false;
  const int stamina = std::atoi(afterRelaunch->at("TiLiNum").c_str());
  if (stamina < 0 || stamina > 100) return tally.fail(dir, "stamina " + std::to_string(stamina)), false;
  if (anythingMovedAside(dir)) return tally.fail(dir, "a store was moved aside"), false;
  return true;
}

Options parse(int argc, char** argv) {
  Options o;
  if (argc < 2) {
    std::cerr << "usage: kill_test BINARY [--count N] [--jobs J] [--seed S] [--keep]\n";
    std::exit(2);
  }
  o.binary = fs::absolute(argv[1]).string();
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&] {
      if (i + 1 >= argc) {
        std::cerr << "kill_test: " << arg << " needs a value\n";
        std::exit(2);
      }
      return std::strtoul(argv[++i], nullptr, 10);
    };
    if (arg == "--count") o.count = static_cast<int>(value());
    else if (arg == "--jobs") o.jobs = std::max(1, static_cast<int>(value()));
    else if (arg == "--seed") o.seed = static_cast<unsigned>(value());
    else if (arg == "--keep") o.keep = true;
    else {
      std::cerr << "kill_test: unknown argument " << arg << "\n";
      std::exit(2);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  const double began = nowSeconds();
  Scenario scenarios[] = {{"first launch", kHere + "/first_launch.fis"}, {"day of play", kHere + "/day_of_play.fis"}};
  // Unkilled first: each script must pass, and its length sets the window the kills fall in.
  for (auto& s : scenarios) {
    const std::string dir = makeTempDir("kill");
    const GameRun run = runGame(options.binary, dir, gameArgs(s.script), 600);
    if (run.exitCode != 0) {
      std::cerr << "kill test: the " << s.name << " script fails unkilled (exit " << run.exitCode << "); see " << dir
                << "/output.txt\n";
      return 1;
    }
    s.seconds = run.seconds;
    fs::remove_all(dir);
  }

  Tally tally;
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int round; (round = next++) < options.count;) {
      const Scenario& scenario = scenarios[round % 2];
      std::mt19937 rng(options.seed + static_cast<unsigned>(round));
      const double killAt = std::uniform_real_distribution<double>(0, scenario.seconds * 1.05)(rng);
      const std::string dir = makeTempDir("kill");
      if (killRound(options, scenario, killAt, dir, tally) && !options.keep) fs::remove_all(dir);
    }
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < options.jobs; ++j) workers.emplace_back(worker);
  for (auto& w : workers) w.join();

  std::printf("kill test: %d kills (first launch %.2f s, day of play %.2f s unkilled), %d ended before the kill, "
              "%d failed; seed %u; %.1f s\n",
              tally.kills, scenarios[0].seconds, scenarios[1].seconds, tally.finishedFirst, tally.failures,
              options.seed, nowSeconds() - began);
  return tally.failures == 0 ? 0 : 1;
}
