#pragma once
// Loads the game's 32 UI packages and runs their binders, once, before any component is made.

namespace gui {
class Toolkit;
}

namespace game::ui {

// In this order: UIVeltrum and its binder; Achievement (no binder); CommunalPacket and its
// binder; Level_1 .. Level_20, then their twenty binders; BackGround_1 .. BackGround_6, then
// their six binders. A package that cannot be loaded is logged by the toolkit and the sequence
// goes on. Running it again changes nothing.
void registerAllPackages(gui::Toolkit& toolkit);

}  // namespace game::ui
