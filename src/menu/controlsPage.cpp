// SPDX-License-Identifier: GPL-3.0-or-later
// The Controls page, reached from the options screen: one row per action with
// its two keys and its controller input, the responsive feel, and Defaults.
// Up and Down pick a row, Left and Right a column, Return (or the pad's
// choose button) waits for the new input, Backspace clears a slot, Escape (or
// the pad's back button) goes back to the options. Everything also answers
// the pad through the main loop's key flags, and a click picks a cell.
#include <algorithm>
#include <cctype>
#include <string>

#include "menu/controlsPage.h"

#include "menu/menu.h"
#include "menu/mouse.h"
#include "util/appState.h"
#include "util/controls.h"
#include "util/settings.h"
#include "util/util.h"

namespace {

constexpr int kResponsiveRow = Action::Count;
constexpr int kDefaultsRow = Action::Count + 1;
constexpr int kRows = Action::Count + 2;
constexpr int kColumns = 3;  // first key, second key, controller

// Layout units of the 640 x 480 screen.
constexpr int kTitleY = 204;
constexpr int kFirstRowY = 220;
constexpr int kRowStep = 13;
constexpr int kLabelX = 104;
constexpr int kColumnX[kColumns] = {210, 310, 410};
constexpr int kColumnWidth = 95;
constexpr int kSpacing = -4;    // the font's letters closer, so that the columns fit
constexpr int kBandMargin = 3;  // of the chosen cell's band, either side of its text
constexpr int kMinBand = 24;
// Entering the page or starting a capture waits until these were let go.
bool AnyBindableInputDown() {
  for (int key = 0; key < kKitKeyCount; ++key) {
    if (IsKeyDown(key)) return true;
  }
  for (int input = 0; input < kPadInputCount; ++input) {
    if (PadInputDown(0, input)) return true;
  }
  return false;
}

int FirstKeyDown() {
  for (int key = 0; key < kKitKeyCount; ++key) {
    if (IsKeyDown(key)) return key;
  }
  return kNoInput;
}

// What a cell of the page shows, and the layout x where it starts.
struct CellText {
  std::string text;
  int x;
};

CellText CellOf(const Controls& controls, int row, int column) {
  if (row == kResponsiveRow)
    return {std::string("responsive  ") + (controls.responsive ? "on" : "off"), kLabelX};
  if (row == kDefaultsRow) return {"defaults", kLabelX};
  const Binding& b = controls.Get(row);
  if (column < kKeySlots)
    return {b.keys[column] == kNoInput ? "." : KeyName(b.keys[column]), kColumnX[column]};
  return {b.pad == kNoInput ? "." : PadInputName(b.pad), kColumnX[kKeySlots]};
}

int FirstPadInputDown() {
  for (int input = 0; input < kPadInputCount; ++input) {
    if (PadInputDown(0, input)) return input;
  }
  return kNoInput;
}

}  // namespace

bool ControlsPage::NavPressed(int key) {
  const int slot = key == kKeyUp       ? 0
                   : key == kKeyDown   ? 1
                   : key == kKeyLeft   ? 2
                   : key == kKeyRight  ? 3
                   : key == kKeyReturn ? 4
                   : key == kKeyEscape ? 5
                                       : 6;
  const bool down = menu_.keys->Down(key) || (key == kKeyReturn && menu_.keys->Down(kKeySpace));
  return nav_[slot].Pressed(down) && IsForeground();
}

void ControlsPage::Open() {
  open_ = true;
  row_ = column_ = 0;
  capturing_ = false;
  message_.clear();
  // Whatever opened the page is still down; it must not act here too.
  for (PressEdge& edge : nav_) edge.Hold();
  menu_.DrawFullBackground();
}

int ControlsPage::Frame() {
  Controls& controls = menu_.settings->controls;
  menu_.DrawFullBackground();
  if (menu_.windowPicture)
    menu_.windowPicture->DrawBlended(0, 0, static_cast<float>(menu_.windowPicture->Width()),
                                     static_cast<float>(menu_.windowPicture->Height()),
                                     static_cast<float>(static_cast<int>(91 * menu_.scaleX)),
                                     static_cast<float>(static_cast<int>(195 * menu_.scaleY)));
  menu_.UpdateWebLink();

  if (capturing_) {
    Capture(controls);
  } else if (Move()) {
    return AppState::Options;  // back to the options rows
  }
  Draw(controls);
  return AppState::Options;
}

