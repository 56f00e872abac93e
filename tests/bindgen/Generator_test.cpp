#include "Generator.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bindgen {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct GeneratorRun : ::testing::Test {
  fs::path out = fs::temp_directory_path() /
                 ("fi-bindgen-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Options o;
  std::ostringstream err;

  GeneratorRun() {
    o.packageDir = FI_BINDGEN_FIXTURES;
    o.outDir = out.string();
    o.manifestFile = std::string(FI_BINDGEN_TESTS) + "/fixture-members.txt";
    o.extendedFile = std::string(FI_BINDGEN_TESTS) + "/fixture-extended.txt";
    o.packages = {{"FixPanels"}, {"FixLevelA"}, {"FixLevelB"}};
  }
  ~GeneratorRun() override { fs::remove_all(out); }
};

TEST_F(GeneratorRun, writesAHeaderAndASourcePerPackageWithTheBanner) {
  ASSERT_EQ(run(o, err), 0) << err.str();
  for (const char* name : {"FixPanels", "FixLevelA", "FixLevelB"}) {
    const std::string h = readFile(out / "ui" / (std::string(name) + ".h"));
    EXPECT_THAT(h, HasSubstr("// generated, do not edit"));
    EXPECT_THAT(h, HasSubstr("namespace " + std::string(name) + " {"));
    EXPECT_THAT(h, HasSubstr("struct " + std::string(name) + "Binder {"));
    EXPECT_THAT(readFile(out / "ui" / (std::string(name) + ".cpp")), HasSubstr("// generated, do not edit"));
  }
  const std::string panels = readFile(out / "ui" / "FixPanels.h");
  EXPECT_THAT(panels, HasSubstr("class UI_trashBase : public ::gui::Component {"));
  EXPECT_THAT(panels, HasSubstr("::gui::Ref<UI_trash> m_trashcan;")) << "fields use the game's class";
  EXPECT_THAT(panels, HasSubstr("class UI_Volume : public ::gui::Slider {"));
  EXPECT_THAT(panels, HasSubstr("static constexpr const char* URL = \"ui://fixpnl01c04\";"));
  EXPECT_THAT(readFile(out / "ui" / "FixPanels.cpp"), HasSubstr("#include \"FixPanels/UI_trash.h\""));
  EXPECT_THAT(readFile(out / "ui" / "FixLevelA.h"), HasSubstr("class UI_level7_butiao : public ::gui::Component {"));
  EXPECT_THAT(readFile(out / "ui" / "FixLevelA.h"), HasSubstr("ComponentName = \"level7-butiao\";"));
}

TEST_F(GeneratorRun, aSecondRunLeavesUnchangedFilesUntouched) {
  ASSERT_EQ(run(o, err), 0) << err.str();
  const fs::path h = out / "ui" / "FixLevelB.h";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(h, old);
  ASSERT_EQ(run(o, err), 0) << err.str();
  EXPECT_EQ(fs::last_write_time(h), old);
}

TEST_F(GeneratorRun, aMissingPackageFileFailsUnlessAllowedThenTheManifestBindsIt) {
  o.packages = {{"FixPanels"}, {"Nowhere"}};
  o.manifestFile.clear();
  o.extendedFile.clear();
  EXPECT_EQ(run(o, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("Nowhere.json: the package file is missing"));
  EXPECT_FALSE(fs::exists(out));

  // Allowed, the game's packages are bound from the game's manifest.
  err.str("");
  o.allowMissing = true;
  o.manifestFile = FI_BINDGEN_MANIFEST;
  o.packageDir = (out / "none").string();
  o.packages = {{"UIVeltrum"}, {"Achievement", false}, {"CommunalPacket"}};
  for (int i = 1; i <= 20; ++i) o.packages.push_back({"Level_" + std::to_string(i)});
  for (int i = 1; i <= 6; ++i) o.packages.push_back({"BackGround_" + std::to_string(i)});
  for (const char* comic : {"Comic_ManHua01", "Comic_ManHua02", "Comic_Help", "Comic_EndScene"}) o.packages.push_back({comic});
  ASSERT_EQ(run(o, err), 0) << err.str();
  EXPECT_THAT(err.str(), HasSubstr("warning: 33 package files are missing"));
  const std::string h = readFile(out / "ui" / "Level_1.h");
  EXPECT_THAT(h, HasSubstr("class UI_levelyasuobinggan : public ::gui::Component {"));
  EXPECT_THAT(h, HasSubstr("static constexpr const char* URL = \"\";"));
  EXPECT_THAT(h, HasSubstr("FromPackageFile = false;"));
  EXPECT_FALSE(fs::exists(out / "ui" / "Achievement.h")) << "a package without a binder gets no files";
}

TEST_F(GeneratorRun, aMismatchWritesNothing) {
  o.manifestFile = std::string(FI_BINDGEN_TESTS) + "/mismatch/out-of-order.txt";
  EXPECT_EQ(run(o, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("member m_title is out of order"));
  EXPECT_THAT(err.str(), HasSubstr("no bindings written"));
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(GeneratorRun, anIndexListsThePackagesInOrder) {
  o.indexName = "SomePackages";
  ASSERT_EQ(run(o, err), 0) << err.str();
  const std::string index = readFile(out / "ui" / "SomePackages.cpp");
  const auto a = index.find("{\"FixPanels\"");
  const auto b = index.find("{\"FixLevelA\"");
  const auto c = index.find("{\"FixLevelB\"");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_THAT(readFile(out / "ui" / "SomePackages.h"), HasSubstr("namespace SomePackages {"));
}

TEST_F(GeneratorRun, theIndexNamesEveryFileReadWithItsIdBoundOrNot) {
  o.indexName = "SomePackages";
  o.packages = {{"FixPanels"}, {"FixLevelA", false}, {"FixLevelB"}};
  ASSERT_EQ(run(o, err), 0) << err.str();
  const std::string index = readFile(out / "ui" / "SomePackages.cpp");
  EXPECT_THAT(index, HasSubstr("{\"FixPanels\", \"fixpnl01\"},"));
  EXPECT_THAT(index, HasSubstr("{\"FixLevelA\", \""));
  EXPECT_THAT(index, Not(HasSubstr("ui/FixLevelA.h"))) << "unbound: no bindings";
  EXPECT_THAT(readFile(out / "ui" / "SomePackages.h"), HasSubstr("std::span<const ::game::ui::PackageFile> files();"));
}

TEST(GamePackages, comeInRegistrationOrderAndOnlyAchievementHasNoBinder) {
  const auto list = gamePackages();
  ASSERT_EQ(list.size(), 33u);
  EXPECT_EQ(list[0].name, "UIVeltrum");
  EXPECT_EQ(list[1].name, "Achievement");
  EXPECT_FALSE(list[1].bound);
  EXPECT_EQ(list[2].name, "CommunalPacket");
  EXPECT_EQ(list[3].name, "Level_1");
  EXPECT_EQ(list[22].name, "Level_20");
  EXPECT_EQ(list[23].name, "BackGround_1");
  EXPECT_EQ(list[28].name, "BackGround_6");
  EXPECT_EQ(list[29].name, "Comic_ManHua01");
  EXPECT_EQ(list[32].name, "Comic_EndScene");
  int unbound = 0;
  for (const auto& p : list) unbound += !p.bound;
  EXPECT_EQ(unbound, 1);
}

}  // namespace
}  // namespace bindgen
