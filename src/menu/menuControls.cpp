// The Controls page, reached from the options screen: one row per action with
// its two keys and its controller input, the responsive feel, and Defaults.
// Up and Down pick a row, Left and Right a column, Return (or the pad's
// choose button) waits for the new input, Backspace clears a slot, Escape (or
// the pad's back button) goes back to the options. Everything also answers
// the pad through the main loop's key flags, and a click picks a cell.
#include <algorithm>
#include <cctype>
#include <string>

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
constexpr int kSpacing = -4;     // the font's letters closer, so that the columns fit
constexpr int kBandMargin = 3;   // of the chosen cell's band, either side of its text
constexpr int kMinBand = 24;
// The options screen's "Controls" entry, just below the panel (the panel's
// rows are full), a label picture like the rows' own.
constexpr int kEntryX = 290;
constexpr int kEntryY = 405;
constexpr int kEntryPlace = Menu::kControlsEntryPlace;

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
  if (row == kResponsiveRow) return {std::string("responsive  ") + (controls.responsive ? "on" : "off"), kLabelX};
  if (row == kDefaultsRow) return {"defaults", kLabelX};
  const Binding& b = controls.Get(row);
  if (column < kKeySlots) return {b.keys[column] == kNoInput ? "." : KeyName(b.keys[column]), kColumnX[column]};
  return {b.pad == kNoInput ? "." : PadInputName(b.pad), kColumnX[kKeySlots]};
}

int FirstPadInputDown() {
  for (int input = 0; input < kPadInputCount; ++input) {
    if (PadInputDown(0, input)) return input;
  }
  return kNoInput;
}

}  // namespace

// The options screen's way in: the label "Controls" below the four rows, the
// arrow's fifth place. Return, the pad's choose button or a click opens it.
bool Menu::ControlsEntry(int& sel, bool keyActivate) {
  KGraphic* picture = optionPictures[kControlsEntrySlot].get();
  if (!picture) return false;
  const int left = static_cast<int>(kEntryX * scaleX), top = static_cast<int>(kEntryY * scaleY);
  const int right = left + picture->Width(), bottom = top + picture->Height();
  const bool over = mouse && mouse->x >= left && mouse->x <= right && mouse->y >= top && mouse->y <= bottom;
  if (over && mouse->moved && IsForeground() && sel != kEntryPlace) {
    optionsArrow.index = kEntryPlace;
    sel = kEntryPlace;
  }
  const bool chosen = sel == kEntryPlace;  // the hover sound comes with the arrow's move
  return IsForeground() && ((chosen && keyActivate) || (over && mouse->leftClicked));
}

void Menu::DrawControlsEntry(bool chosen) {
  KGraphic* shown = optionPictures[kControlsEntrySlot + (chosen ? 1 : 0)].get();
  if (shown)
    shown->DrawBlended(0, 0, static_cast<float>(shown->Width()), static_cast<float>(shown->Height()),
                       static_cast<float>(static_cast<int>(kEntryX * scaleX)),
                       static_cast<float>(static_cast<int>(kEntryY * scaleY)));
}

bool Menu::ControlsNavPressed(int key) {
  const int slot = key == kKeyUp ? 0 : key == kKeyDown ? 1 : key == kKeyLeft ? 2 : key == kKeyRight ? 3 :
                   key == kKeyReturn ? 4 : key == kKeyEscape ? 5 : 6;
  const bool down = keys->Down(key) || (key == kKeyReturn && keys->Down(kKeySpace));
  const bool pressed = down && !controlsNavHeld_[slot];
  controlsNavHeld_[slot] = down;
  return pressed && IsForeground();
}

void Menu::OpenControlsPage() {
  controlsPageOpen = true;
  controlsRow_ = controlsColumn_ = 0;
  controlsCapturing_ = false;
  controlsMessage_.clear();
  // Whatever opened the page is still down; it must not act here too.
  for (bool& held : controlsNavHeld_) held = true;
  DrawFullBackground();
}

int Menu::ControlsPage() {
  Controls& controls = settings->controls;
  DrawFullBackground();
  if (windowPicture)
    windowPicture->DrawBlended(0, 0, static_cast<float>(windowPicture->Width()),
                               static_cast<float>(windowPicture->Height()), static_cast<float>(static_cast<int>(91 * scaleX)),
                               static_cast<float>(static_cast<int>(195 * scaleY)));
  UpdateWebLink();

  if (controlsCapturing_) {
    ControlsCapture(controls);
  } else if (ControlsMove()) {
    return AppState::Options;  // back to the options rows
  }
  DrawControlsPage(controls);
  return AppState::Options;
}

