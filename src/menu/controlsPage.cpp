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

#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "menu/textColours.h"
#include "util/appState.h"
#include "util/controls.h"
#include "util/settings.h"
#include "util/util.h"

namespace {

constexpr int kResponsiveRow = Action::Count;
constexpr int kDefaultsRow = Action::Count + 1;
constexpr int kRows = Action::Count + 2;
constexpr int kColumns = 3;  // first key, second key, controller

// Layout units of the 640 x 480 screen: the page fills the tall sheet.
constexpr int kSheetX = 20, kSheetY = 28;
constexpr int kPlateX = 91, kPlateY = 34, kPlateMiddle = 51;
constexpr int kHeadingsY = 80;
constexpr int kFirstRowY = 100;
constexpr int kRowStep = 17;
constexpr int kResponsiveY = 296;  // the two rows below the actions, a little apart
constexpr int kDefaultsY = 314;
constexpr int kExplainY = 340;
constexpr int kHintY = 362;
constexpr int kLabelX = 56;
constexpr int kColumnX[kColumns] = {250, 350, 470};  // where each column's caps start
constexpr int kColumnWidth = 96;
constexpr int kCapPadX = 6, kCapPadY = 2;

using namespace textcolour;

// The top of row r of the page, in layout units.
int RowY(int row) {
  if (row == kResponsiveRow) return kResponsiveY;
  if (row == kDefaultsRow) return kDefaultsY;
  return kFirstRowY + row * kRowStep;
}

// The row whose line holds layout y, or -1.
int RowAt(int y) {
  for (int row = 0; row < kRows; ++row)
    if (y >= RowY(row) - 2 && y < RowY(row) + kRowStep - 2) return row;
  return -1;
}

// What each row is for, said under the rows when it is chosen.
std::string Explanation(const Controls& controls, int row) {
  if (row == kResponsiveRow)
    return controls.responsive
               ? Tr("On: a tap moves one cell, holding repeats after 170 ms, early presses wait.")
               : Tr("Off: a held key acts again each time the cube has finished its last move.");
  if (row == kDefaultsRow) return Tr("Puts back every original key and pad input (it asks first).");
  switch (row) {
    case Action::TurnLeft:
    case Action::TurnRight:
    case Action::TurnUp:
    case Action::TurnDown: return Tr("Turns the falling cube in Rotate mode.");
    case Action::MoveLeft:
    case Action::MoveRight: return Tr("Moves the falling cube one cell in Move mode.");
    case Action::Drop: return Tr("Moves the cube down in Move mode; held, it lands at once.");
    case Action::SwitchMode: return Tr("Switches between Rotate mode and Move mode.");
    case Action::Pause: return Tr("Pauses the game; any key goes on.");
    case Action::Back: return Tr("Leaves a game (it is saved) and goes back in the menus.");
    default: return Tr("Chooses in the menus and goes on from the end screens.");
  }
}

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
  sheet_ = std::make_unique<KGraphic>();
  if (!sheet_->LoadImageFile(GraphicsPath("Sheet", "png"), true, true)) {
    ErrorReporter::Report("unable to load resource", ".\\src\\menu", __LINE__, GraphicsPath("Sheet", "png"));
    sheet_.reset();
  }
  menu_.DrawFullBackground();
}

void ControlsPage::Close() {
  open_ = false;
  sheet_.reset();
  menu_.options.escapeGate.Arm();  // the options screen waits for this Escape to be let go
  menu_.DrawFullBackground();
}

