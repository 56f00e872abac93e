#include "app/AutomationProbe.h"

#include "app/GameSession.h"
#include "app/ObjectFinder.h"
#include "app/ScriptParser.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/HostBridge.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace app {

namespace {

// The checks only: they look at the game as it is and run no frame. Anything that acts (a tap,
// a wait, a store write) stays the host's own business, done the way a player does it.
bool isCheck(CommandKind kind) {
  switch (kind) {
    case CommandKind::ExpectVisible:
    case CommandKind::ExpectHidden:
    case CommandKind::ExpectAbsent:
    case CommandKind::ExpectText:
    case CommandKind::ExpectPage:
    case CommandKind::ExpectCount:
    case CommandKind::ExpectBounds:
    case CommandKind::ExpectStore:
    case CommandKind::ExpectMember:
    case CommandKind::ExpectScene:
    case CommandKind::ExpectLog: return true;
    default: return false;
  }
}

nlohmann::json unmet(const std::string& why) { return {{"unmet", why}}; }

}  // namespace

std::shared_ptr<AutomationProbe> AutomationProbe::attach(GameSession& session) {
  auto probe = std::make_shared<AutomationProbe>(session);
  engine::HostBridge& host = session.app().host();
  std::weak_ptr<AutomationProbe> weak = probe;
  host.registerReceiver(kHostObject, "locate", [weak](const std::string& arg) {
    if (auto self = weak.lock()) self->locate(arg);
  }, weak);
  host.registerReceiver(kHostObject, "check", [weak](const std::string& arg) {
    if (auto self = weak.lock()) self->check(arg);
  }, weak);
  host.registerReceiver(kHostObject, "clock", [weak](const std::string&) {
    if (auto self = weak.lock()) self->answer(unmet(""));
  }, weak);
  return probe;
}

AutomationProbe::AutomationProbe(GameSession& session) : session_(session), runner_(session, unusedOut_) {}

void AutomationProbe::locate(const std::string& pathText) {
  std::string error;
  const auto path = parseObjectPath(pathText, error);
  if (!path) return answer(unmet("bad path: " + error));
  gui::Root& root = session_.toolkit().root();
  engine::Vec2 at;
  if (std::string why = ObjectFinder::locate(root, *path, at); !why.empty()) return answer(unmet(why));
  answer({{"unmet", ""}, {"x", at.x}, {"y", at.y}, {"width", root.width()}, {"height", root.height()}});
}

void AutomationProbe::check(const std::string& line) {
  Script script;
  try {
    script = ScriptParser::parse(line, "check");
  } catch (const ScriptError& e) {
    return answer(unmet(e.what()));
  }
  if (script.commands.size() != 1 || !isCheck(script.commands[0].kind))
    return answer(unmet("check takes one line that is an expect check, found \"" + line + "\""));
  std::string why;
  try {
    why = runner_.step(script.commands[0]);
  } catch (const std::exception& e) {
    why = std::string("error: ") + e.what();
  }
  answer(unmet(why));
}

void AutomationProbe::answer(nlohmann::json answer) {
  answer["time"] = session_.app().clock().gameTime();
  // The texts come from the host and the store, and may hold any bytes: never a throw for them.
  session_.app().host().call(kAnswer, {answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}

}  // namespace app
