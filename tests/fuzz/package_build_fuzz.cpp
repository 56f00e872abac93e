// Loads any bytes as a UI package into a headless game and builds, shows and draws every item
// of it: whatever the text, loading refuses it or the objects are made and drawn -- never a
// crash. One game serves the whole run; each input gets a fresh toolkit and registry.
//
//   build-fuzz/tests/fuzz/package_build_fuzz -max_total_time=60 tests/data/ui

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/App.h"
#include "gui/Component.h"
#include "gui/PackageDesc.h"
#include "gui/PackageParser.h"
#include "gui/PackageRegistry.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"
#include "support/HeadlessApp.h"

namespace {

test_support::HeadlessApp& game() {
  static auto* app = new test_support::HeadlessApp();  // lives for the whole run
  return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gui::PackageDesc desc;
  try {
    desc = gui::PackageParser::parse(text, "ui/Fuzz.json");
  } catch (const gui::PackageError&) {
    return 0;
  }
  auto& app = game();
  gui::Toolkit tk(app.app());
  if (!tk.packages().addPackageText(text, "ui/Fuzz.json")) return 0;
  for (const auto& item : desc.items)
    if (auto obj = tk.packages().createObject(desc.name, item.name)) tk.root().addChild(obj);
  app.frames(2);
  return 0;
}
