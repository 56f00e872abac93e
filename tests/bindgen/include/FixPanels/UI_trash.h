#pragma once
// A fixture class extending a generated binding, as the game's panels do.

#include "ui/FixPanels.h"

namespace FixPanels {

class UI_trash : public UI_trashBase {
 public:
  // How often this instance was constructed from the package.
  int constructions = 0;

  void constructFromPackage(const ::gui::ComponentDesc& desc) override {
    UI_trashBase::constructFromPackage(desc);
    ++constructions;
  }
};

}  // namespace FixPanels
