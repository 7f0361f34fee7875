// SPDX-License-Identifier: GPL-3.0-or-later
// The player's controls: which keys and which controller input start each
// action, and the responsive feel. Part of the settings record; the play
// screen, the board and the menus read it, the Controls page edits it.
#pragma once

#include <string>

namespace Action {
constexpr int TurnLeft = 0;
constexpr int TurnRight = 1;
constexpr int TurnUp = 2;
constexpr int TurnDown = 3;
constexpr int MoveLeft = 4;
constexpr int MoveRight = 5;
constexpr int Drop = 6;
constexpr int SwitchMode = 7;
constexpr int Pause = 8;
constexpr int Back = 9;
constexpr int Choose = 10;
constexpr int Count = 11;
}  // namespace Action

constexpr int kNoInput = -1;
constexpr int kKeySlots = 2;

struct Binding {
  int keys[kKeySlots] = {kNoInput, kNoInput};  // kit key indices
  int pad = kNoInput;                          // kit controller input (KitPadInput)
  bool operator==(const Binding& o) const {
    return keys[0] == o.keys[0] && keys[1] == o.keys[1] && pad == o.pad;
  }
};

class Controls {
 public:
  Controls() { RestoreDefaults(); }

  // The keys of the original game, the first controller button for the mode
  // and the second for the pause.
  void RestoreDefaults();
  bool IsDefault() const;

  // Down now on the keyboard or the controller.
  bool Held(int action) const;
  bool PadHeld(int action) const;

  // Binding an input another action of the same moment already holds is
  // refused: the result is that action, or -1 when the binding was made.
  // kNoInput clears the slot.
  int BindKey(int action, int slot, int key);
  int BindPad(int action, int input);
  int KeyHolder(int action, int key) const;
  int PadHolder(int action, int input) const;

  const Binding& Get(int action) const { return bindings_[action]; }

  // config.ini text of one action: "key,key,pad" with -1 for an empty slot.
  std::string Format(int action) const;
  // False (and nothing changed) when the text is no valid binding.
  bool Parse(int action, const std::string& text);
  // Why these bindings could not have been made on the Controls page (an
  // input two actions of the same moment share, or no key for back), or
  // empty when they could.
  std::string Problem() const;

  bool responsive = false;

 private:
  Binding bindings_[Action::Count];
};

// Names: the config.ini key of an action ("turnLeft"), the page's label
// ("Turn left"), and what a key or controller input is called.
const char* ActionKey(int action);
const char* ActionLabel(int action);
std::string KeyName(int key);
std::string PadInputName(int input);