int ControlsPage::Frame() {
  Controls& controls = menu_.settings->controls;
  menu_.DrawFullBackground();
  const float sx = menu_.scaleX, sy = menu_.scaleY;
  if (sheet_)
    sheet_->DrawBlended(0, 0, static_cast<float>(sheet_->Width()), static_cast<float>(sheet_->Height()),
                        static_cast<float>(static_cast<int>(kSheetX * sx)),
                        static_cast<float>(static_cast<int>(kSheetY * sy)));
  if (menu_.scorePanelPicture)
    menu_.scorePanelPicture->DrawBlended(0, 0, static_cast<float>(menu_.scorePanelPicture->Width()),
                                         static_cast<float>(menu_.scorePanelPicture->Height()),
                                         static_cast<float>(static_cast<int>(kPlateX * sx)),
                                         static_cast<float>(static_cast<int>(kPlateY * sy)));
  menu_.UpdateWebLink();

  if (confirm_.IsOpen()) {
    if (confirm_.Step() == ConfirmBox::Answer::Yes) {
      controls.RestoreDefaults();
      message_ = Tr("The original keys are back.");
    }
  } else if (capturing_) {
    Capture(controls);
  } else if (Move()) {
    return AppState::Options;  // back to the options rows
  }
  Draw(controls);
  if (confirm_.IsOpen()) confirm_.Draw();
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
    const int row = RowAt(static_cast<int>(menu_.mouse->y / menu_.scaleY));
    const int x = static_cast<int>(menu_.mouse->x / menu_.scaleX);
    if (row >= 0 && x >= kLabelX && x < kColumnX[kColumns - 1] + kColumnWidth) {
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
    Close();
    return true;
  }
  if (row_ == kResponsiveRow && (choose || left || right)) {
    menu_.PlayClick();
    controls.responsive = !controls.responsive;
  } else if (row_ == kDefaultsRow && choose) {
    menu_.PlayClick();
    confirm_.Open(TrMark("Put back the original keys?"),
                  TrMark("Every key and pad input you chose is replaced."), 1);
  } else if (row_ < Action::Count && choose) {
    menu_.PlayClick();
    capturing_ = true;
    captureGate_.Arm();
    message_ = column_ < 2
                   ? Fill(Tr("Press the new key for %s   (Esc: keep the old one)"), {Tr(ActionLabel(row_))})
                   : Fill(Tr("Press the new pad input for %s   (Back: keep it)"), {Tr(ActionLabel(row_))});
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
    message_ = holder >= 0 ? Fill(Tr("%s is taken by %s: choose another key."),
                                  {KeyName(key), Tr(ActionLabel(holder))})
                           : "";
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
    message_ = holder >= 0 ? Fill(Tr("%s is taken by %s: choose another input."),
                                  {PadInputName(pad), Tr(ActionLabel(holder))})
                           : "";
  }
  menu_.PlayClick();
}

// Empties the chosen key or pad slot; the last key of Back stays, because
// without it nothing leaves a game.
void ControlsPage::ClearCell(Controls& controls) {
  const Binding& b = controls.Get(row_);
  if (row_ == Action::Back && column_ < 2 && b.keys[1 - column_] == kNoInput) {
    message_ = Tr("Back keeps at least one key: without it nothing leaves a game.");
    return;
  }
  if (column_ < 2)
    controls.BindKey(row_, column_, kNoInput);
  else
    controls.BindPad(row_, kNoInput);
  message_.clear();
  menu_.PlayClick();
}

// A key or pad input on a small cap, or a dim dash for an empty slot.
void ControlsPage::DrawCap(KitFont& text, const std::string& label, int x, int y, bool pad) const {
  const float sx = menu_.scaleX, sy = menu_.scaleY;
  if (label.empty()) {
    SetColor(kDim.r, kDim.g, kDim.b, 0.8f);
    text.DrawText("-", x + static_cast<int>(kCapPadX * sx), y, 0);
    return;
  }
  const int w = text.TextWidth(label.c_str(), 0);
  const int x1 = x, x2 = x + w + static_cast<int>(2 * kCapPadX * sx);
  // Centred on the letters' ink, which sits high in the line.
  const int y1 = y - static_cast<int>(kCapPadY * sy), y2 = y + TextLineHeight() - 1;
  // Keys are pale caps; pad inputs darker, round-cornered by their rim.
  if (pad)
    FillRect(x1, y1, x2, y2, 0.16f, 0.12f, 0.34f, 0.9f);
  else
    FillRect(x1, y1, x2, y2, 0.10f, 0.16f, 0.36f, 0.9f);
  const float a = 0.75f;
  DrawLine(x1 + 1, y1, x2 - 1, y1, 0.8f, 0.85f, 1.0f, a);
  DrawLine(x1 + 1, y2, x2 - 1, y2, 0.0f, 0.0f, 0.0f, a);
  DrawLine(x1, y1 + 1, x1, y2 - 1, 0.8f, 0.85f, 1.0f, a * 0.6f);
  DrawLine(x2, y1 + 1, x2, y2 - 1, 0.0f, 0.0f, 0.0f, a * 0.6f);
  SetColor(kCream.r, kCream.g, kCream.b, 1);
  text.DrawText(label.c_str(), x + static_cast<int>(kCapPadX * sx), y, 0);
}

