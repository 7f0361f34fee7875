// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/controls.h"

#include <cstdio>
#include <cstdlib>

#include "kit.h"

namespace {

// When an action is read: turns only in Rotate mode, moves and the drop only
// in Move mode, the rest all through play, and choosing in the menus. Two
// actions may share an input only when they are never read at once.
constexpr int kRotate = 1, kMove = 2, kMenu = 4, kPlay = kRotate | kMove;

struct ActionInfo {
  const char* key;
  const char* label;
  int moments;
  Binding defaults;
};

const ActionInfo kActions[Action::Count] = {
    {"turnLeft", "turn left", kRotate, {{kKeyLeft, kNoInput}, kPadLeft}},
    {"turnRight", "turn right", kRotate, {{kKeyRight, kNoInput}, kPadRight}},
    {"turnUp", "turn up", kRotate, {{kKeyUp, kNoInput}, kPadUp}},
    {"turnDown", "turn down", kRotate, {{kKeyDown, kNoInput}, kPadDown}},
    {"moveLeft", "move left", kMove, {{kKeyLeft, kNoInput}, kPadLeft}},
    {"moveRight", "move right", kMove, {{kKeyRight, kNoInput}, kPadRight}},
    {"drop", "drop", kMove, {{kKeyDown, kNoInput}, kPadDown}},
    {"switchMode", "switch mode", kPlay, {{kKeySpace, kNoInput}, kPadButtonA}},
    {"pause", "pause", kPlay, {{kKeyP, kNoInput}, kPadButtonB}},
    {"back", "back", kPlay | kMenu, {{kKeyEscape, kNoInput}, kPadButtonBack}},
    {"choose", "choose", kMenu, {{kKeyReturn, kKeySpace}, kPadButtonA}},
};

bool Shared(int a, int b) { return a != b && (kActions[a].moments & kActions[b].moments) != 0; }

bool ValidAction(int action) { return action >= 0 && action < Action::Count; }

}  // namespace

void Controls::RestoreDefaults() {
  for (int a = 0; a < Action::Count; ++a) bindings_[a] = kActions[a].defaults;
  responsive = false;
}

bool Controls::IsDefault() const {
  for (int a = 0; a < Action::Count; ++a) {
    if (!(bindings_[a] == kActions[a].defaults)) return false;
  }
  return !responsive;
}

bool Controls::Held(int action) const {
  if (!ValidAction(action)) return false;
  for (int key : bindings_[action].keys) {
    if (key != kNoInput && IsKeyDown(key)) return true;
  }
  return PadHeld(action);
}

bool Controls::PadHeld(int action) const {
  return ValidAction(action) && bindings_[action].pad != kNoInput && PadInputDown(0, bindings_[action].pad);
}

int Controls::KeyHolder(int action, int key) const {
  for (int a = 0; a < Action::Count; ++a) {
    if (!Shared(action, a)) continue;
    for (int held : bindings_[a].keys) {
      if (held == key) return a;
    }
  }
  return -1;
}

int Controls::PadHolder(int action, int input) const {
  for (int a = 0; a < Action::Count; ++a) {
    if (Shared(action, a) && bindings_[a].pad == input) return a;
  }
  return -1;
}

int Controls::BindKey(int action, int slot, int key) {
  if (!ValidAction(action) || slot < 0 || slot >= kKeySlots) return -1;
  if (key != kNoInput) {
    const int holder = KeyHolder(action, key);
    if (holder >= 0) return holder;
  }
  int* keys = bindings_[action].keys;
  // One key in both slots of an action would only hide the other slot.
  if (key != kNoInput && keys[1 - slot] == key) keys[1 - slot] = kNoInput;
  keys[slot] = key;
  return -1;
}

int Controls::BindPad(int action, int input) {
  if (!ValidAction(action)) return -1;
  if (input != kNoInput) {
    const int holder = PadHolder(action, input);
    if (holder >= 0) return holder;
  }
  bindings_[action].pad = input;
  return -1;
}

