/*
 * Builds the default package list in a fixed order: 33 names, 32 of them bound.
 */
#include "PackageList.h"

namespace bindgen {

std::vector<PackageName> gamePackages() {
  // Entries given without a flag, here and below, keep the default bound = true.
  std::vector<PackageName> out = {{"UIVeltrum"}, {"Achievement", false}, {"CommunalPacket"}};
  for (int i = 1; i <= 20; ++i) out.push_back({"Level_" + std::to_string(i)});
  for (int i = 1; i <= 6; ++i) out.push_back({"BackGround_" + std::to_string(i)});
  for (const char* comic : {"Comic_ManHua01", "Comic_ManHua02", "Comic_Help", "Comic_EndScene"}) out.push_back({comic});
  return out;
}

}  // namespace bindgen
