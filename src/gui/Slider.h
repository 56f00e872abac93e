#pragma once
// A slider: a value between min and max (0..100 by default) shown by two children found by
// name. "bar" grows from its left edge to its full width (its width when the slider first
// meets it) by the value's fraction; "grip" is centred on the bar's end. Without a bar the
// track is the slider's own box. Pressing the grip and moving drags the value; pressing the
// track jumps the value there (and a move goes on dragging). Changed fires on user changes only.

#include "gui/Component.h"
#include "gui/InputDispatcher.h"

namespace gui {

class Slider : public Component, public InputReceiver {
 public:
  Slider();
  ~Slider() override;
  const char* kind() const override { return "slider"; }

  float min() const { return min_; }
  float max() const { return max_; }
  float value() const { return value_; }
  // The value is kept within [min, max]; a max below min is taken as min.
  void setMin(float v);
  void setMax(float v);
  void setValue(float v);
  // The value's place between min and max, 0..1.
  float fraction() const;

  // InputReceiver
  void onInput(EventContext& ctx) override;

 protected:
  void drawChildren(const DrawContext& ctx) override;

 private:
  struct Track {
    float start = 0, length = 0;
  };
  Track track();
  // Sets bar width and grip place for the value.
  void layoutParts();
  // Sets the value from a user action; fires Changed when it changed.
  void changeByUser(float v);
  float valueAtPointer(Vec2 rootPoint);

  float min_ = 0, max_ = 100, value_ = 0;
  // The bar's full width, remembered per bar object (weak, a package may swap the child).
  WeakRef<Object> bar_;
  float barFullWidth_ = 0;
  // A grip drag in progress: the pointer x and the value where it started.
  bool dragging_ = false;
  float dragStartX_ = 0, dragStartValue_ = 0;
};

}  // namespace gui
