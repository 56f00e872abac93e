#pragma once
// Names the game's 33 UI packages to the toolkit and runs their binders, once, before any
// component is made.

namespace gui {
class Toolkit;
}

namespace game::ui {

// Declares every package the bindings were made from (UIVeltrum, Achievement, CommunalPacket,
// Level_1 .. Level_20, BackGround_1 .. BackGround_6, the four comics) by its name and id: each
// is read and parsed the first time it is used, and a fault in its file is logged by the toolkit
// then. A package whose file was missing at build time is loaded at once instead (the log says
// it is missing). Then every binder runs. Running it again changes nothing.
void registerAllPackages(gui::Toolkit& toolkit);

}  // namespace game::ui
