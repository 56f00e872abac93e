/*
 * Plays a parsed script against a live game session, one command at a time. Pointer and key
 * commands inject an event and run a frame, so the game has reacted before the next command, while
 * the expect commands only compare what is there now. A step answers with an empty string when it
 * is met and with a message otherwise; run() stops at the first message and keeps it with the file
 * and line. The App and the toolkit are fetched from the session in each method and not stored,
 * because a restart command replaces both.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/ObjectFinder.h"
#include "app/TreeDump.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace app {

namespace {

using Type = engine::PointerEvent::Type;

// A drag moves in steps of about this many pixels, one frame each, within these bounds.
constexpr float kDragStepPixels = 25;
// The lower bound gives even a very short drag several moves; the upper one limits the frames a
// long drag takes.
constexpr int kMinDragSteps = 4;
constexpr int kMaxDragSteps = 40;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "-12", "7": what a script value must look like to be stored as an integer.
std::optional<std::int64_t> integerValue(const std::string& text) {
  // The whole text must be a number that fits 64 bits. "+7", "1.5" and "7 " give nullopt, and the
  // callers then treat them as text.
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Strings come out without their JSON quotes and other values as JSON text, so the number 5 and
// the string "5" both read as 5 and a script cannot tell them apart.
std::string memberText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string joinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
  return text.empty() ? "none" : text;
}

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::ostream& out)
    : session_(session), out_(out), nextFrame_(std::chrono::steady_clock::now()) {}

int ScriptRunner::run(const Script& script) {
  failure_.clear();
  // The first scene loads on the first frame, so without this the first command would find no
  // scene. A session that has already run frames is left as it is.
  if (session_.app().clock().frameCount() == 0) frames(1);
  for (const Command& cmd : script.commands) {
    std::string unmet;
    // An exception counts as the command's unmet message, so it is reported with the script's line
    // like any other failure.
    try {
      unmet = step(cmd);
    } catch (const std::exception& e) {
      unmet = std::string("error: ") + e.what();
    }
    if (!unmet.empty()) {
      failure_ = script.file + ":" + std::to_string(cmd.line) + ": " + unmet;
      return 1;
    }
  }
  return 0;
}

// Quit is tested before each frame, not after. A quit requested during the last frame therefore
// does not fail this call but the next one that runs a frame, and a count of 0 returns true
// without looking.
bool ScriptRunner::frames(long count) {
  engine::App& app = session_.app();
  for (long i = 0; i < count; ++i) {
    if (app.quitRequested()) return false;
    pace();
    app.runFrame();
  }
  return true;
}

// Waits for the next frame's due time in a windowed run. A headless run returns at once and goes
// as fast as it can.
void ScriptRunner::pace() {
  engine::App& app = session_.app();
  if (app.options().headless) return;
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / app.targetFrameRate()));
  // At 50 frames a second the period is 20 ms. A runner 15 ms late keeps its schedule and makes up
  // the time; one 300 ms late starts a new schedule from now.
  const auto now = std::chrono::steady_clock::now();
  if (nextFrame_ < now - period) nextFrame_ = now;  // far behind: do not rush to catch up
  std::this_thread::sleep_until(nextFrame_);
  // Counted from the due time and not from the moment of waking, so small oversleeps do not add
  // up.
  nextFrame_ += period;
}

std::string ScriptRunner::step(const Command& cmd) {
  static const std::string kQuit = "expected the game running, found it quit";
  engine::App& app = session_.app();
  switch (cmd.kind) {
    case CommandKind::Wait: {
      // A wait is a number of frames, not time on the wall clock, so it means the same headless
      // and in a window. At 60 frames a second 0.5 s is 30 frames, 0.01 s rounds up to 1 and 0.005
      // s down to 0.
      const long count = std::lround(cmd.number * app.targetFrameRate());
      return frames(count) ? "" : kQuit;
    }
    case CommandKind::Tap: return tap(cmd.paths[0]);
    case CommandKind::Drag: return drag(cmd.paths[0], cmd.paths[1]);
    case CommandKind::Press: return pointer(Type::Down, cmd.point);
    case CommandKind::Move: return pointer(Type::Move, cmd.point);
    case CommandKind::Release: return pointer(Type::Up, cmd.point);
    case CommandKind::Key: return key(cmd.words[0]);
    case CommandKind::ExpectVisible:
    case CommandKind::ExpectHidden:
    case CommandKind::ExpectAbsent: return expectShown(cmd);
    case CommandKind::ExpectText: return expectText(cmd);
    case CommandKind::ExpectPage: return expectPage(cmd);
    case CommandKind::ExpectCount: return expectCount(cmd);
    case CommandKind::ExpectBounds: return expectBounds(cmd);
    case CommandKind::ExpectStore: return expectStore(cmd);
    case CommandKind::ExpectMember: return expectMember(cmd);
    case CommandKind::SetStore: setStore(cmd); return "";
    case CommandKind::ExpectScene: return expectScene(cmd);
    case CommandKind::ExpectLog:
      if (app.log().contains(cmd.words[0])) return "";
      return "expected a log line containing " + inQuotes(cmd.words[0]) + ", found none";
    case CommandKind::ExpectSound: return expectSound(cmd);
    case CommandKind::Scene: return scene(cmd);
    case CommandKind::Level: return level(cmd);
    case CommandKind::Host: return host(cmd);
    case CommandKind::Restart:
      // This destroys the App that app refers to, so app must not be used after it in this case;
      // frames() fetches the new one.
      session_.restart();
      // The mark is a position in the old App's list of effects. Kept, it could skip sounds of the
      // new launch or point past the end of its list.
      soundsChecked_ = 0;
      frames(1);
      return "";
    case CommandKind::Screenshot: return screenshot(cmd);
    case CommandKind::Dump:
      TreeDump::write(session_.toolkit().root(), out_);
      out_.flush();
      return "";
  }
  // Each CommandKind returns above, so only a value outside the enum gets here.
  return "unknown command";
}

// One frame per event, so the Down and the Up of a tap reach the game in different frames.
std::string ScriptRunner::pointer(Type type, engine::Vec2 at) {
  engine::PointerEvent e;
  e.type = type;
  e.pos = at;
  session_.app().injectPointer(e);
  return frames(1) ? "" : "expected the game running, found it quit";
}

// "Alt+Return": the modifiers before the key's own name, each followed by "+".
std::string ScriptRunner::key(const std::string& spelled) {
  engine::KeyEvent e;
  std::string_view rest = spelled;
  // A '+' with nothing after it is not a separator but part of the key's name. "Ctrl++" sets ctrl
  // and leaves "+", and a lone "+" is a key by itself.
  for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos && plus + 1 < rest.size();) {
    const std::string_view modifier = rest.substr(0, plus);
    if (modifier == "Alt") e.alt = true;
    else if (modifier == "Ctrl") e.ctrl = true;
    else if (modifier == "Shift") e.shift = true;
    else return "expected a key Alt+, Ctrl+ or Shift+ a name, found " + inQuotes(spelled);
    rest.remove_prefix(plus + 1);
  }
  e.name = std::string(rest);
  session_.app().injectKey(e);
  return frames(1) ? "" : "expected the game running, found it quit";
}

std::string ScriptRunner::locate(const ObjectPath& path, engine::Vec2& centre) {
  return ObjectFinder::locate(session_.toolkit().root(), path, centre);
}

// The point is looked up once. The release goes to the same place even if the press has moved or
// hidden the object.
std::string ScriptRunner::tap(const ObjectPath& path) {
  engine::Vec2 at;
  if (auto unmet = locate(path, at); !unmet.empty()) return unmet;
  if (auto unmet = pointer(Type::Down, at); !unmet.empty()) return unmet;
  return pointer(Type::Up, at);
}

std::string ScriptRunner::drag(const ObjectPath& from, const ObjectPath& to) {
  engine::Vec2 a, b;
  if (auto unmet = locate(from, a); !unmet.empty()) return unmet;
  // Both ends are found before the press, so a missing target does not leave the pointer held
  // down. The end point stays fixed even if its object moves during the drag.
  if (auto unmet = locate(to, b); !unmet.empty()) return unmet;
  if (auto unmet = pointer(Type::Down, a); !unmet.empty()) return unmet;
  const float distance = std::hypot(b.x - a.x, b.y - a.y);
  // 10 pixels need 1 step and are raised to 4; 500 pixels take 20; 2000 pixels would take 80 and
  // are cut to 40 steps of 50 pixels each.
  const int steps = std::clamp(static_cast<int>(std::ceil(distance / kDragStepPixels)), kMinDragSteps, kMaxDragSteps);
  for (int i = 1; i <= steps; ++i) {
    // t is 1 on the last step, so the pointer has already arrived at the end point for one frame
    // when the Up follows.
    const float t = static_cast<float>(i) / steps;
    if (auto unmet = pointer(Type::Move, a + (b - a) * t); !unmet.empty()) return unmet;
  }
  return pointer(Type::Up, b);
}

// The three checks exclude one another: a missing object does not pass as hidden, nor a hidden one
// as absent. As find() prefers a shown match, "hidden" also means that no match of the path is
// shown.
std::string ScriptRunner::expectShown(const Command& cmd) {
  const ObjectPath& path = cmd.paths[0];
  const FoundObject found = ObjectFinder::find(session_.toolkit().root(), path);
  const std::string state = !found.object ? "no match" : found.shown ? "it visible" : "it hidden";
  switch (cmd.kind) {
    case CommandKind::ExpectVisible:
      return found.shown ? "" : "expected " + path.text + " visible, found " + state;
    case CommandKind::ExpectHidden:
      return found.object && !found.shown ? "" : "expected " + path.text + " hidden, found " + state;
    default:
      return !found.object ? "" : "expected " + path.text + " absent, found " + state;
  }
}

std::string ScriptRunner::expectText(const Command& cmd) {
  const ObjectPath& path = cmd.paths[0];
  // found.shown is not tested here, so the text of a hidden object can be checked as well.
  const FoundObject found = ObjectFinder::find(session_.toolkit().root(), path);
  const std::string want = "expected text " + inQuotes(cmd.words[0]) + " in " + path.text + ", found ";
  if (!found.object) return want + "no match";
  const std::string text = found.object->text();
  return text == cmd.words[0] ? "" : want + inQuotes(text);
}

std::string ScriptRunner::expectPage(const Command& cmd) {
  const ObjectPath& path = cmd.paths[0];
  const std::string& name = cmd.words[0];
  const std::string& page = cmd.words[1];
  const FoundObject found = ObjectFinder::find(session_.toolkit().root(), path);
  const std::string want = "expected page " + page + " of " + path.text + "." + name + ", found ";
  if (!found.object) return want + "no match";
  auto* comp = dynamic_cast<gui::Component*>(found.object.get());
  if (!comp) return want + "a " + found.object->kind() + ", which has no controllers";
  auto controller = comp->getController(name);
  if (!controller) {
    std::vector<std::string> names;
    for (const auto& c : comp->controllers()) names.push_back(c->name());
    return want + "no such controller (it has " + joinNames(names) + ")";
  }
  const int index = controller->selectedIndex();
  // A page that reads as an integer is compared with the index, even if it was quoted. A page
  // whose name is "2" can thus not be asked for by that name.
  const auto wanted = integerValue(page);
  const bool met = wanted ? *wanted == index : page == controller->selectedPage();
  return met ? "" : want + std::to_string(index) + " (" + controller->selectedPage() + ")";
}

std::string ScriptRunner::expectCount(const Command& cmd) {
  const ObjectPath& path = cmd.paths[0];
  const FoundObject found = ObjectFinder::find(session_.toolkit().root(), path);
  const std::string want = "expected " + std::to_string(cmd.integer) + " children in " + path.text + ", found ";
  if (!found.object) return want + "no match";
  auto* comp = dynamic_cast<gui::Component*>(found.object.get());
  if (!comp) return want + "a " + found.object->kind() + ", which has no children";
  return comp->numChildren() == cmd.integer ? "" : want + std::to_string(comp->numChildren());
}

// The box as drawn, scale and all, in root space; within half a pixel, as `dump` rounds it.
std::string ScriptRunner::expectBounds(const Command& cmd) {
  const ObjectPath& path = cmd.paths[0];
  const FoundObject found = ObjectFinder::find(session_.toolkit().root(), path);
  const std::string want = "expected " + path.text + " at " + TreeDump::box(cmd.box) + ", found ";
  if (!found.object) return want + "no match";
  const engine::Rect at = found.object->rootBounds();
  // Against a scripted 100 a drawn 100.5 passes and 100.6 does not. Each of the four numbers is
  // compared by itself.
  const auto near = [](float a, float b) { return std::fabs(a - b) <= 0.5f; };
  const bool same = near(at.x, cmd.box.x) && near(at.y, cmd.box.y) && near(at.w, cmd.box.w) && near(at.h, cmd.box.h);
  return same ? "" : want + TreeDump::box(at);
}

std::string ScriptRunner::expectStore(const Command& cmd) {
  const std::string& key = cmd.words[0];
  engine::SettingsStore& store = session_.app().store();
  const std::string want = "expected store " + key + " to be " + inQuotes(cmd.words[1]) + ", found ";
  // Asked first, so that a missing entry is reported as such and not confused with an empty value.
  if (!store.hasKey(key)) return want + "no entry";
  const std::string value = store.getString(key);
  return value == cmd.words[1] ? "" : want + inQuotes(value);
}

std::string ScriptRunner::expectMember(const Command& cmd) {
  const std::string& key = cmd.words[0];
  const std::string& member = cmd.words[1];
  engine::SettingsStore& store = session_.app().store();
  const std::string want =
      "expected store " + key + " member " + inQuotes(member) + " to be " + inQuotes(cmd.words[2]) + ", found ";
  if (!store.hasKey(key)) return want + "no entry";
  // With exceptions switched off, text that is not JSON gives a discarded value, which the next
  // line turns into an ordinary unmet message.
  const nlohmann::json value = nlohmann::json::parse(store.getString(key), nullptr, false);
  if (value.is_discarded() || !value.is_object()) return want + "an entry that is not a JSON object";
  auto it = value.find(member);
  if (it == value.end()) return want + "no such member";
  const std::string text = memberText(*it);
  return text == cmd.words[2] ? "" : want + inQuotes(text);
}

void ScriptRunner::setStore(const Command& cmd) {
  engine::SettingsStore& store = session_.app().store();
  // A bare 5 is stored as an integer and a quoted "5" as a string, so quotes let a script force
  // the string form. A bare 1.5 or abc is stored as a string too. No frame runs here.
  const auto asInt = cmd.valueQuoted ? std::nullopt : integerValue(cmd.words[1]);
  if (asInt) store.setInt(cmd.words[0], *asInt);
  else store.setString(cmd.words[0], cmd.words[1]);
}

std::string ScriptRunner::expectScene(const Command& cmd) {
  const engine::SceneManager& scenes = session_.app().scenes();
  if (scenes.activeName() == cmd.words[0]) return "";
  std::string found = scenes.activeName().empty() ? "none loaded" : scenes.activeName();
  // A scene that is still loading does not meet the check; it is only named in the message, as a
  // hint that a wait may be needed.
  if (scenes.pendingLoad()) found += " (" + *scenes.pendingLoad() + " is loading)";
  return "expected scene " + cmd.words[0] + ", found " + found;
}

// The effects heard after the one the last check found (or since the launch): each check is
// about what happened after the one before, in the order it happened.
std::string ScriptRunner::expectSound(const Command& cmd) {
  const auto& played = session_.app().audio().effectsPlayed();
  // With click, coin, click played and a mark of 1, a check for click finds the third entry and
  // moves the mark to 3, so a later check for coin no longer sees the second. A failed check
  // leaves the mark where it was.
  const auto from = played.begin() + static_cast<std::ptrdiff_t>(soundsChecked_);
  if (auto it = std::find(from, played.end(), cmd.words[0]); it != played.end()) {
    soundsChecked_ = static_cast<std::size_t>(it - played.begin()) + 1;
    return "";
  }
  std::string heard;
  for (auto it = from; it != played.end(); ++it) heard += (heard.empty() ? "" : ", ") + *it;
  return "expected the sound " + cmd.words[0] + ", found " + (heard.empty() ? "none" : heard);
}

std::string ScriptRunner::scene(const Command& cmd) {
  engine::SceneManager& scenes = session_.app().scenes();
  if (!scenes.hasScene(cmd.words[0])) return "expected a scene named " + cmd.words[0] + ", found none";
  scenes.load(cmd.words[0]);
  return frames(1) ? "" : "expected the game running, found it quit";
}

std::string ScriptRunner::level(const Command& cmd) {
  const GameHooks& hooks = session_.hooks();
  // The hook may be unset, and calling an empty std::function would throw. In a sandbox run it is
  // not called even when set.
  if (!hooks.startLevel || session_.options().sandbox) return "level: no level flow in this build";
  // The cast loses nothing for parsed scripts, as the parser accepts levels from 1 to 1000000.
  const int n = static_cast<int>(cmd.integer);
  if (std::string why = hooks.startLevel(session_.app(), session_.toolkit(), n); !why.empty())
    return "level " + std::to_string(n) + ": " + why;
  return frames(1) ? "" : "expected the game running, found it quit";
}

std::string ScriptRunner::host(const Command& cmd) {
  // A left-out argument is passed as an empty string, the same as a quoted empty one. No frame
  // runs after the call, so an effect that needs one shows only after a later command has run it.
  const std::string arg = cmd.words.size() > 2 ? cmd.words[2] : std::string();
  if (session_.app().host().receive(cmd.words[0], cmd.words[1], arg)) return "";
  return "expected a host receiver " + cmd.words[0] + "." + cmd.words[1] + ", found none";
}

std::string ScriptRunner::screenshot(const Command& cmd) {
  namespace fs = std::filesystem;
  fs::path path = cmd.words[0];
  if (path.is_relative()) {
    // Only relative names move under the folder from the environment: with "out" there,
    // "shots/a.png" becomes "out/shots/a.png". An unset or empty variable leaves the path relative
    // to the current folder.
    if (const char* dir = std::getenv(kScreenshotDirVar); dir && *dir) path = fs::path(dir) / path;
  }
  // A folder that cannot be made is not reported here; the save that follows then fails and gives
  // the message.
  std::error_code ignored;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
  engine::App& app = session_.app();
  if (!app.saveScreenshot(path.string())) return "screenshot: cannot write " + path.string();
  app.log().info("script: screenshot " + path.string());
  return "";
}

}  // namespace app
