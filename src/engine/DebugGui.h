#pragma once
// Immediate-mode debug labels (the frame-rate read-out uses one). Scene objects call label()
// from their onGui(); the labels are drawn on top of the frame in black 20 px text of the
// default face, with no background. Coordinates are the design space's (1280 x 720), origin
// top left.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Renderer;

class DebugGui {
 public:
  struct Label {
    Rect rect;
    std::string text;
    friend bool operator==(const Label&, const Label&) = default;
  };

  static constexpr int kTextSize = 20;

  // Queues a label; only valid while onGui runs, ignored at any other time.
  void label(Rect rect, std::string_view text);

  // The labels of the last frame drawn (for tests).
  const std::vector<Label>& labels() const { return shown_; }

  // ---- driven by the frame loop ----
  void begin();
  // Ends the pass and draws its labels; the text wraps at each label's width and is clipped to it.
  void end(Renderer& renderer);

 private:
  std::vector<Label> collecting_;
  std::vector<Label> shown_;
  bool active_ = false;
};

}  // namespace engine
