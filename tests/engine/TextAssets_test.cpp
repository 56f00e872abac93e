/*
 * Builds small asset folders in a TempDir and checks which file TextAssets reads for a bare name.
 * The folder itself comes first, then tables, then ui, and a refused or unfound name gives an
 * empty optional. Files are written before the load that should find them.
 */
#include "engine/TextAssets.h"

#include <gtest/gtest.h>

#include "engine/TempDir.h"

using engine::TextAssets;
using testing_support::TempDir;

TEST(TextAssets, looks_in_the_folder_then_tables_then_ui) {
  TempDir dir;
  dir.write("tables/Tip.json", "tables tip");
  dir.write("ui/Tip.json", "ui tip");
  dir.write("ui/UIMain.json", "ui main");
  // LevelScenes stands in two places with different text, so the result shows which place won.
  dir.write("LevelScenes.json", "top levels");
  dir.write("tables/LevelScenes.json", "tables levels");
  TextAssets assets(dir.path().string());

  struct Case { const char* name; const char* text; };
  for (const Case& c : {Case{"Tip", "tables tip"}, Case{"UIMain", "ui main"}, Case{"LevelScenes", "top levels"}}) {
    SCOPED_TRACE(c.name);
    auto text = assets.load(c.name);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.text);
  }
  EXPECT_EQ(assets.dir(), dir.path().string());
}

TEST(TextAssets, a_missing_asset_gives_nothing) {
  TempDir dir;
  dir.write("tables/Tip.json", "x");
  TextAssets assets(dir.path().string());
  EXPECT_FALSE(assets.load("Achievements"));
  EXPECT_FALSE(assets.load("Tip.json")) << "the extension is added by the loader";
  EXPECT_FALSE(TextAssets("/no/such/folder").load("Tip"));
}

TEST(TextAssets, names_that_could_leave_the_folder_are_refused_even_when_the_file_exists) {
  TempDir dir;
  dir.write("outside.json", "secret");
  dir.write("assets/tables/Tip.json", "tip");
  dir.write("assets/tables/a..b.json", "dots");
  dir.write("assets/tables/tables.json", "plain");
  TextAssets assets((dir.path() / "assets").string());
  for (const char* name : {"../outside", "tables/Tip", "tables\\Tip", "..", "a..b", "", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(assets.load(name));
  }
  // The explicit length 5 keeps the null byte and the x; built from the plain literal, the view
  // would end at Tip and match a real file.
  EXPECT_FALSE(assets.load(std::string_view("Tip\0x", 5)));
  EXPECT_EQ(assets.load("tables").value_or(""), "plain");
}

TEST(TextAssets, a_folder_named_like_an_asset_is_not_read_as_one) {
  TempDir dir;
  // This makes Tip.json a folder in the place searched first, so the search must pass over it and
  // go on to tables.
  dir.write("Tip.json/inner", "x");
  dir.write("tables/Tip.json", "tip");
  TextAssets assets(dir.path().string());
  EXPECT_EQ(assets.load("Tip").value_or(""), "tip");
}