// Moves through the page and acts; true when the page is left.
bool ControlsPage::Move() {
  Controls& controls = menu_.settings->controls;
  const int oldRow = row_, oldColumn = column_;
  bool choose = NavPressed(kKeyReturn);
  if (NavPressed(kKeyUp) && row_ > 0) --row_;
  if (NavPressed(kKeyDown) && row_ < kRows - 1) ++row_;
  const bool left = NavPressed(kKeyLeft), right = NavPressed(kKeyRight);
  if (left && column_ > 0) --column_;
  if (right && column_ < kColumns - 1) ++column_;
  Button& done = menu_.buttons.done;
  const bool overDone = menu_.mouse && done.Contains(menu_.mouse->x, menu_.mouse->y) && IsForeground();
  done.SetHighlighted(overDone);
  const bool back = NavPressed(kKeyEscape) || (overDone && menu_.mouse->leftClicked);

  // A click picks the cell under the pointer and acts on it.
  if (menu_.mouse && menu_.mouse->leftClicked && IsForeground()) {
    const int row = (static_cast<int>(menu_.mouse->y / menu_.scaleY) - kFirstRowY) / kRowStep;
    const int x = static_cast<int>(menu_.mouse->x / menu_.scaleX);
    if (row >= 0 && row < kRows && x >= kLabelX) {
      row_ = row;
      for (int c = 0; c < kColumns; ++c) {
        if (x >= kColumnX[c] && x < kColumnX[c] + kColumnWidth) column_ = c;
      }
      choose = true;
    }
  }
  if (row_ != oldRow || column_ != oldColumn) {
    menu_.PlayHover();
    message_.clear();
  }

  if (back) {
    menu_.PlayClick();
    open_ = false;
    menu_.options.escapeGate.Arm();  // the options screen waits for this Escape to be let go
    menu_.DrawFullBackground();
    return true;
  }
  if (row_ == kResponsiveRow && (choose || left || right)) {
    menu_.PlayClick();
    controls.responsive = !controls.responsive;
  } else if (row_ == kDefaultsRow && choose) {
    menu_.PlayClick();
    controls.RestoreDefaults();
    message_ = "original keys restored";
  } else if (row_ < Action::Count && choose) {
    menu_.PlayClick();
    capturing_ = true;
    captureGate_.Arm();
    message_ = column_ < 2 ? "press a key   backspace clears   escape cancels"
                           : "press a pad button   backspace clears   back cancels";
  } else if (row_ < Action::Count && menu_.keys->Pressed(kKeyBackspace)) {
    ClearCell(controls);
  }
  return false;
}

// Waits for everything to be let go, then takes the next input: a key for
// the key columns, a pad input for the controller column. An input another
// action holds is refused and that action is named.
void ControlsPage::Capture(Controls& controls) {
  // Waiting for the Return or click that began the capture to be let go.
  const bool wasOpen = captureGate_.IsOpen();
  if (!captureGate_.Open(AnyBindableInputDown()) || !wasOpen) return;
  const int key = FirstKeyDown();
  const int pad = FirstPadInputDown();
  if (key == kNoInput && pad == kNoInput) return;
  capturing_ = false;
  for (PressEdge& edge : nav_) edge.Hold();  // the input taken does not also move the page
  int holder = -1;
  if (column_ < 2) {
    if (key == kKeyEscape || key == kNoInput) {
      message_.clear();
      return;
    }
    if (key == kKeyBackspace) return ClearCell(controls);
    holder = controls.BindKey(row_, column_, key);
    message_ = holder >= 0 ? KeyName(key) + " is held by " + ActionLabel(holder) : "";
  } else {
    // Backspace empties the slot; any other key, or the pad's back input
    // (which no other action may share), cancels.
    if (key == kKeyBackspace) return ClearCell(controls);
    const bool back = pad != kNoInput && pad == controls.Get(Action::Back).pad;
    if (pad == kNoInput || back) {
      message_.clear();
      return;
    }
    holder = controls.BindPad(row_, pad);
    message_ = holder >= 0 ? PadInputName(pad) + " is held by " + ActionLabel(holder) : "";
  }
  menu_.PlayClick();
}

// Empties the chosen key or pad slot.
void ControlsPage::ClearCell(Controls& controls) {
  if (column_ < 2)
    controls.BindKey(row_, column_, kNoInput);
  else
    controls.BindPad(row_, kNoInput);
  message_.clear();
  menu_.PlayClick();
}

void ControlsPage::Draw(const Controls& controls) {
  if (!menu_.font) return;
  auto x = [&](int layout) { return static_cast<int>(layout * menu_.scaleX); };
  auto y = [&](int layout) { return static_cast<int>(layout * menu_.scaleY); };
  auto text = [&](const std::string& s, int lx, int ly) {
    menu_.font->DrawText(s.c_str(), x(lx), y(ly), kSpacing);
  };

  // The title line also says what the page waits for or why it refused.
  if (message_.empty()) {
    SetColor(1, 1, 1, 1);
    menu_.font->DrawTextCentered("controls", x(320), x(320), y(kTitleY), kSpacing);
  } else {
    SetColor(1.0f, 0.85f, 0.4f, 1);
    menu_.font->DrawTextCentered(message_.c_str(), x(320), x(320), y(kTitleY), kSpacing);
  }
  SetColor(1, 1, 1, 1);
  // The chosen cell sits on a band as wide as its text (an empty cell's at
  // least kMinBand), the same margin on either side; waiting for input, it
  // glows. The letters' ink starts after the padding that the tighter
  // spacing takes back between letters.
  const CellText chosen = CellOf(controls, row_, column_);
  const int left = x(chosen.x) - kSpacing - x(kBandMargin);
  const int right = x(chosen.x) +
                    std::max(menu_.font->TextWidth(chosen.text.c_str(), kSpacing), x(kMinBand)) +
                    x(kBandMargin);
  const float glow = capturing_ ? 0.55f : 0.3f;
  FillRect(left, y(kFirstRowY + row_ * kRowStep) - 1, right, y(kFirstRowY + (row_ + 1) * kRowStep), 1.0f,
           0.85f, 0.3f, glow);
  SetColor(1, 1, 1, 1);

  for (int a = 0; a < Action::Count; ++a) {
    const int ly = kFirstRowY + a * kRowStep;
    text(ActionLabel(a), kLabelX, ly);
    for (int column = 0; column < kColumns; ++column) {
      const CellText cell = CellOf(controls, a, column);
      text(cell.text, cell.x, ly);
    }
  }
  for (int row : {kResponsiveRow, kDefaultsRow}) {
    const CellText cell = CellOf(controls, row, 0);
    text(cell.text, cell.x, kFirstRowY + row * kRowStep);
  }
  menu_.buttons.done.Draw();
}
