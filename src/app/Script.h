#pragma once
// A parsed automation script (docs/automation.md): one command per non-blank, non-comment line.

#include <cstdint>
#include <string>
#include <vector>

#include "app/ObjectPath.h"
#include "engine/Geometry.h"

namespace app {

enum class CommandKind {
  Wait,           // wait SECONDS                    number
  Tap,            // tap PATH                        paths[0]
  Drag,           // drag PATH PATH                  paths[0] -> paths[1]
  Press,          // press X Y                       point
  Move,           // move X Y                        point
  Release,        // release X Y                     point
  Key,            // key NAME                        words[0] the key, e.g. Escape, Alt+Return
  ExpectVisible,  // expect visible PATH             paths[0]
  ExpectHidden,   // expect hidden PATH              paths[0]
  ExpectAbsent,   // expect absent PATH              paths[0]
  ExpectText,     // expect text PATH TEXT           paths[0], words[0]
  ExpectPage,     // expect page PATH CONTROLLER N   paths[0], words[0] controller, words[1] page
  ExpectCount,    // expect count PATH N             paths[0], integer
  ExpectBounds,   // expect bounds PATH X Y W H      paths[0], box
  ExpectStore,    // expect store KEY VALUE          words[0] key, words[1] value
  ExpectMember,   // expect member KEY MEMBER VALUE  words[0] key, words[1] member, words[2] value
  SetStore,       // set store KEY VALUE             words[0] key, words[1] value, valueQuoted
  ExpectScene,    // expect scene NAME               words[0]
  ExpectLog,      // expect log TEXT                 words[0]
  ExpectSound,    // expect sound NAME               words[0]
  Scene,          // scene NAME                      words[0]
  Level,          // level N                         integer
  Host,           // host OBJECT METHOD [ARG]        words[0..2]
  Restart,        // restart
  Screenshot,     // screenshot FILE.png             words[0]
  Dump,           // dump
};

struct Command {
  CommandKind kind = CommandKind::Dump;
  int line = 0;  // 1-based line in the script file
  std::vector<ObjectPath> paths;
  std::vector<std::string> words;
  double number = 0;
  std::int64_t integer = 0;
  engine::Vec2 point;
  engine::Rect box;
  bool valueQuoted = false;  // the last word was written in double quotes
};

struct Script {
  std::string file;  // the name used in messages
  std::vector<Command> commands;
};

}  // namespace app
