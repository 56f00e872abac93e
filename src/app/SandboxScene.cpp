/*
 * Finds a component in a package file, shows it at the root's size and logs the events it gives
 * off. The inspection works on the file alone, so it can run before any App exists; awake()
 * repeats it to get the names, then loads the package through the toolkit and creates the object.
 * Listeners are attached in one walk over the object tree before it joins the root. The scene
 * holds the content only weakly, and disposes it on destruction if it is still alive.
 */
#include "app/SandboxScene.h"

#include <cstdio>
#include <fstream>

#include "app/ObjectFinder.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Event.h"
#include "gui/Object.h"
#include "gui/PackageParser.h"
#include "gui/PackageRegistry.h"
#include "gui/Root.h"
#include "gui/Slider.h"
#include "gui/Toolkit.h"

namespace app {

namespace {

// Package files are small; this only keeps a wrong path (a disk image...) from being read.
constexpr std::streamoff kMaxPackageFile = 64 * 1024 * 1024;

void logInfo(const std::string& text) {
  if (auto* app = engine::App::current()) app->log().info(text);
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg() gives -1 on failure, which the cast below would turn into a huge size, so it is
  // refused together with oversized files.
  if (size < 0 || size > kMaxPackageFile) return std::nullopt;
  in.seekg(0);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), size);
  // A short read counts as a failure; otherwise the parser would get text padded with zero bytes.
  if (in.gcount() != size) return std::nullopt;
  return text;
}

// Returns a pointer into desc.items, so desc must outlive it. With no name given, only exported
// components count and the first one wins; a named component is found even if it is not exported.
const gui::ItemDesc* pickComponent(const gui::PackageDesc& desc, const std::string& wanted) {
  for (const auto& item : desc.items) {
    if (item.type != gui::ItemType::Component) continue;
    if (wanted.empty() ? item.exported : item.name == wanted) return &item;
  }
  return nullptr;
}

// " = 40" for a slider, nothing for others.
std::string valueText(const gui::Object& object) {
  auto* slider = dynamic_cast<const gui::Slider*>(&object);
  if (!slider) return {};
  char buf[32];
  // %g drops trailing zeros, so 40.0 is logged as " = 40" and 2.5 as " = 2.5"; scripts that check
  // the log depend on this form.
  std::snprintf(buf, sizeof buf, " = %g", static_cast<double>(slider->value()));
  return buf;
}

// A button's own "button" controller only shows it pressed; its pages would fill the log.
bool isPressedLook(const gui::Component& comp, const gui::Controller& controller) {
  return dynamic_cast<const gui::Button*>(&comp) && controller.name() == "button";
}

}  // namespace

std::optional<SandboxPackage> SandboxScene::inspect(const SandboxTarget& target, std::string& error) {
  auto text = readFile(target.packageFile);
  if (!text) {
    error = target.packageFile + ": cannot read the package file";
    return std::nullopt;
  }
  try {
    const gui::PackageDesc desc = gui::PackageParser::parse(*text, target.packageFile);
    const gui::ItemDesc* item = pickComponent(desc, target.component);
    if (!item) {
      error = target.packageFile + ": " +
              (target.component.empty() ? "no exported component"
                                        : "no component named \"" + target.component + "\"");
      return std::nullopt;
    }
    return SandboxPackage{desc.name, item->name};
  } catch (const gui::PackageError& e) {
    error = e.what();
    return std::nullopt;
  }
}

void SandboxScene::registerScene(engine::App& app, std::optional<SandboxTarget> target) {
  // The lambda keeps its own copy of the target, because it runs when the scene is loaded, after
  // this call has returned.
  app.scenes().registerScene(kSceneName, [target](engine::SceneManager& scenes) {
    scenes.spawn<SandboxScene>(target);
  });
}

SandboxScene::SandboxScene(std::optional<SandboxTarget> target) : SceneObject(kSceneName), target_(std::move(target)) {}

SandboxScene::~SandboxScene() = default;

gui::Ref<gui::Object> SandboxScene::content() const { return gui::lockAlive(content_); }

// Each failure is logged and leaves content_ empty, so the scene stays up with nothing to show and
// content() gives null.
void SandboxScene::awake() {
  auto& log = engine::App::current()->log();
  if (!target_) {
    log.info("sandbox: no package to show (--sandbox FILE[:COMPONENT])");
    return;
  }
  std::string error;
  // Reads the file afresh: a script's restart launches again without passing through the
  // launcher's check, and the file may have changed since.
  auto package = inspect(*target_, error);
  if (!package) {
    log.error("sandbox: " + error);
    return;
  }
  gui::Toolkit& tk = gui::toolkit();
  if (!tk.packages().addPackageFile(target_->packageFile)) {
    log.error("sandbox: cannot load the package " + target_->packageFile);
    return;
  }
  gui::Ref<gui::Object> content = tk.packages().createObject(package->packageName, package->component);
  if (!content) {
    log.error("sandbox: cannot create " + package->packageName + "." + package->component);
    return;
  }
  gui::Root& root = tk.root();
  content->setSize(root.width(), root.height());
  // Clicks bubble, so the top object hears every one.
  content->on(
      gui::EventType::Click,
      [](gui::EventContext& ctx) {
        // This one listener sits on the top object, so the initiator is what tells which object
        // inside it was clicked.
        if (ctx.initiator()) logInfo("sandbox: click " + ObjectFinder::pathOf(*ctx.initiator()));
      },
      content->weak());
  watch(*content);
  root.addChild(content);
  content_ = content;
  log.info("sandbox: showing " + package->packageName + "." + package->component);
}

void SandboxScene::onDestroy() {
  if (auto shown = content()) shown->dispose();
}

void SandboxScene::watch(gui::Object& object) {
  const gui::WeakRef<const void> owner = object.weak();
  object.on(
      gui::EventType::Changed,
      [](gui::EventContext& ctx) {
        if (ctx.sender()) logInfo("sandbox: changed " + ObjectFinder::pathOf(*ctx.sender()) + valueText(*ctx.sender()));
      },
      owner);
  object.on(
      gui::EventType::ClickItem,
      [](gui::EventContext& ctx) {
        // The clicked item travels as the event's data, so the line names the item and not the
        // list that sent the event.
        if (auto item = ctx.dataObject()) logInfo("sandbox: item " + ObjectFinder::pathOf(*item));
      },
      owner);
  auto* comp = dynamic_cast<gui::Component*>(&object);
  if (!comp) return;
  for (const auto& controller : comp->controllers()) {
    // Both the type and the name must match, so a controller called "button" on a component that
    // is not a Button is still logged.
    if (isPressedLook(*comp, *controller)) continue;
    // The controller stores the listener below, so strong references captured in it would form a
    // cycle and keep the controller and its component alive. The listener locks both and logs
    // nothing if either is gone.
    gui::WeakRef<gui::Controller> weakController = controller;
    gui::WeakRef<gui::Object> weakComp = comp->weak();
    controller->onChanged(
        [weakController, weakComp](gui::EventContext&) {
          auto c = weakController.lock();
          auto holder = gui::lockAlive(weakComp);
          if (c && holder)
            logInfo("sandbox: page " + ObjectFinder::pathOf(*holder) + "." + c->name() + " = " + c->selectedPage());
        },
        owner);
  }
  // Covers the children present at this moment; one added later needs its own watch() call to be
  // logged.
  for (const auto& child : comp->children()) watch(*child);
}

}  // namespace app
