#include "game/ui/PackageRegistration.h"

#include <string>

#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "ui/BackGround_1.h"
#include "ui/BackGround_2.h"
#include "ui/BackGround_3.h"
#include "ui/BackGround_4.h"
#include "ui/BackGround_5.h"
#include "ui/BackGround_6.h"
#include "ui/Comic_EndScene.h"
#include "ui/Comic_Help.h"
#include "ui/Comic_ManHua01.h"
#include "ui/Comic_ManHua02.h"
#include "ui/CommunalPacket.h"
#include "ui/Level_1.h"
#include "ui/Level_10.h"
#include "ui/Level_11.h"
#include "ui/Level_12.h"
#include "ui/Level_13.h"
#include "ui/Level_14.h"
#include "ui/Level_15.h"
#include "ui/Level_16.h"
#include "ui/Level_17.h"
#include "ui/Level_18.h"
#include "ui/Level_19.h"
#include "ui/Level_2.h"
#include "ui/Level_20.h"
#include "ui/Level_3.h"
#include "ui/Level_4.h"
#include "ui/Level_5.h"
#include "ui/Level_6.h"
#include "ui/Level_7.h"
#include "ui/Level_8.h"
#include "ui/Level_9.h"
#include "ui/UIVeltrum.h"

namespace game::ui {

namespace {

using BindAll = void (*)();

constexpr BindAll kLevelBinders[] = {
    &Level_1::Level_1Binder::BindAll,   &Level_2::Level_2Binder::BindAll,   &Level_3::Level_3Binder::BindAll,
    &Level_4::Level_4Binder::BindAll,   &Level_5::Level_5Binder::BindAll,   &Level_6::Level_6Binder::BindAll,
    &Level_7::Level_7Binder::BindAll,   &Level_8::Level_8Binder::BindAll,   &Level_9::Level_9Binder::BindAll,
    &Level_10::Level_10Binder::BindAll, &Level_11::Level_11Binder::BindAll, &Level_12::Level_12Binder::BindAll,
    &Level_13::Level_13Binder::BindAll, &Level_14::Level_14Binder::BindAll, &Level_15::Level_15Binder::BindAll,
    &Level_16::Level_16Binder::BindAll, &Level_17::Level_17Binder::BindAll, &Level_18::Level_18Binder::BindAll,
    &Level_19::Level_19Binder::BindAll, &Level_20::Level_20Binder::BindAll,
};

constexpr BindAll kBackgroundBinders[] = {
    &BackGround_1::BackGround_1Binder::BindAll, &BackGround_2::BackGround_2Binder::BindAll,
    &BackGround_3::BackGround_3Binder::BindAll, &BackGround_4::BackGround_4Binder::BindAll,
    &BackGround_5::BackGround_5Binder::BindAll, &BackGround_6::BackGround_6Binder::BindAll,
};

// Loads "<prefix>1" .. "<prefix>N", then runs the N binders in the same order.
template <std::size_t N>
void loadThenBind(gui::PackageRegistry& packages, const char* prefix, const BindAll (&binders)[N]) {
  for (std::size_t i = 1; i <= N; ++i) packages.addPackage(prefix + std::to_string(i));
  for (BindAll bind : binders) bind();
}

}  // namespace

void registerAllPackages(gui::Toolkit& toolkit) {
  gui::PackageRegistry& packages = toolkit.packages();
  // A failed load is already in the log; the binder still registers its classes, which then
  // simply never match an item.
  packages.addPackage("UIVeltrum");
  UIVeltrum::UIVeltrumBinder::BindAll();
  packages.addPackage("Achievement");
  packages.addPackage("CommunalPacket");
  CommunalPacket::CommunalPacketBinder::BindAll();
  loadThenBind(packages, "Level_", kLevelBinders);
  loadThenBind(packages, "BackGround_", kBackgroundBinders);
  // One package per comic scene, so each comic can be drawn on its own.
  for (const char* comic : {"Comic_ManHua01", "Comic_ManHua02", "Comic_Help", "Comic_EndScene"}) packages.addPackage(comic);
  Comic_ManHua01::Comic_ManHua01Binder::BindAll();
  Comic_ManHua02::Comic_ManHua02Binder::BindAll();
  Comic_Help::Comic_HelpBinder::BindAll();
  Comic_EndScene::Comic_EndSceneBinder::BindAll();
}

}  // namespace game::ui
