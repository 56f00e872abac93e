// The notice at the foot of the screen while progress cannot be saved: shown on every scene
// from the boot on, gone once the store takes writes again; never there on a sound disk.
#include "game/core/StoreNotice.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/DebugGui.h"
#include "engine/FailingDisk.h"
#include "game/core/GameBoot.h"

namespace game {
namespace {

using test::BootOptions;
using test::GameBoot;
using testing_support::DiskFault;
using testing_support::FailingDisk;

bool noticeShown(GameBoot& boot) {
  const auto& labels = boot.app().debugGui().labels();
  return std::any_of(labels.begin(), labels.end(), [](const auto& l) { return l.text == StoreNotice::kText; });
}

TEST(StoreNotice, aStoreThatCannotBeWrittenIsShownUntilItCanBe) {
  test_support::TempDir device;
  { GameBoot first(device, {}); }
  FailingDisk disk;
  disk.set(DiskFault::NoSpace);
  GameBoot boot(device, {});
  boot.seconds(1.2);
  ASSERT_EQ(boot.scene(), "Main");
  EXPECT_TRUE(boot.store().savePending());
  EXPECT_TRUE(noticeShown(boot));
  disk.set(DiskFault::None);
  ASSERT_TRUE(boot.store().retrySave());
  boot.frames(1);
  EXPECT_FALSE(noticeShown(boot));
}

TEST(StoreNotice, aSoundStoreShowsNothing) {
  GameBoot boot;
  boot.seconds(1.2);
  EXPECT_FALSE(noticeShown(boot));
}

}  // namespace
}  // namespace game
