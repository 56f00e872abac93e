#pragma once
// The list of binding classes the game extends (extended-classes.txt): one line per class,
//   Package UI_Class [header]
// `#` starts a comment. The game writes `class UI_Class : public UI_ClassBase` in `header`
// (default game/ui/<Package>/<UI_Class>.h); the generator names its class UI_ClassBase and
// uses the game's class everywhere else.

#include <string>
#include <string_view>
#include <vector>

#include "BindingModel.h"

namespace bindgen {

struct ExtendedClass {
  std::string package;
  std::string className;
  std::string header;
  int line = 0;
};

class ExtendedClasses {
 public:
  // Throws Fault "FILE:LINE: what" for a line it cannot read.
  static ExtendedClasses parse(std::string_view text, const std::string& file);

  const std::string& file() const { return file_; }
  const std::vector<ExtendedClass>& classes() const { return classes_; }

  // Marks the package's extended classes; a listed class the package lacks is a fault, and so
  // is a base name "UI_XBase" that another class of the package already has.
  void applyTo(BindingPackage& pkg) const;

 private:
  std::string file_;
  std::vector<ExtendedClass> classes_;
};

}  // namespace bindgen
