// SPDX-License-Identifier: GPL-3.0-or-later
// A Menu on the kit's double with the built menu pictures and sounds, its own
// config.ini, and a frame step that does what the main loop does around
// Menu::Run: update the pointer, the per-frame key flags, then one screen frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/app.h"
#include "fake/kitFake.h"
#include "formats/ini.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "scratchFolder.h"
#include "textGlyphs.h"
#include "util/glyphTable.h"
#include "util/util.h"

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetClock(5000);
    const char* build = std::getenv("GLYPHOR_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "GLYPHOR_BUILD_DIR names the build folder with the content";
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(folder.path) / "content");
    for (const char* part : {"graphics", "sound"})
      fs::create_directory_symlink(fs::path(build) / "content" / part,
                                   fs::path(folder.path) / "content" / part);
    folder.Write("content/data/config.ini",
                 "[video]\nwindowed=1\n[game]\ncrashed=0\n[web]\nhomePage=https://example.org/home\n");
    fakekit::SetExecutableFolder(folder.path);
    for (bool& offered : app.modeSupported) offered = true;
  }

  void TearDown() override {
    if (menu) menu->FreeResources();
    menu.reset();
    FreeFonts();
    fakekit::SetAudioAvailable(false);
  }

  // Loads the menu as start-up does for this display mode and hands the
  // pointer its screen as the main loop does.
  void Open(int width, int height, bool windowed = true, int depth = 32, bool sound = false,
            int fxVolume = 50, int musicVolume = 50) {
    graphicsWidth = width;
    app.screenWidth = width;
    app.screenHeight = height;
    app.screenDepth = depth;
    app.windowed = windowed;
    app.fxVolume = fxVolume;
    app.musicVolume = musicVolume;
    app.soundAvailable = sound;
    fakekit::SetAudioAvailable(sound);
    menu = std::make_unique<Menu>(&app, &app.keys);
    ASSERT_TRUE(menu->LoadResources(width, height, windowed, depth, fxVolume, musicVolume));
    mouse = Mouse::Instance();
    mouse->windowed = windowed;
    mouse->screenWidth = width;
    mouse->screenHeight = height;
  }

  // One pass of the main loop for a menu state.
  int Frame(int state) {
    mouse->Update();
    app.keys.Update();
    const int next = menu->Run(state);
    fakekit::AdvanceClock(16);
    return next;
  }

  // One frame of the Quit button over a play screen; once it is clicked the
  // main loop goes back to the menus as it does after a game.
  int QuitFrame(int state) {
    mouse->Update();
    app.keys.Update();
    const bool clicked = menu->InGameQuit();
    fakekit::AdvanceClock(16);
    if (!clicked) return state;
    menu->ReturnToMenus();
    return AppState::MainMenu;
  }

  // Runs frames while the screen stays; returns the first other state or state.
  int Frames(int state, int count) {
    for (int i = 0; i < count; ++i) {
      const int next = Frame(state);
      if (next != state) return next;
    }
    return state;
  }

  // Presses and releases a key: two frames.
  int Press(int state, int key) {
    fakekit::SetKey(key, true);
    const int after = Frame(state);
    fakekit::SetKey(key, false);
    if (after != state) return after;
    return Frame(state);
  }

  void PointAt(const Button& button, int dx = 2, int dy = 2) {
    fakekit::SetPointer(button.x + dx, button.y + dy);
  }

  // Press and release the left button over a button: two frames.
  int ClickOn(int state, const Button& button) {
    PointAt(button);
    fakekit::SetMouseButtons(true, false);
    const int after = Frame(state);
    fakekit::SetMouseButtons(false, false);
    if (after != state) return after;
    return Frame(state);
  }

  // The Text font's glyphs drawn since the draws were last cleared, a line
  // per row of text.
  static std::string TextDrawn() {
    std::string text;
    float row = -1;
    for (const fakekit::DrawEvent& d : fakekit::Draws()) {
      if (d.picture != "Text.png") continue;
      if (d.dy != row && row >= 0) text += '\n';
      row = d.dy;
      text += GlyphAt(static_cast<int>(d.sx1), static_cast<int>(d.sy1));
    }
    return text;
  }
  // The text of one frame of a state.
  std::string FrameText(int state) {
    fakekit::ClearDraws();
    Frame(state);
    return TextDrawn();
  }

  int CountSounds(const std::string& file) const {
    int n = 0;
    for (const auto& e : fakekit::Sounds())
      if (e.action == fakekit::SoundEvent::Play && e.file == file) ++n;
    return n;
  }
  int Hovers() const { return CountSounds("BOver.ogg"); }
  int Clicks() const { return CountSounds("LClick.ogg"); }

  int ConfigInt(const char* section, const char* key) {
    IniFile ini;
    EXPECT_TRUE(ini.Open(folder.path + "/content/data/config.ini"));
    return ini.GetInt(section, key, -1).value;
  }

  ScratchFolder folder;
  App app;  // its settings record and its key flags
  std::unique_ptr<Menu> menu;
  Mouse* mouse = nullptr;

 private:
  static std::string GlyphAt(int left, int top) { return TextGlyphAt(graphicsWidth, left, top); }
};
