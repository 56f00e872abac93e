#pragma once
// A list: its children are its items, laid out in a column, a row, or flowing rows / columns,
// hidden items keeping their place. Content outside the box is clipped and scrolls: vertically
// for a column and horizontal flow, horizontally for a row and vertical flow, by dragging a
// press past a few pixels (which cancels that press's click) or by the wheel. A click on an
// item, or anything inside one, fires ClickItem on the list with the item as data.
//
// Layout is lazy: any change (items added by addChild or removed, sizes, settings) is picked up
// before the next draw or hit test, or at once by layoutNow().

#include <string>
#include <vector>

#include "gui/Component.h"
#include "gui/InputDispatcher.h"

namespace gui {

enum class ListLayout { SingleColumn, SingleRow, FlowHorizontal, FlowVertical };

class List : public Component, public InputReceiver {
 public:
  using ListLayout = gui::ListLayout;
  // Content pixels per wheel step.
  static constexpr float kWheelStep = 60;

  List();
  ~List() override;
  const char* kind() const override { return "list"; }

  // The `ui://` url of the item made by addItemFromDefault / setNumItems.
  const std::string& defaultItem() const { return defaultItem_; }
  void setDefaultItem(std::string url) { defaultItem_ = std::move(url); }
  // Makes a default item through the toolkit's packages and appends it; null when it cannot.
  Ref<Object> addItemFromDefault();
  // Adds default items, or removes (and disposes) items from the end, to reach `count`.
  void setNumItems(int count);
  int numItems() const { return numChildren(); }

  ListLayout layout() const { return layout_; }
  void setLayout(ListLayout layout);
  // Items per row of a horizontal flow (0: as many as fit the width).
  int columnCount() const { return columns_; }
  void setColumnCount(int n);
  // Items per column of a vertical flow (0: as many as fit the height).
  int lineCount() const { return lines_; }
  void setLineCount(int n);
  // Space between rows (lines) and between columns.
  float lineGap() const { return lineGap_; }
  void setLineGap(float gap);
  float columnGap() const { return columnGap_; }
  void setColumnGap(float gap);

  // Places the items now (no-op when nothing changed).
  void layoutNow();
  // The size all items take together.
  Vec2 contentSize();
  // True when the list scrolls up and down (else left and right).
  bool scrollsVertically() const;
  // How far the content is scrolled along the scroll axis, 0..maxScroll().
  float scrollPosition();
  float maxScroll();
  void setScrollPosition(float pos);
  // Scrolls the least needed to show the whole item (no-op for a bad index).
  void scrollToView(int index);

  // InputReceiver
  void onInput(EventContext& ctx) override;
  bool onWheel(float delta) override;

  // Hit testing asks this first (lists clip); a pending layout is done before the test.
  bool hitTestLocal(Vec2 local) const override;

 protected:
  void drawChildren(const DrawContext& ctx) override;
  void onSizeChanged() override { dirty_ = true; }

 private:
  // What the last layout placed, to notice items added, removed or resized since.
  struct Placed {
    const Object* item;
    float w, h;
    bool operator==(const Placed&) const = default;
  };
  bool layoutStale() const;
  void ensureLayout();
  void arrange();
  void scrollBy(float delta);
  // The scroll offset as it stands, without laying out first.
  float rawScroll() const;
  void setDirty() { dirty_ = true; }

  std::string defaultItem_;
  ListLayout layout_ = ListLayout::SingleColumn;
  int columns_ = 0, lines_ = 0;
  float lineGap_ = 0, columnGap_ = 0;
  bool dirty_ = true;
  std::vector<Placed> placed_;
  Vec2 content_;
  // A press that may become a scroll drag.
  bool tracking_ = false, scrolling_ = false;
  Vec2 pressPointer_;
  float pressScroll_ = 0;
};

}  // namespace gui
