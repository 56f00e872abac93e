/*
 * Carries a parsed child description over to the live object made for it. setUpChild settles a
 * text field's auto-size, then sets the shared geometry, then passes the object on to the function
 * for the description's kind. A dynamic_cast guards that step, so an object of another class gets
 * its geometry but none of the kind's own properties. Small switch functions translate the
 * description's enums into those of the widgets.
 */
#include "gui/detail/ChildSetup.h"

#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/MovieClip.h"
#include "gui/Shape.h"
#include "gui/Slider.h"
#include "gui/TextField.h"

namespace gui::detail {

namespace {

// Pictures, shapes, loaders and lists that neither the file nor their item sizes.
constexpr Vec2 kDefaultSize{100, 100};

// A size in the file or a src rules the default out, since an object made from an item takes its
// size from there. A shape child with neither becomes 100 by 100; a text or a group with neither
// is left as it is.
bool takesDefaultSize(const ChildDesc& c) {
  if (c.size || !c.src.empty()) return false;
  switch (c.kind) {
    case ChildKind::Image:
    case ChildKind::Shape:
    case ChildKind::Loader:
    case ChildKind::MovieClip:
    case ChildKind::List: return true;
    default: return false;
  }
}

void setGeometry(Object& o, const ChildDesc& c) {
  o.setPosition(c.xy.x, c.xy.y);
  if (c.size) o.setSize(c.size->x, c.size->y);
  // Never overrides the line above, because takesDefaultSize is false whenever c.size is set.
  if (takesDefaultSize(c)) o.setSize(kDefaultSize.x, kDefaultSize.y);
  o.setPivot(c.pivot.x, c.pivot.y, c.pivotAsAnchor);
  o.setScale(c.scale.x, c.scale.y);
  o.setRotation(c.rotation);
  o.setAlpha(c.alpha);
  o.setVisible(c.visible);
  o.setTouchable(c.touchable);
  o.setGrayed(c.grayed);
}

FillMethod fillMethod(ImageFill f) {
  switch (f) {
    case ImageFill::Horizontal: return FillMethod::Horizontal;
    case ImageFill::Vertical: return FillMethod::Vertical;
    case ImageFill::Radial360: return FillMethod::Radial360;
    case ImageFill::None: break;
  }
  // None leaves the switch by break and so shares this return with values outside the enum. The
  // other enum translators here are built the same way, each with its own fallback.
  return FillMethod::None;
}

void setUpImage(Image& img, const ChildDesc& c) {
  // An image made from an item already has its picture. The parser leaves c.image at kind None in
  // that case, so setting it would replace the item's picture with nothing.
  if (c.src.empty()) img.setSource(c.image);
  if (c.color) img.setColor(*c.color);
  img.setFillMethod(fillMethod(c.fill.method));
  img.setFillOrigin(c.fill.origin);
  img.setFillClockwise(c.fill.clockwise);
  img.setFillAmount(c.fill.amount);
}

AutoSize autoSize(TextAutoSize a) {
  switch (a) {
    case TextAutoSize::Both: return AutoSize::Both;
    case TextAutoSize::Height: return AutoSize::Height;
    case TextAutoSize::None: break;
  }
  return AutoSize::None;
}

void setUpText(TextField& t, const TextProps& p) {
  t.setFont(p.font);
  t.setFontSize(p.fontSize);
  t.setColor(p.color);
  t.setAlign(p.align);
  t.setVAlign(p.valign);
  t.setWrap(p.wrap);
  t.setBold(p.bold);
  t.setOutline(p.outline, p.outlineWidth);
  // The text goes in last, so anything the field works out from it is based on the final font,
  // size and wrapping.
  t.setText(p.text);
}

LoaderFill loaderFill(LoaderFillMode f) {
  switch (f) {
    case LoaderFillMode::None: return LoaderFill::None;
    case LoaderFillMode::ScaleFree: return LoaderFill::ScaleFree;
    case LoaderFillMode::Scale: break;
  }
  return LoaderFill::Scale;
}

void setUpMovieClip(MovieClip& m, const ChildDesc& c) {
  // With a src, frames, interval and loop come from the item, and c.movieClip holds only defaults
  // that must not replace them.
  if (c.src.empty()) {
    m.setFrames(c.movieClip.frames);
    m.setInterval(c.movieClip.interval);
    m.setLoop(c.movieClip.loop);
  }
  // Set in both cases, and after the frames, so that the index refers to the list that will be
  // shown.
  m.setFrame(c.frame);
  m.setPlaying(c.playing);
}

ListLayout listLayout(ListLayoutMode l) {
  switch (l) {
    case ListLayoutMode::SingleRow: return ListLayout::SingleRow;
    case ListLayoutMode::FlowHorizontal: return ListLayout::FlowHorizontal;
    case ListLayoutMode::FlowVertical: return ListLayout::FlowVertical;
    case ListLayoutMode::SingleColumn: break;
  }
  return ListLayout::SingleColumn;
}

void setUpList(List& l, const ListProps& p) {
  l.setDefaultItem(p.defaultItem);
  l.setLayout(listLayout(p.layout));
  // Zero means the file gave no count, so the list keeps its own.
  if (p.columns > 0) l.setColumnCount(p.columns);
  if (p.lines > 0) l.setLineCount(p.lines);
  l.setLineGap(p.lineGap);
  l.setColumnGap(p.columnGap);
  // Comes after the default item and the layout, which have to be known when items are created.
  if (p.items > 0) l.setNumItems(p.items);
}

ButtonMode buttonMode(ButtonModeDesc m) {
  switch (m) {
    case ButtonModeDesc::Check: return ButtonMode::Check;
    case ButtonModeDesc::Radio: return ButtonMode::Radio;
    case ButtonModeDesc::Common: break;
  }
  return ButtonMode::Common;
}

}  // namespace

// Properties without a value are skipped, so a button keeps what it already has for them. The mode
// is set ahead of the selected state, which is thus applied under the final mode.
void applyButtonProps(Button& b, const ButtonProps& p) {
  if (p.mode) b.setMode(buttonMode(*p.mode));
  if (p.title) b.setTitle(*p.title);
  if (p.icon) b.setIcon(*p.icon);
  if (p.sound) b.setSound(*p.sound);
  if (p.selected) b.setSelected(*p.selected);
  if (p.pageOnPress) b.setPageOnPress(p.pageOnPress->first, p.pageOnPress->second);
}

// The range is set before the value, so a value of 150 with a max of 200 never meets the old,
// perhaps smaller, max.
void applySliderProps(Slider& s, const SliderProps& p) {
  if (p.min) s.setMin(*p.min);
  if (p.max) s.setMax(*p.max);
  if (p.value) s.setValue(*p.value);
}

void setUpChild(Object& o, const ChildDesc& c) {
  // A text box given in the file must not be refitted to the text on its way in.
  if (auto* t = dynamic_cast<TextField*>(&o)) t->setAutoSize(autoSize(c.text.autoSize));
  setGeometry(o, c);
  switch (c.kind) {
    case ChildKind::Image:
      if (auto* img = dynamic_cast<Image*>(&o)) setUpImage(*img, c);
      break;
    case ChildKind::Shape:
      if (auto* s = dynamic_cast<Shape*>(&o)) s->setShape(c.shape);
      break;
    case ChildKind::Text:
      if (auto* t = dynamic_cast<TextField*>(&o)) setUpText(*t, c.text);
      break;
    case ChildKind::Loader:
      if (auto* l = dynamic_cast<Loader*>(&o)) {
        // The fill mode is in place before the url brings in the content it applies to.
        l->setFill(loaderFill(c.loaderFill));
        l->setUrl(c.url);
      }
      break;
    case ChildKind::MovieClip:
      if (auto* m = dynamic_cast<MovieClip*>(&o)) setUpMovieClip(*m, c);
      break;
    case ChildKind::List:
      if (auto* l = dynamic_cast<List*>(&o)) setUpList(*l, c.list);
      break;
    case ChildKind::Button:
      if (auto* b = dynamic_cast<Button*>(&o)) applyButtonProps(*b, c.button);
      break;
    case ChildKind::Slider:
      if (auto* s = dynamic_cast<Slider*>(&o)) applySliderProps(*s, c.slider);
      break;
    case ChildKind::Group:  // members are named once all siblings are there
    case ChildKind::Component: break;
  }
}

}  // namespace gui::detail
