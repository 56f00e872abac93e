#pragma once
// A picture on screen: a colour emoji glyph, a vector shape or a PNG file (ImageSource), with
// a tint and an optional partial fill (bars that grow, dials that sweep round).
//
// An emoji is drawn to fit the box keeping its aspect, centred, and rasterised for its size on
// screen; a shape is rasterised at the box's size; a file is stretched to the box.

#include "gui/ImageSource.h"
#include "gui/Object.h"

namespace gui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Object {
 public:
  using FillMethod = gui::FillMethod;

  Image();
  ~Image() override;
  const char* kind() const override { return "image"; }

  const ImageSource& source() const { return source_; }
  void setSource(ImageSource source);

  // Tint multiplied into the picture (white: as drawn).
  Color color() const override { return color_; }
  void setColor(Color c) override;

  // ---- partial fill: only `fillAmount` of the picture shows, grown from the origin ----------
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m);
  // Horizontal: 0 left, 1 right. Vertical: 0 top, 1 bottom. Radial360: 0 top centre, 1 right,
  // 2 bottom, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin);
  // Radial fills sweep clockwise on screen (the default) or against it.
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise);
  // 0..1 (clamped): 0 draws nothing, 1 the whole picture. Ignored while the method is None.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

 protected:
  void drawSelf(const DrawContext& ctx) override;

 private:
  ImageSource source_;
  Color color_{255, 255, 255, 255};
  FillMethod fillMethod_ = FillMethod::None;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
};

}  // namespace gui
