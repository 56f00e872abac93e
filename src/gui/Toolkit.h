#pragma once
// The UI toolkit of one running game: the root, packages and their item registry, input and
// drag and drop, timers, property tweens, playing transitions, the tween library's sequences,
// the default font and the switch that suppresses gear tweening. The frame loop drives it.
// One Toolkit at a time; Toolkit::current() reaches it (set by the constructor, cleared by the
// destructor, so a test can tear the game down and build it again).

#include <memory>
#include <string>
#include <vector>

#include "engine/FrameClient.h"
#include "gui/Types.h"

namespace engine {
class App;
}
namespace tween {
class Manager;
}

namespace gui {

class DragDropManager;
class InputDispatcher;
class PackageRegistry;
class Timers;
class TweenEngine;

class Toolkit : public engine::FrameClient {
 public:
  // Registers with the app's frame loop; the root takes the app's design size.
  explicit Toolkit(engine::App& app);
  ~Toolkit() override;
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  static Toolkit* current();

  engine::App& app() { return app_; }
  Root& root() { return *root_; }
  const Ref<Root>& rootRef() const { return root_; }

  PackageRegistry& packages() { return *packages_; }
  InputDispatcher& input() { return *input_; }
  Timers& timers() { return *timers_; }
  TweenEngine& tweens() { return *tweens_; }
  tween::Manager& sequences() { return *sequences_; }

  // The drag and drop manager; made on first use, with a fresh agent.
  DragDropManager& dragDrop();
  bool hasDragDrop() const { return dragDrop_ != nullptr; }
  // Cancels a drag in progress, disposes the agent and drops the manager (scene changes).
  void resetDragDrop();

  const std::string& defaultFont() const { return defaultFont_; }
  void setDefaultFont(std::string name) { defaultFont_ = std::move(name); }

  // While set, controller page changes apply gear values at once instead of tweening.
  bool gearTweensSuppressed() const { return gearTweensSuppressed_; }
  void setGearTweensSuppressed(bool s) { gearTweensSuppressed_ = s; }

  // Playing transitions register here to be stepped each frame (weakly held).
  void addPlayingTransition(const Ref<Transition>& t);

  // engine::FrameClient
  void onPointer(const engine::PointerEvent& e) override;
  void onAdvance(double gameDt, double wallDt) override;
  void onRender(engine::Renderer& r) override;

 private:
  void advanceTransitions(float dt);

  engine::App& app_;
  Ref<Root> root_;
  std::unique_ptr<PackageRegistry> packages_;
  std::unique_ptr<InputDispatcher> input_;
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<TweenEngine> tweens_;
  std::unique_ptr<tween::Manager> sequences_;
  std::unique_ptr<DragDropManager> dragDrop_;
  std::vector<WeakRef<Transition>> playing_;
  std::string defaultFont_;
  bool gearTweensSuppressed_ = false;
};

// The live toolkit; asserts one exists.
Toolkit& toolkit();

}  // namespace gui
