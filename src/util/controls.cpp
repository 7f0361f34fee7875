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

// One row per action. moments is a set of the bit flags above and decides which actions may share
// an input; key is the name used in stored settings and in Problem's messages.
struct ActionInfo {
  const char* key;
  const char* label;
  int moments;
  Binding defaults;
};

// Rows are found by position, so their order must match the Action constants. The arrow keys
// appear twice: turnLeft has moments 1 and moveLeft 2, which have no bit in common, so both may
// hold Left.
const ActionInfo kActions[Action::Count] = {
    {"turnLeft", "Turn left", kRotate, {{kKeyLeft, kNoInput}, kPadLeft}},
    {"turnRight", "Turn right", kRotate, {{kKeyRight, kNoInput}, kPadRight}},
    {"turnUp", "Turn up", kRotate, {{kKeyUp, kNoInput}, kPadUp}},
    {"turnDown", "Turn down", kRotate, {{kKeyDown, kNoInput}, kPadDown}},
    {"moveLeft", "Move left", kMove, {{kKeyLeft, kNoInput}, kPadLeft}},
    {"moveRight", "Move right", kMove, {{kKeyRight, kNoInput}, kPadRight}},
    {"drop", "Drop", kMove, {{kKeyDown, kNoInput}, kPadDown}},
    {"switchMode", "Switch mode", kPlay, {{kKeySpace, kNoInput}, kPadButtonA}},
    {"pause", "Pause", kPlay, {{kKeyP, kNoInput}, kPadButtonB}},
    {"back", "Back", kPlay | kMenu, {{kKeyEscape, kNoInput}, kPadButtonBack}},
    {"choose", "Choose", kMenu, {{kKeyReturn, kKeySpace}, kPadButtonA}},
};

// Tells whether two actions can be read at the same moment. switchMode (3) and choose (4) do not
// overlap, so both keep Space and pad A, while back (7) overlaps every other action. Both indices
// must already be valid, as nothing is checked here.
bool Shared(int a, int b) { return a != b && (kActions[a].moments & kActions[b].moments) != 0; }

bool ValidAction(int action) { return action >= 0 && action < Action::Count; }

}  // namespace

void Controls::RestoreDefaults() {
  for (int a = 0; a < Action::Count; ++a) bindings_[a] = kActions[a].defaults;
  responsive = false;
}

// The responsive flag counts too: default bindings with it switched on are not the default.
bool Controls::IsDefault() const {
  for (int a = 0; a < Action::Count; ++a) {
    if (!(bindings_[a] == kActions[a].defaults)) return false;
  }
  return !responsive;
}

// Either key slot or the pad input is enough. Empty slots are skipped so that -1 never reaches
// IsKeyDown.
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

// Finds the lowest-numbered conflicting action; the action itself is left out by Shared. An empty
// slot would match kNoInput, so callers filter that value out first.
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

// Nothing changes when another action holds the key. An invalid action or slot also gives -1 and
// changes nothing.
int Controls::BindKey(int action, int slot, int key) {
  if (!ValidAction(action) || slot < 0 || slot >= kKeySlots) return -1;
  if (key != kNoInput) {
    const int holder = KeyHolder(action, key);
    if (holder >= 0) return holder;
  }
  // With two slots, 1 - slot is always the other one; a third slot would need a loop here.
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

// Three ints of up to 11 characters, two commas and the end byte need 36 bytes, so the buffer
// cannot truncate. The action must be valid.
std::string Controls::Format(int action) const {
  const Binding& b = bindings_[action];
  char text[48];
  std::snprintf(text, sizeof text, "%d,%d,%d", b.keys[0], b.keys[1], b.pad);
  return text;
}

// Checks form and ranges only. Conflicts are left to Problem, because a set of bindings read one
// by one may clash until the last is in place.
bool Controls::Parse(int action, const std::string& text) {
  if (!ValidAction(action)) return false;
  // Numbers are collected here first, so a failure halfway leaves the old binding whole.
  int values[3];
  const char* p = text.c_str();
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // No digits were consumed, as in "5,,2" at the second number.
    if (end == p) return false;
    const int limit = i < 2 ? kKitKeyCount : kPadInputCount;
    // The range is tested while the value is still a long: strtol clamps an overflowing number to
    // the limits of long, which fails here instead of being cut to a plausible int.
    if (v < kNoInput || v >= limit) return false;
    values[i] = static_cast<int>(v);
    p = end;
    while (*p == ' ') ++p;
    // A comma must follow the first two numbers and is stepped over; after the third, only the
    // trailing check applies.
    if (i < 2 && *p++ != ',') return false;
  }
  while (*p == ' ' || *p == '\r') ++p;
  if (*p != '\0') return false;
  bindings_[action] = Binding{{values[0], values[1]}, values[2]};
  return true;
}

