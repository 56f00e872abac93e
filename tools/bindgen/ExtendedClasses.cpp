/*
 * Reads the list of classes the game extends and marks them in a package model. parse checks each
 * line by itself and throws at the first bad one; applyTo then checks the entries of one package
 * against its classes, so it must run after the model is built and before the code is written.
 */
#include "ExtendedClasses.h"

#include <set>
#include <sstream>

#include "Names.h"

namespace bindgen {

ExtendedClasses ExtendedClasses::parse(std::string_view text, const std::string& file) {
  ExtendedClasses out;
  out.file_ = file;
  std::set<std::string> seen;
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const std::string at = file + ":" + std::to_string(lineNo) + ": ";
    if (w.size() < 2 || w.size() > 3) throw Fault(at + "a line is \"Package UI_Class [header]\"");
    if (w[1].rfind("UI_", 0) != 0 || identifierPart(w[1]) != w[1])
      throw Fault(at + "\"" + w[1] + "\" is not a binding class name");
    if (!seen.insert(w[0] + "::" + w[1]).second) throw Fault(at + w[0] + "::" + w[1] + " is listed twice");
    // "Level_1 UI_Tili" gets the header game/ui/Level_1/UI_Tili.h.
    std::string header = w.size() == 3 ? w[2] : "game/ui/" + w[0] + "/" + w[1] + ".h";
    out.classes_.push_back({w[0], w[1], std::move(header), lineNo});
  }
  return out;
}

void ExtendedClasses::applyTo(BindingPackage& pkg) const {
  for (const auto& e : classes_) {
    if (e.package != pkg.name) continue;
    const std::string at = file_ + ":" + std::to_string(e.line) + ": ";
    BindingClass* c = pkg.findClass(e.className);
    if (!c) throw Fault(at + pkg.file + " has no component bound by " + e.className);
    // The writer will name the generated class with "Base" appended, which must not collide with
    // another class.
    if (pkg.findClass(e.className + "Base"))
      throw Fault(at + e.className + "Base, the generated base of " + e.className + ", is already a class of " + pkg.file);
    c->extended = true;
    c->gameHeader = e.header;
  }
}

}  // namespace bindgen