void ControlsPage::Draw(const Controls& controls) {
  const int width = static_cast<int>(640 * menu_.scaleX + 0.5f);
  KitFont* text = GetTextFont(width);
  KitFont* heading = GetHeadingFont(width);
  if (!text || !heading) return;
  auto x = [&](int layout) { return static_cast<int>(layout * menu_.scaleX); };
  auto y = [&](int layout) { return static_cast<int>(layout * menu_.scaleY); };
  auto say = [&](const std::string& s, int lx, int ly, const Colour& c) {
    SetColor(c.r, c.g, c.b, 1);
    text->DrawText(s.c_str(), x(lx), y(ly), 0);
  };

  SetColor(kGold.r, kGold.g, kGold.b, 1);
  heading->DrawTextCentered(Tr("Controls"), x(320), x(320), y(kPlateMiddle) - HeadingLineHeight() / 2, 0);
  say(Tr("Action"), kLabelX, kHeadingsY, kGold);
  say(Tr("Key"), kColumnX[0], kHeadingsY, kGold);
  say(Tr("Second key"), kColumnX[1], kHeadingsY, kGold);
  say(Tr("Pad"), kColumnX[2], kHeadingsY, kGold);
  DrawLine(x(kLabelX), y(kHeadingsY) + TextLineHeight() + 2, x(592), y(kHeadingsY) + TextLineHeight() + 2,
           kGold.r, kGold.g, kGold.b, 0.5f);

  // The chosen row sits on a band; waiting for input, its cell glows.
  const int bandTop = y(RowY(row_)) - y(3), bandBottom = y(RowY(row_)) + TextLineHeight() + y(3);
  FillRect(x(kLabelX) - x(6), bandTop, x(604), bandBottom, 1.0f, 0.85f, 0.3f, 0.16f);
  if (row_ < Action::Count) {
    const int cx = x(kColumnX[column_]) - x(3);
    FillRect(cx, bandTop, cx + x(kColumnWidth) - x(2), bandBottom, 1.0f, 0.85f, 0.3f,
             capturing_ ? 0.55f : 0.3f);
  }

  for (int a = 0; a < Action::Count; ++a) {
    const int ly = RowY(a);
    say(Tr(ActionLabel(a)), kLabelX, ly, a == row_ ? kGold : kCream);
    const Binding& b = controls.Get(a);
    for (int slot = 0; slot < kKeySlots; ++slot)
      DrawCap(*text, b.keys[slot] == kNoInput ? "" : KeyName(b.keys[slot]), x(kColumnX[slot]), y(ly), false);
    DrawCap(*text, b.pad == kNoInput ? "" : PadInputName(b.pad), x(kColumnX[2]), y(ly), true);
  }
  say(Tr("Responsive feel"), kLabelX, RowY(kResponsiveRow), row_ == kResponsiveRow ? kGold : kCream);
  DrawCap(*text, controls.responsive ? Tr("On") : Tr("Off"), x(kColumnX[0]), y(RowY(kResponsiveRow)), false);
  say(Tr("Original keys"), kLabelX, RowY(kDefaultsRow), row_ == kDefaultsRow ? kGold : kCream);
  DrawCap(*text, Tr("Put back"), x(kColumnX[0]), y(RowY(kDefaultsRow)), false);

  // What the chosen row does, or what the page waits for or refused.
  if (message_.empty())
    say(Explanation(controls, row_), kLabelX, kExplainY, kSense);
  else
    say(message_, kLabelX, kExplainY, kGold);
  SetColor(kDim.r, kDim.g, kDim.b, 1);
  const char* hint = row_ < Action::Count
                         ? Tr("Return or click: change    Backspace: clear    Esc: back to Options")
                         : Tr("Return or click: choose    Esc: back to Options");
  DrawCentredWrapped(*text, hint, x(40), x(600), y(kHintY), TextLineHeight(), {kDim.r, kDim.g, kDim.b, 1});
  SetColor(1, 1, 1, 1);
  menu_.buttons.done.Draw();
}