std::string Controls::Format(int action) const {
  const Binding& b = bindings_[action];
  char text[48];
  std::snprintf(text, sizeof text, "%d,%d,%d", b.keys[0], b.keys[1], b.pad);
  return text;
}

bool Controls::Parse(int action, const std::string& text) {
  if (!ValidAction(action)) return false;
  int values[3];
  const char* p = text.c_str();
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) return false;
    const int limit = i < 2 ? kKitKeyCount : kPadInputCount;
    if (v < kNoInput || v >= limit) return false;
    values[i] = static_cast<int>(v);
    p = end;
    while (*p == ' ') ++p;
    if (i < 2 && *p++ != ',') return false;
  }
  while (*p == ' ' || *p == '\r') ++p;
  if (*p != '\0') return false;
  bindings_[action] = Binding{{values[0], values[1]}, values[2]};
  return true;
}

std::string Controls::Problem() const {
  for (int a = 0; a < Action::Count; ++a) {
    for (int key : bindings_[a].keys) {
      const int holder = key == kNoInput ? -1 : KeyHolder(a, key);
      if (holder >= 0)
        return std::string(ActionKey(a)) + " and " + ActionKey(holder) + " share " + KeyName(key);
    }
    const int pad = bindings_[a].pad;
    const int holder = pad == kNoInput ? -1 : PadHolder(a, pad);
    if (holder >= 0)
      return std::string(ActionKey(a)) + " and " + ActionKey(holder) + " share " + PadInputName(pad);
  }
  const Binding& back = bindings_[Action::Back];
  if (back.keys[0] == kNoInput && back.keys[1] == kNoInput) return "back has no key";
  return std::string();
}

const char* ActionKey(int action) { return ValidAction(action) ? kActions[action].key : ""; }
const char* ActionLabel(int action) { return ValidAction(action) ? kActions[action].label : ""; }

// Names fit the menus' font: letters, digits and spaces.
std::string KeyName(int key) {
  static const char* const kNamed[] = {"left",   "up",     "down",   "right", "space",
                                       "lshift", "rshift", "return", "rctrl", "lctrl"};
  if (key >= 0 && key < 10) return kNamed[key];
  if (key >= kKeyF1 && key < kKeyF1 + 12) return "f" + std::to_string(key - kKeyF1 + 1);
  if (key == kKeyBackspace) return "backspace";
  if (key == kKeyTab) return "tab";
  if (key == kKeyEscape) return "escape";
  if (key >= kKeyA && key < kKeyA + 26) return std::string(1, static_cast<char>('a' + key - kKeyA));
  if (key >= kKey0 && key < kKey0 + 10) return std::string(1, static_cast<char>('0' + key - kKey0));
  if (key >= kKeyPad0 && key < kKeyPad0 + 10) return "pad " + std::to_string(key - kKeyPad0);
  static const char* const kOthers[] = {"insert", "delete", "home", "end", "page up", "page down", "pause"};
  if (key >= kKeyInsert && key <= kKeyPause) return kOthers[key - kKeyInsert];
  static const char* const kLast[] = {"pad plus", "pad minus", "pad star", "pad slash", "pad enter",
                                      "comma",    "period",    "slash",    "semicolon", "quote",
                                      "minus",    "equals",    "lbracket", "rbracket",  "backquote"};
  if (key >= kKeyPadPlus && key < kKitKeyCount) return kLast[key - kKeyPadPlus];
  return "";
}

std::string PadInputName(int input) {
  static const char* const kNames[kPadInputCount] = {
      "pad left", "pad right", "pad up",   "pad down", "a",       "b",  "x",
      "y",        "back",      "guide",    "start",    "l3",      "r3", "lb",
      "rb",       "rs left",   "rs right", "rs up",    "rs down", "lt", "rt"};
  return input >= 0 && input < kPadInputCount ? kNames[input] : "";
}
