#pragma once
// Gives the objects a component's package description makes the properties it sets: the
// geometry every child has and what each kind adds (pictures, text styles, list layouts, button
// titles, slider ranges...).

#include "gui/PackageDesc.h"

namespace gui {
class Button;
class Slider;
}  // namespace gui

namespace gui::detail {

// The child is already made (from its item when it has one) and named.
void setUpChild(Object& child, const ChildDesc& desc);
// What a button or slider description sets, on a child or on the component itself.
void applyButtonProps(Button& button, const ButtonProps& props);
void applySliderProps(Slider& slider, const SliderProps& props);

}  // namespace gui::detail