// Moves through the page and acts; true when the page is left.
bool Menu::ControlsMove() {
  Controls& controls = settings->controls;
  const int oldRow = controlsRow_, oldColumn = controlsColumn_;
  bool choose = ControlsNavPressed(kKeyReturn);
  if (ControlsNavPressed(kKeyUp) && controlsRow_ > 0) --controlsRow_;
  if (ControlsNavPressed(kKeyDown) && controlsRow_ < kRows - 1) ++controlsRow_;
  const bool left = ControlsNavPressed(kKeyLeft), right = ControlsNavPressed(kKeyRight);
  if (left && controlsColumn_ > 0) --controlsColumn_;
  if (right && controlsColumn_ < kColumns - 1) ++controlsColumn_;
  Button& done = buttons.done;
  const bool overDone = mouse && done.Contains(mouse->x, mouse->y) && IsForeground();
  done.SetHighlighted(overDone);
  const bool back = ControlsNavPressed(kKeyEscape) || (overDone && mouse->leftClicked);

  // A click picks the cell under the pointer and acts on it.
  if (mouse && mouse->leftClicked && IsForeground()) {
    const int row = (static_cast<int>(mouse->y / scaleY) - kFirstRowY) / kRowStep;
    const int x = static_cast<int>(mouse->x / scaleX);
    if (row >= 0 && row < kRows && x >= kLabelX) {
      controlsRow_ = row;
      for (int c = 0; c < kColumns; ++c) {
        if (x >= kColumnX[c] && x < kColumnX[c] + kColumnWidth) controlsColumn_ = c;
      }
      choose = true;
    }
  }
  if (controlsRow_ != oldRow || controlsColumn_ != oldColumn) {
    PlayHover();
    controlsMessage_.clear();
  }

  if (back) {
    PlayClick();
    controlsPageOpen = false;
    controlsBackHeld = true;
    DrawFullBackground();
    return true;
  }
  if (controlsRow_ == kResponsiveRow && (choose || left || right)) {
    PlayClick();
    controls.responsive = !controls.responsive;
  } else if (controlsRow_ == kDefaultsRow && choose) {
    PlayClick();
    controls.RestoreDefaults();
    controlsMessage_ = "original keys restored";
  } else if (controlsRow_ < Action::Count && choose) {
    PlayClick();
    controlsCapturing_ = true;
    controlsCaptureArmed_ = false;
    controlsMessage_ = controlsColumn_ < 2 ? "press a key   backspace clears   escape cancels"
                                           : "press a pad button   backspace clears   back cancels";
  } else if (controlsRow_ < Action::Count && keys->Pressed(kKeyBackspace)) {
    ClearControlsCell(controls);
  }
  return false;
}

// Waits for everything to be let go, then takes the next input: a key for
// the key columns, a pad input for the controller column. An input another
// action holds is refused and that action is named.
void Menu::ControlsCapture(Controls& controls) {
  if (!controlsCaptureArmed_) {
    controlsCaptureArmed_ = !AnyBindableInputDown();
    return;
  }
  const int key = FirstKeyDown();
  const int pad = FirstPadInputDown();
  if (key == kNoInput && pad == kNoInput) return;
  controlsCapturing_ = false;
  for (bool& held : controlsNavHeld_) held = true;  // the input taken does not also move the page
  int holder = -1;
  if (controlsColumn_ < 2) {
    if (key == kKeyEscape || key == kNoInput) {
      controlsMessage_.clear();
      return;
    }
    if (key == kKeyBackspace) return ClearControlsCell(controls);
    holder = controls.BindKey(controlsRow_, controlsColumn_, key);
    controlsMessage_ = holder >= 0 ? KeyName(key) + " is held by " + ActionLabel(holder) : "";
  } else {
    // Backspace empties the slot; any other key, or the pad's back input
    // (which no other action may share), cancels.
    if (key == kKeyBackspace) return ClearControlsCell(controls);
    const bool back = pad != kNoInput && pad == controls.Get(Action::Back).pad;
    if (pad == kNoInput || back) {
      controlsMessage_.clear();
      return;
    }
    holder = controls.BindPad(controlsRow_, pad);
    controlsMessage_ = holder >= 0 ? PadInputName(pad) + " is held by " + ActionLabel(holder) : "";
  }
  PlayClick();
}

// Empties the chosen key or pad slot.
void Menu::ClearControlsCell(Controls& controls) {
  if (controlsColumn_ < 2)
    controls.BindKey(controlsRow_, controlsColumn_, kNoInput);
  else
    controls.BindPad(controlsRow_, kNoInput);
  controlsMessage_.clear();
  PlayClick();
}

void Menu::DrawControlsPage(const Controls& controls) {
  if (!font) return;
  auto x = [&](int layout) { return static_cast<int>(layout * scaleX); };
  auto y = [&](int layout) { return static_cast<int>(layout * scaleY); };
  auto text = [&](const std::string& s, int lx, int ly) { font->DrawText(s.c_str(), x(lx), y(ly), kSpacing); };

  // The title line also says what the page waits for or why it refused.
  if (controlsMessage_.empty()) {
    SetColor(1, 1, 1, 1);
    font->DrawTextCentered("controls", x(320), x(320), y(kTitleY), kSpacing);
  } else {
    SetColor(1.0f, 0.85f, 0.4f, 1);
    font->DrawTextCentered(controlsMessage_.c_str(), x(320), x(320), y(kTitleY), kSpacing);
  }
  SetColor(1, 1, 1, 1);
  // The chosen cell sits on a band as wide as its text (an empty cell's at
  // least kMinBand), the same margin on either side; waiting for input, it
  // glows. The letters' ink starts after the padding that the tighter
  // spacing takes back between letters.
  const CellText chosen = CellOf(controls, controlsRow_, controlsColumn_);
  const int left = x(chosen.x) - kSpacing - x(kBandMargin);
  const int right = x(chosen.x) + std::max(font->TextWidth(chosen.text.c_str(), kSpacing), x(kMinBand)) + x(kBandMargin);
  const float glow = controlsCapturing_ ? 0.55f : 0.3f;
  FillRect(left, y(kFirstRowY + controlsRow_ * kRowStep) - 1, right, y(kFirstRowY + (controlsRow_ + 1) * kRowStep),
           1.0f, 0.85f, 0.3f, glow);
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
  buttons.done.Draw();
}