// Reports the first trouble in action order. If back and choose both hold Escape, the text is
// "back and choose share Esc".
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
  // A pad button alone is not enough: back must stay reachable from the keyboard.
  if (back.keys[0] == kNoInput && back.keys[1] == kNoInput) return "back has no key";
  return std::string();
}

const char* ActionKey(int action) { return ValidAction(action) ? kActions[action].key : ""; }
const char* ActionLabel(int action) { return ValidAction(action) ? kActions[action].label : ""; }

// Names as the keys' tops print them.
std::string KeyName(int key) {
  // These ten names follow the kit's first key indices, 0 to 9, so their order is fixed by the
  // kit.
  static const char* const kNamed[] = {"Left",       "Up",          "Down",   "Right",      "Space",
                                       "Left Shift", "Right Shift", "Return", "Right Ctrl", "Left Ctrl"};
  if (key >= 0 && key < 10) return kNamed[key];
  if (key >= kKeyF1 && key < kKeyF1 + 12) return "F" + std::to_string(key - kKeyF1 + 1);
  if (key == kKeyBackspace) return "Backspace";
  if (key == kKeyTab) return "Tab";
  if (key == kKeyEscape) return "Esc";
  if (key >= kKeyA && key < kKeyA + 26) return std::string(1, static_cast<char>('A' + key - kKeyA));
  if (key >= kKey0 && key < kKey0 + 10) return std::string(1, static_cast<char>('0' + key - kKey0));
  if (key >= kKeyPad0 && key < kKeyPad0 + 10) return "Keypad " + std::to_string(key - kKeyPad0);
  static const char* const kOthers[] = {"Insert", "Delete", "Home", "End", "Page Up", "Page Down", "Pause"};
  // Relies on the kit numbering Insert to Pause consecutively, in the order of the list.
  if (key >= kKeyInsert && key <= kKeyPause) return kOthers[key - kKeyInsert];
  static const char* const kLast[] = {"Keypad +", "Keypad -", "Keypad *", "Keypad /", "Keypad Enter",
                                      ",",        ".",        "/",        ";",        "'",
                                      "-",        "=",        "[",        "]",        "`"};
  // The list must have a name for every index from kKeyPadPlus to the end of the kit's keys; a key
  // added there needs an entry here.
  if (key >= kKeyPadPlus && key < kKitKeyCount) return kLast[key - kKeyPadPlus];
  return "";
}

std::string PadInputName(int input) {
  // Indexed by the kit's pad input number. A missing name would leave a null pointer, which must
  // not become a std::string.
  static const char* const kNames[kPadInputCount] = {
      "Pad left", "Pad right", "Pad up",   "Pad down", "A",       "B",  "X",
      "Y",        "Back",      "Guide",    "Start",    "L3",      "R3", "LB",
      "RB",       "RS left",   "RS right", "RS up",    "RS down", "LT", "RT"};
  return input >= 0 && input < kPadInputCount ? kNames[input] : "";
}
