#pragma once
// The game's UI packages in registration order, and which of them have binders.

#include <string>
#include <vector>

namespace bindgen {

struct PackageName {
  std::string name;
  bool bound = true;  // false: loaded by the game but given no classes ("Achievement")
};

// UIVeltrum, Achievement, CommunalPacket, Level_1 .. Level_20, BackGround_1 .. BackGround_6.
std::vector<PackageName> gamePackages();

}  // namespace bindgen
