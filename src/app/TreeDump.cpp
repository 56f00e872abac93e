/*
 * Turns a UI tree into indented text with a depth-first walk, one line per object. write() starts
 * the recursion at depth 0 with child number -1, which leaves the number off the top line, and
 * text() collects the same output in a string. box() formats the bounds for the walk and can also
 * be called alone. Objects are only read, and nothing is kept between calls.
 */
#include "app/TreeDump.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Object.h"

namespace app {

namespace {

// Whole numbers print bare, others with one decimal, so dumps stay short and repeatable.
std::string number(float v) {
  // Rounding comes before the whole-number test, so 2.96 becomes 3.0 and prints as "3". -0.04
  // rounds to negative zero, which the == 0 case turns into "0" instead of "-0".
  const double rounded = std::round(double(v) * 10) / 10;
  char buf[32];
  if (rounded == std::floor(rounded)) std::snprintf(buf, sizeof buf, "%.0f", rounded == 0 ? 0.0 : rounded);
  else std::snprintf(buf, sizeof buf, "%.1f", rounded);
  return buf;
}

// Quotes a name or text when it is empty or holds blanks, quotes or line breaks.
std::string word(const std::string& text, bool alwaysQuote = false) {
  // Tabs, carriage returns and blanks force quotes but stay as they are inside them; only quotes,
  // backslashes and newlines are escaped.
  bool plain = !alwaysQuote && !text.empty();
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '"': escaped += "\\\""; plain = false; break;
      case '\\': escaped += "\\\\"; plain = false; break;
      case '\n': escaped += "\\n"; plain = false; break;
      case ' ': case '\t': case '\r': escaped += c; plain = false; break;
      default: escaped += c;
    }
  }
  return plain ? text : "\"" + escaped + "\"";
}

// A disposed object is left out with its whole subtree. The number is the position in children(),
// so its later siblings keep theirs and the dump shows a gap.
void writeObject(const gui::Object& object, int index, int depth, std::ostream& out) {
  if (object.isDisposed()) return;
  const gui::Rect b = object.rootBounds();
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
  if (index >= 0) out << '#' << index << ' ';
  out << word(object.name()) << " (" << object.kind() << ") " << (object.visibleInGroups() ? "visible" : "hidden")
      << ' ' << TreeDump::box(b);
  if (const std::string t = object.text(); !t.empty()) out << " text=" << word(t, true);
  const auto* comp = dynamic_cast<const gui::Component*>(&object);
  if (comp) {
    for (const auto& c : comp->controllers()) out << ' ' << word(c->name()) << '=' << word(c->selectedPage());
  }
  out << '\n';
  if (!comp) return;
  const auto children = comp->children();
  for (int i = 0; i < static_cast<int>(children.size()); ++i) writeObject(*children[i], i, depth + 1, out);
}

}  // namespace

std::string TreeDump::box(const gui::Rect& r) {
  return number(r.x) + "," + number(r.y) + " " + number(r.w) + "x" + number(r.h);
}

void TreeDump::write(const gui::Object& top, std::ostream& out) { writeObject(top, -1, 0, out); }

std::string TreeDump::text(const gui::Object& top) {
  std::ostringstream out;
  write(top, out);
  return out.str();
}

}  // namespace app
