/*
 * Turns the JSON text of a level's replay paths into a ReplayFile and back. Reading goes down from
 * the file to its endings to their steps; each helper checks its own part and throws a Fault that
 * names the place. parseReplayFile catches it and returns nullopt with a message, so one bad step
 * refuses the whole file. Writing walks the same structure and leaves out an empty "on" or
 * "missing".
 */
#include "game/level/ReplayPath.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

constexpr float kScreenWidth = 1280, kScreenHeight = 720;

struct Fault {
  std::string where, what;
};

// The edges count as on the screen: (1280, 720) passes, (1281, 720) does not.
bool onScreen(engine::Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 && p.x <= kScreenWidth && p.y <= kScreenHeight;
}

// Reads `count` numbers of an array into `out`.
bool numbers(const Json& value, std::size_t count, float* out) {
  // The length must match exactly, so four numbers under "tap" are refused, not cut to the first
  // two.
  if (!value.is_array() || value.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

// The keys are tried in the order wait, tap, drag, and the first one found decides: {"wait": 1,
// "tap": [5, 5]} reads as a wait of one second.
ReplayStep stepOf(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Fault{where, "a step is an object"};
  ReplayStep step;
  if (auto on = j.find("on"); on != j.end()) {
    if (!on->is_string()) throw Fault{where, "\"on\" is a text"};
    step.on = on->get<std::string>();
  }
  if (auto wait = j.find("wait"); wait != j.end()) {
    if (!wait->is_number() || wait->get<double>() < 0 || !std::isfinite(wait->get<double>()))
      throw Fault{where, "a wait is a number of seconds from 0"};
    step.seconds = wait->get<double>();
    // A wait has no point, so it leaves ahead of the tap and drag keys and the screen check.
    return step;
  }
  float p[4];
  if (auto tap = j.find("tap"); tap != j.end()) {
    if (!numbers(*tap, 2, p)) throw Fault{where, "a tap is [x, y]"};
    step.kind = ReplayStep::Kind::Tap;
    step.from = {p[0], p[1]};
  } else if (auto drag = j.find("drag"); drag != j.end()) {
    if (!numbers(*drag, 4, p)) throw Fault{where, "a drag is [x1, y1, x2, y2]"};
    step.kind = ReplayStep::Kind::Drag;
    step.from = {p[0], p[1]};
    step.to = {p[2], p[3]};
  } else {
    throw Fault{where, "a step is a wait, a tap or a drag"};
  }
  // `to` is checked for a drag only; a tap never sets it.
  if (!onScreen(step.from) || (step.kind == ReplayStep::Kind::Drag && !onScreen(step.to)))
    throw Fault{where, "the point is off the screen"};
  return step;
}

ReplayPath pathOf(const Json& j, int level, const std::string& where) {
  if (!j.is_object()) throw Fault{where, "an ending is an object"};
  ReplayPath path;
  path.level = level;
  const auto key = j.find("key");
  if (key == j.end() || !key->is_string() || key->get<std::string>().empty()) throw Fault{where, "an ending needs its key"};
  path.ending = key->get<std::string>();
  // Unlike the key and the steps, "moves" may be absent or no integer: the path then keeps 0.
  if (auto moves = j.find("moves"); moves != j.end() && moves->is_number_integer()) path.moves = moves->get<int>();
  const auto steps = j.find("steps");
  if (steps == j.end() || !steps->is_array() || steps->empty()) throw Fault{where, "an ending needs its steps"};
  // The place grows on the way down: with `where` "endings[1]", the first step reports its faults
  // as "endings[1].steps[0]". The first bad step ends the reading.
  for (std::size_t i = 0; i < steps->size(); ++i) path.steps.push_back(stepOf((*steps)[i], where + ".steps[" + std::to_string(i) + "]"));
  return path;
}

Json stepJson(const ReplayStep& step) {
  Json j = Json::object();
  switch (step.kind) {
    case ReplayStep::Kind::Wait: j["wait"] = step.seconds; break;
    case ReplayStep::Kind::Tap: j["tap"] = {step.from.x, step.from.y}; break;
    case ReplayStep::Kind::Drag: j["drag"] = {step.from.x, step.from.y, step.to.x, step.to.y}; break;
  }
  if (!step.on.empty()) j["on"] = step.on;
  return j;
}

}  // namespace

std::optional<ReplayFile> parseReplayFile(std::string_view text, std::string& error) {
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = e.what();
    return std::nullopt;
  }
  try {
    if (!j.is_object()) throw Fault{"the file", "is not an object"};
    const auto format = j.find("format");
    // Checked ahead of the other fields, so a file of another format is refused for that and not
    // for a field that differs.
    if (format == j.end() || !format->is_number_integer() || format->get<int>() != ReplayFile::kFormat)
      throw Fault{"format", "is not " + std::to_string(ReplayFile::kFormat)};
    ReplayFile file;
    const auto level = j.find("level");
    if (level == j.end() || !level->is_number_integer() || level->get<int>() <= 0) throw Fault{"level", "is not a level number"};
    file.level = level->get<int>();
    // The scene and the inputs are optional: when absent or not text they stay empty, without an
    // error.
    if (auto scene = j.find("scene"); scene != j.end() && scene->is_string()) file.scene = scene->get<std::string>();
    if (auto inputs = j.find("inputs"); inputs != j.end() && inputs->is_string()) file.inputs = inputs->get<std::string>();
    const auto endings = j.find("endings");
    if (endings == j.end() || !endings->is_array()) throw Fault{"endings", "is not a list"};
    for (std::size_t i = 0; i < endings->size(); ++i) {
      ReplayPath path = pathOf((*endings)[i], file.level, "endings[" + std::to_string(i) + "]");
      // Copied before `path` is moved into the map: emplace needs the key beside the moved path,
      // and the message needs it when the key is already there.
      const std::string key = path.ending;
      if (!file.endings.emplace(key, std::move(path)).second) throw Fault{"endings[" + std::to_string(i) + "]", key + " comes twice"};
    }
    if (auto missing = j.find("missing"); missing != j.end()) {
      if (!missing->is_array()) throw Fault{"missing", "is not a list"};
      for (const auto& key : *missing) {
        if (!key.is_string()) throw Fault{"missing", "holds something other than ending keys"};
        file.missing.push_back(key.get<std::string>());
      }
    }
    return file;
  } catch (const Fault& f) {
    error = f.where + ": " + f.what;
    return std::nullopt;
  }
}

std::optional<ReplayFile> loadReplayFile(const std::string& path, std::string& error) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseReplayFile(text.str(), error);
}

std::string replayFileText(const ReplayFile& file) {
  // An ordered_json object keeps the order in which keys are set, so the order of these
  // assignments is the order in the file.
  Json j = Json::object();
  j["format"] = ReplayFile::kFormat;
  j["level"] = file.level;
  j["scene"] = file.scene;
  j["inputs"] = file.inputs;
  Json endings = Json::array();
  // The map walks by key, so "yezi_-2" is written before "yezi_1" whatever order the endings were
  // added in.
  for (const auto& [key, path] : file.endings) {
    Json steps = Json::array();
    for (const auto& step : path.steps) steps.push_back(stepJson(step));
    endings.push_back(Json{{"key", key}, {"moves", path.moves}, {"steps", std::move(steps)}});
  }
  j["endings"] = std::move(endings);
  if (!file.missing.empty()) j["missing"] = file.missing;
  return j.dump(1) + "\n";
}

std::string replayFileName(int level) { return "level" + std::to_string(level) + ".json"; }

}  // namespace game
