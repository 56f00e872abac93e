#include "PackageList.h"

namespace bindgen {

std::vector<PackageName> gamePackages() {
  std::vector<PackageName> out = {{"UIVeltrum"}, {"Achievement", false}, {"CommunalPacket"}};
  for (int i = 1; i <= 20; ++i) out.push_back({"Level_" + std::to_string(i)});
  for (int i = 1; i <= 6; ++i) out.push_back({"BackGround_" + std::to_string(i)});
  return out;
}

}  // namespace bindgen
