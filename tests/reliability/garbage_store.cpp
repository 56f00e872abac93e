// The garbage-store table: every store entry the game reads, each holding one kind of garbage
// (wrong kinds, limits, broken, deep or huge JSON, megabytes of text, invalid UTF-8 and NULs),
// and the store file itself damaged (cut short, overwritten, a folder, a foreign database) or on
// a disk that takes no writes. Each case launches the real game on an installed store so
// changed, and the game must boot to the menu, open the achievement book and play into a level:
// no crash, no sanitizer report, within a generous time limit (a hang is a failure, the limit is
// no timing goal), and with the documented fallback -- its log line, stamina within 0 to 100,
// the store sound afterwards, a damaged file moved aside, an intact one never.
//
//   garbage_store BINARY [--jobs J] [--limit SECONDS] [--only TEXT] [--keep]
//
// Exit 0 when every case held, 1 otherwise (the failing cases' folders are kept and named).

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "reliability/ChildGame.h"
#include "reliability/StoreView.h"

namespace fs = std::filesystem;
using namespace reliability;

namespace {

const std::string kHere = FI_RELIABILITY_DIR;
const std::vector<std::string> kArgs = {"--script", kHere + "/garbage_case.fis", "--now", "2025-03-01T09:00:00"};

struct Garbage {
  const char* name;
  std::optional<std::int64_t> integer;  // else the text
  std::string text;
  // A log line the fallback writes (empty: none to look for).
  std::string logged;
};

// A well-formed dictionary of `members` members, as no run of the game could write it.
std::string hugeDictionary(int members) {
  std::string text = "{";
  for (int i = 0; i < members; ++i) text += (i ? ",\"Level_" : "\"Level_") + std::to_string(i) + "\":1";
  return text + "}";
}

const std::string kInvalidUtf8 = std::string("\xff\xfe\xc0\xaf", 4) + std::string("{\"a\0b\":1}\0\0", 11);

std::vector<Garbage> integerGarbage() {
  return {{"-1", -1, "", ""},
          {"int64 max", INT64_MAX, "", ""},
          {"int64 min", INT64_MIN, "", ""},
          {"a word", {}, "garbage", ""},
          {"4 MB of text", {}, std::string(4 << 20, '7'), ""},
          {"invalid UTF-8 and NULs", {}, kInvalidUtf8, ""}};
}

std::vector<Garbage> dictionaryGarbage() {
  const std::string unreadable = "reads as empty";
  return {{"broken JSON", {}, "{\"Level_yasuobinggan\":1,", unreadable},
          {"JSON nested 100000 deep", {}, std::string(100000, '[') + std::string(100000, ']'), unreadable},
          {"members of other kinds", {}, "{\"yasuobinggan_1\":\"1\",\"a\":[1],\"b\":{\"c\":1},\"d\":1.5}", unreadable},
          {"200000 members (2.3 MB)", {}, hugeDictionary(200000), "is far longer"},
          {"4 MB of text", {}, std::string(4 << 20, '{'), "is far longer"},
          {"invalid UTF-8 and NULs", {}, kInvalidUtf8, unreadable},
          {"an integer", 5, "", unreadable},
          {"empty text", {}, "", ""}};
}

std::vector<Garbage> decimalTextGarbage() {
  return {{"a word", {}, "garbage", ""},
          {"negative", {}, "-86400", ""},
          {"beyond 64 bits", {}, "99999999999999999999999", ""},
          {"4 MB of digits", {}, std::string(4 << 20, '9'), ""},
          {"invalid UTF-8 and NULs", {}, kInvalidUtf8, ""},
          {"an integer", -1, "", ""}};
}

struct Case {
  std::string name;
  // Changes the installed store in `dir` before the launch.
  std::string key;
  Garbage garbage;
  enum class File { Value, CutShort, Overwritten, Folder, Foreign, NoSpace } file = File::Value;
};

std::vector<Case> allCases() {
  std::vector<Case> cases;
  auto add = [&](const std::vector<std::string>& keys, const std::vector<Garbage>& kinds) {
    for (const auto& key : keys)
      for (const auto& g : kinds) cases.push_back({key + " = " + g.name, key, g});
  };
  add({"InitState", "IsXunZhangGet", "IsStory01Played", "IsStory02Played", "IsHelpPlayed", "Guide", "TiLiNum",
       "MusicOn", "EffectsOn", "MusicVolume", "EffectsVolume"},
      integerGarbage());
  add({"LevelsState", "AchievementsState", "AchievementsIsNew", "LevelTipsState"}, dictionaryGarbage());
  add({"LifeTime", "QianDaoLastTime"}, decimalTextGarbage());
  // The stock, below any sum that gains could bring back and above the cap.
  cases.push_back({"TiLiNum = -25", "TiLiNum", {"-25", -25, "", "is outside 0 to 100"}});
  cases.push_back({"TiLiNum = 500", "TiLiNum", {"500", 500, "", "is outside 0 to 100"}});
  const std::string moved = "moved aside";
  cases.push_back({"file cut short", "", {"", {}, "", moved}, Case::File::CutShort});
  cases.push_back({"file overwritten with bytes", "", {"", {}, "", moved}, Case::File::Overwritten});
  cases.push_back({"a folder in its place", "", {"", {}, "", moved}, Case::File::Folder});
  cases.push_back({"a foreign database", "", {"", {}, "", moved}, Case::File::Foreign});
  if (std::system("strace -V >/dev/null 2>&1") == 0)
    cases.push_back({"a full disk (every write fails)", "", {"", {}, "", "cannot be written now"}, Case::File::NoSpace});
  else
    std::printf("garbage store: no strace here, the full-disk case is left out\n");
  return cases;
}

void damageFile(const Case& c, const std::string& store) {
  switch (c.file) {
    case Case::File::CutShort: fs::resize_file(store, fs::file_size(store) / 2); break;
    case Case::File::Overwritten: {
      std::fstream f(store, std::ios::in | std::ios::out | std::ios::binary);
      for (int i = 0; i < 3000; ++i) f.put(static_cast<char>(i * 37 + 11));
      break;
    }
    case Case::File::Folder:
      fs::remove(store);
      fs::create_directories(store + "/inside");
      break;
    case Case::File::Foreign:
      // Some other program's database, with a table of the store's name and another shape.
      fs::remove(store);
      execOn(store, "CREATE TABLE settings (a, b, c); INSERT INTO settings VALUES (1, 2, 3)");
      break;
    default: break;
  }
}

struct Outcome {
  bool ok = true;
  std::string why;
  double seconds = 0;
};

Outcome runCase(const std::string& binary, const Case& c, const std::string& installed, const std::string& dir,
                double limit) {
  const std::string store = dir + "/store.db";
  fs::copy_file(installed, store);
  if (c.file == Case::File::Value) writeEntry(store, c.key, c.garbage.integer, c.garbage.text);
  damageFile(c, store);
  const auto before = readStore(store);

  std::vector<std::string> wrapper;
  // Every write and sync of the game fails as on a full disk.
  // The leak checker stops the process with ptrace at exit, which it cannot do under strace: a
  // sanitized game would die there, so this one case runs without leak checking.
  if (c.file == Case::File::NoSpace) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    wrapper = {"env", std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0",
               "strace", "-f", "-o", "/dev/null", "-e", "trace=pwrite64,fdatasync", "-e", "inject=pwrite64:error=ENOSPC",
               "-e", "inject=fdatasync:error=ENOSPC"};
  }
  ChildGame game(binary, dir, kArgs, wrapper);
  const GameRun run = game.wait(limit);
  Outcome out;
  out.seconds = run.seconds;
  const std::string log = readFile(dir + "/forgetful-isle.log");
  auto fail = [&](const std::string& why) {
    out.ok = false;
    out.why = why.substr(0, 400);
    return out;
  };
  if (run.timedOut) return fail("no end within " + std::to_string(int(limit)) + " s");
  if (run.exitCode != 0)
    return fail("exit " + std::to_string(run.exitCode) + " signal " + std::to_string(run.signal) + "; " +
                readFile(dir + "/output.txt").substr(0, 600));
  if (!c.garbage.logged.empty() && log.find(c.garbage.logged) == std::string::npos)
    return fail("the log lacks \"" + c.garbage.logged + "\"");
  bool movedAside = false;
  for (const auto& entry : fs::directory_iterator(dir))
    movedAside |= entry.path().filename().string().find(".broken-") != std::string::npos;
  const bool damaged = c.file != Case::File::Value && c.file != Case::File::NoSpace;
  if (movedAside != damaged) return fail(movedAside ? "an intact store was moved aside" : "nothing was moved aside");
  if (integrityOf(store) != "ok") return fail("the store fails its integrity check: " + integrityOf(store));
  const auto after = readStore(store);
  if (!after) return fail("the store cannot be read afterwards");
  if (c.file == Case::File::NoSpace && before && *after != *before) return fail("the full disk's store changed");
  // A stock that reads as a number is within range; a text that is none reads as 0.
  if (auto it = after->find("TiLiNum"); it != after->end() && c.file != Case::File::NoSpace) {
    std::int64_t stamina = 0;
    const char* end = it->second.data() + it->second.size();
    if (std::from_chars(it->second.data(), end, stamina).ptr == end && (stamina < 0 || stamina > 100))
      return fail("stamina left at " + it->second);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: garbage_store BINARY [--jobs J] [--limit SECONDS] [--only TEXT] [--keep]\n";
    return 2;
  }
  const std::string binary = fs::absolute(argv[1]).string();
  int jobs = 4;
  double limit = 120;
  std::string only;
  bool keep = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--limit" && i + 1 < argc) limit = std::atof(argv[++i]);
    else if (arg == "--only" && i + 1 < argc) only = argv[++i];
    else if (arg == "--keep") keep = true;
    else {
      std::cerr << "garbage_store: unknown argument " << arg << "\n";
      return 2;
    }
  }
  const double began = nowSeconds();
  // One installed store, after a first launch; every case starts from a copy of it.
  const std::string install = makeTempDir("garbage-install");
  const GameRun first = runGame(binary, install, {"--script", kHere + "/relaunch.fis"}, limit);
  if (first.exitCode != 0) {
    std::cerr << "garbage store: the first launch failed; see " << install << "/output.txt\n";
    return 1;
  }
  std::vector<Case> cases = allCases();
  std::erase_if(cases, [&](const Case& c) { return c.name.find(only) == std::string::npos; });

  std::mutex lock;
  int failures = 0;
  double slowest = 0;
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next++) < cases.size();) {
      const std::string dir = makeTempDir("garbage");
      const Outcome out = runCase(binary, cases[i], install + "/store.db", dir, limit);
      std::lock_guard<std::mutex> hold(lock);
      slowest = std::max(slowest, out.seconds);
      if (!out.ok) {
        ++failures;
        std::cerr << "garbage store: FAILED " << cases[i].name << " (" << dir << "): " << out.why << "\n";
      } else if (!keep) {
        fs::remove_all(dir);
      }
    }
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) workers.emplace_back(worker);
  for (auto& w : workers) w.join();
  fs::remove_all(install);
  std::printf("garbage store: %zu cases, %d failed, slowest %.1f s, %.1f s in all\n", cases.size(), failures, slowest,
              nowSeconds() - began);
  return failures == 0 ? 0 : 1;
}
