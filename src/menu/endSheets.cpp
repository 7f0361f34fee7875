// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the summary with every word found and its meaning, and
// the name for the top ten; the Scores place is in scoresSheet.cpp.
#include <algorithm>
#include <cstdio>

#include "menu/endSheets.h"

#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "menu/sheetText.h"
#include "util/appState.h"
#include "util/frameKeys.h"
#include "util/settings.h"
#include "util/util.h"

namespace {

bool IsEnglishPlayed() { return std::string(PlayLanguage().code) == "en"; }
using namespace sheettext;
using namespace textcolour;

const char* kSource = ".\\src\\menu";

// A held key acts at once, then again after a pause and steadily after that.
constexpr uint32_t kRepeatDelayMs = 400;
constexpr uint32_t kRepeatEveryMs = 90;
// The well picture is a third of the board's area on the play screen.
constexpr int kWellShrink = 3;
// The hint line at the foot of the summary, which ends above the web link
// (layout rows).
constexpr int kHintY = 354;
// The room of a centred line on the glass sheet, inside its frame.
constexpr int kSheetTextLeft = 40, kSheetTextRight = 600;

// Average of each kWellShrink x kWellShrink block.
std::vector<uint8_t> Shrunk(const std::vector<uint8_t>& rgba, int w, int h, int& outW, int& outH) {
  outW = w / kWellShrink;
  outH = h / kWellShrink;
  std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * 4);
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < kWellShrink; ++dy)
          for (int dx = 0; dx < kWellShrink; ++dx)
            sum += rgba[(static_cast<size_t>(y * kWellShrink + dy) * w + x * kWellShrink + dx) * 4 + c];
        out[(static_cast<size_t>(y) * outW + x) * 4 + c] =
            static_cast<uint8_t>(sum / (kWellShrink * kWellShrink));
      }
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

// Each language writes its ordinals its own way ("1st", "1.", "1er").
std::string Ordinal(int n) {
  if (n == 1) return Tr("1st");
  if (n == 2) return Tr("2nd");
  if (n == 3) return Tr("3rd");
  return Fill(Tr("%sth"), {std::to_string(n)});
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared parts

EndSheets::EndSheets(Menu& menu)
    : menu_(menu), repeat_(kKitKeyCount, KeyRepeat(kRepeatDelayMs, kRepeatEveryMs)) {}

void EndSheets::FreePictures() {
  sheetPicture_.reset();
  wellPicture_.reset();
}

bool EndSheets::LoadSheetPictures() {
  if (!sheetPicture_) {
    sheetPicture_ = std::make_unique<KGraphic>();
    if (!sheetPicture_->LoadImageFile(GraphicsPath("Sheet", "png"), true, true)) {
      sheetPicture_.reset();
      ErrorReporter::Report("unable to load resource", kSource, __LINE__, GraphicsPath("Sheet", "png"));
      return false;
    }
  }
  const int width = Trunc(640 * menu_.scaleX + 0.5f);
  if (!GetTextFont(width) || !GetHeadingFont(width)) return false;
  return menu_.LoadScreenResources();
}

// The starfield, the tall glass sheet and the plate for its title.
void EndSheets::DrawSheet() {
  menu_.DrawFullBackground();
  if (sheetPicture_)
    sheetPicture_->DrawBlended(
        0, 0, static_cast<float>(sheetPicture_->Width()), static_cast<float>(sheetPicture_->Height()),
        static_cast<float>(Trunc(20 * menu_.scaleX)), static_cast<float>(Trunc(28 * menu_.scaleY)));
  if (menu_.scorePanelPicture)
    menu_.scorePanelPicture->DrawBlended(0, 0, static_cast<float>(menu_.scorePanelPicture->Width()),
                                         static_cast<float>(menu_.scorePanelPicture->Height()),
                                         static_cast<float>(Trunc(91 * menu_.scaleX)),
                                         static_cast<float>(Trunc(34 * menu_.scaleY)));
}

// A title on the plate at the top of a sheet or the name entry; one too wide
// for the plate in the heading font (a long translation) takes the text font.
void EndSheets::DrawTitle(const std::string& title, int plateMiddle) {
  const int width = Trunc(640 * menu_.scaleX + 0.5f);
  KitFont* heading = GetHeadingFont(width);
  KitFont* text = GetTextFont(width);
  if (!heading) return;
  const int room = (menu_.scorePanelPicture ? menu_.scorePanelPicture->Width() : Trunc(458 * menu_.scaleX)) -
                   Trunc(24 * menu_.scaleX);
  const bool fits = heading->TextWidth(title.c_str(), 0) <= room || !text;
  SayCentred(fits ? *heading : *text, title, Trunc(320 * menu_.scaleX),
             Trunc(plateMiddle * menu_.scaleY) - (fits ? HeadingLineHeight() : TextLineHeight()) / 2, kGold);
  SetColor(1, 1, 1, 1);
}

bool EndSheets::DoneClicked() {
  Button& done = menu_.buttons.done;
  done.SetHighlighted(menu_.mouse && done.Contains(menu_.mouse->x, menu_.mouse->y));
  done.SetClicked(menu_.ClickedByMouse(done));
  done.Draw();
  menu_.HoverOnce(done, sheetDoneHover_);
  return done.clicked;
}

// Return, the keypad's Enter or the pad's choose: what goes on from a sheet.
// Not every key bound to Choose: Space, its second key, is the mode key of
// play and types a space into a name.
bool EndSheets::ChoosePressed() {
  const bool down = IsKeyDown(kKeyReturn) || IsKeyDown(kKeyPadEnter) || menu_.keys->PadChooseDown();
  return choose_.Pressed(down && IsForeground());
}

bool EndSheets::StepPressed(int key) {
  return repeat_[static_cast<size_t>(key)].Step(menu_.keys->Down(key) && IsForeground(), Milliseconds());
}

// ---------------------------------------------------------------------------
// Summary

void EndSheets::OpenSummary(GameSummary summary) {
  summary_ = std::move(summary);
  // Only the small picture is drawn, and kept for the summary to be opened
  // again from the score table.
  if (summary_.wellWidth >= kWellShrink && summary_.wellHeight >= kWellShrink &&
      summary_.wellPixels.size() == static_cast<size_t>(summary_.wellWidth) * summary_.wellHeight * 4) {
    summary_.wellPixels = Shrunk(summary_.wellPixels, summary_.wellWidth, summary_.wellHeight,
                                 summary_.wellWidth, summary_.wellHeight);
  } else {
    summary_.wellPixels.clear();
  }
  hasSummary_ = true;
  reopened_ = false;
  ShowSummary();
  ScoreTable table;
  table.Load(ScoreTable::DefaultPath());
  place_ = summary_.game.score > 0 ? table.PlaceFor(summary_.game.score) : -1;
}

void EndSheets::ShowSummary() {
  summaryFirst_ = 0;
  gate_.Arm();
  wellPicture_.reset();
  if (!summary_.wellPixels.empty()) {
    auto picture = std::make_unique<KGraphic>();
    if (picture->CreateFromPixels(summary_.wellPixels.data(), summary_.wellWidth, summary_.wellHeight, true))
      wellPicture_ = std::move(picture);
  }
  // A missing or damaged file only hides the definitions (Load logs why).
  // They are English's: another language's words have none.
  if (!definitionsLoaded_ && IsEnglishPlayed()) definitions_.Load();
  definitionsLoaded_ = true;
}

// Back to the main menu: the sheet's pictures are not kept for the next game.
int EndSheets::CloseSheets() {
  sheetPicture_.reset();
  wellPicture_.reset();
  return AppState::MainMenu;
}

// A sheet acts only once the input that opened it has been let go; from then
// on its keys step afresh.
bool EndSheets::EndInputReleased() {
  const bool wasOpen = gate_.IsOpen();
  const bool open =
      gate_.Open(menu_.AnyInputDown() || menu_.keys->Down(kKeyReturn) || menu_.keys->Down(kKeyEscape));
  if (open && !wasOpen)
    for (KeyRepeat& key : repeat_) key.Reset();
  return open;
}

int EndSheets::LeaveSummary() {
  menu_.PlayClick();
  gate_.Arm();
  wellPicture_.reset();
  // Only the summary shows meanings; the next one reads them again.
  definitions_ = Definitions();
  definitionsLoaded_ = false;
  if (reopened_) {
    reopened_ = false;
    return AppState::Scores;
  }
  if (place_ < 0) {
    return CloseSheets();
  }
  name_.clear();
  nameCursor_ = 0;
  fullBackgroundFrames_ = 2;
  return AppState::NameEntry;
}

// Each word takes a line, and its meaning, wrapped whole, the lines below
// it while there are definitions at all. The list scrolls by words.
std::vector<std::string> EndSheets::SenseLines(const KitFont& text, const std::string& word,
                                               int width) const {
  if (definitions_.Count() == 0 || !IsEnglishPlayed()) return {};
  const WordDefinition d = definitions_.Find(word);
  if (d.sense.empty()) return {"no definition at hand"};
  return WrapToWidth(text, (d.base.empty() ? "" : "(" + d.base + ") ") + d.sense, width);
}

void EndSheets::DrawSummaryWords(int top, int bottom) {
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (!text) return;
  const std::vector<GameWord>& words = summary_.game.words;
  const int line = TextLineHeight();
  const int gap = Trunc(6 * menu_.scaleY);
  const int left = Trunc(192 * menu_.scaleX), right = Trunc(592 * menu_.scaleX);
  const int indent = Trunc(16 * menu_.scaleX);
  auto height = [&](size_t k) {
    return line * (1 + static_cast<int>(SenseLines(*text, words[k].word, right - left - indent).size())) +
           gap;
  };
  // The last page starts at the first word from which the rest all fit.
  int room = bottom - top;
  summaryLast_ = static_cast<int>(words.size());
  while (summaryLast_ > 0 && room >= height(static_cast<size_t>(summaryLast_ - 1))) {
    --summaryLast_;
    room -= height(static_cast<size_t>(summaryLast_));
  }
  if (summaryLast_ == static_cast<int>(words.size()) && !words.empty()) summaryLast_ = summaryLast_ - 1;
  summaryFirst_ = std::min(std::max(summaryFirst_, 0), summaryLast_);
  if (words.empty()) Say(*text, Tr("No words were found in this game."), left, top, kDim);
  int y = top, shown = 0;
  for (size_t k = static_cast<size_t>(summaryFirst_); k < words.size(); ++k) {
    const std::vector<std::string> sense = SenseLines(*text, words[k].word, right - left - indent);
    if (y + line * (1 + static_cast<int>(sense.size())) > bottom && shown > 0) break;
    Say(*text, std::to_string(k + 1) + ". " + ShownWord(words[k].word), left, y, kCream);
    SayRight(*text, Tr("+") + std::to_string(words[k].points), right, y, kGold);
    const bool none = sense.size() == 1 && sense[0] == "no definition at hand";
    for (size_t n = 0; n < sense.size(); ++n)
      Say(*text, sense[n], left + indent, y + static_cast<int>(n + 1) * line, none ? kDim : kSense);
    y += line * (1 + static_cast<int>(sense.size())) + gap;
    ++shown;
  }
  // A scroll bar once the words do not all fit.
  if (summaryLast_ > 0) {
    const int x1 = Trunc(600 * menu_.scaleX), x2 = Trunc(604 * menu_.scaleX);
    FillRect(x1, top, x2, bottom, 0.2f, 0.26f, 0.45f, 0.7f);
    const int span = bottom - top, count = static_cast<int>(words.size());
    const int thumbTop = top + span * summaryFirst_ / count;
    const int thumbBottom = top + span * std::min(count, summaryFirst_ + shown) / count;
    FillRect(x1, thumbTop, x2, std::max(thumbBottom, thumbTop + 4), kGold.r, kGold.g, kGold.b, 0.9f);
  }
  SetColor(1, 1, 1, 1);
}

int EndSheets::Summary() {
  if (!LoadSheetPictures()) return AppState::Error;
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  DrawSheet();
  menu_.UpdateWebLink();
  const GameResult& game = summary_.game;
  DrawTitle(game.won ? Tr("You won") : Tr("Game over"), kPlateY);

  // The well as it stood, framed, and the game's figures below it.
  const int wx = Trunc(40 * menu_.scaleX), wy = Trunc(84 * menu_.scaleY);
  if (wellPicture_) {
    const int w = wellPicture_->Width(), h = wellPicture_->Height();
    wellPicture_->DrawOpaque(0, 0, static_cast<float>(w), static_cast<float>(h), static_cast<float>(wx),
                             static_cast<float>(wy));
    const float r = kGold.r, g = kGold.g, b = kGold.b;
    DrawLine(wx - 1, wy - 1, wx + w, wy - 1, r, g, b, 0.8f);
    DrawLine(wx + w, wy - 1, wx + w, wy + h, r, g, b, 0.8f);
    DrawLine(wx + w, wy + h, wx - 1, wy + h, r, g, b, 0.8f);
    DrawLine(wx - 1, wy + h, wx - 1, wy - 1, r, g, b, 0.8f);
  }
  if (text) {
    const std::string rows[5][2] = {
        {Tr("Score"), std::to_string(game.score)},
        {Tr("Level"), game.won ? Tr("6, won") : std::to_string(game.level)},
        {Tr("Time"), Clock(game.seconds)},
        {Tr("Words"), std::to_string(game.words.size())},
        {Tr("Top ten"), place_ >= 0 ? Ordinal(place_ + 1) : "-"},
    };
    const int right = Trunc(170 * menu_.scaleX);
    for (int k = 0; k < 5; ++k) {
      const int y = Trunc(250 * menu_.scaleY) + k * (TextLineHeight() + Trunc(4 * menu_.scaleY));
      Say(*text, rows[k][0], wx, y, kGold);
      SayRight(*text, rows[k][1], right, y, kCream);
    }
  }
  DrawSummaryWords(Trunc(84 * menu_.scaleY), Trunc(kHintY * menu_.scaleY) - TextLineHeight());
  const char* onward = reopened_ ? Tr("Return: back to the scores") : Tr("Return: go on");
  if (text)
    DrawCentredWrapped(
        *text,
        summaryLast_ > 0 ? Fill(Tr("Up, Down or the wheel: scroll      %s"), {onward}) : std::string(onward),
        Trunc(kSheetTextLeft * menu_.scaleX), Trunc(kSheetTextRight * menu_.scaleX),
        Trunc(kHintY * menu_.scaleY), TextLineHeight(), {kDim.r, kDim.g, kDim.b, 1});
  const bool done = DoneClicked();

  if (!EndInputReleased()) return AppState::Summary;
  const int step = StepPressed(kKeyDown) - StepPressed(kKeyUp) - WheelSteps();
  const int page = StepPressed(kKeyPageDown) - StepPressed(kKeyPageUp);
  summaryFirst_ += step + page * 4;
  if (StepPressed(kKeyHome)) summaryFirst_ = 0;
  if (StepPressed(kKeyEnd)) summaryFirst_ = summaryLast_;
  summaryFirst_ = std::min(std::max(summaryFirst_, 0), summaryLast_);
  if (done || ChoosePressed() || StepPressed(kKeyEscape)) return LeaveSummary();
  return AppState::Summary;
}

// ---------------------------------------------------------------------------
// Name entry

// What Up and Down step through on a letter of the name.
const std::string& NameAlphabet() {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -.";
  return alphabet;
}

// The character a key types into the name, or 0: letters (capitals with
// Shift), digits of both rows, space, '-' and '.'.
char EndSheets::TypedCharacter(int key) const {
  const bool shift = menu_.keys->Down(kKeyLeftShift) || menu_.keys->Down(kKeyRightShift);
  if (key >= kKeyA && key < kKeyA + 26) return static_cast<char>((shift ? 'A' : 'a') + key - kKeyA);
  if (key >= kKey0 && key < kKey0 + 10) return static_cast<char>('0' + key - kKey0);
  if (key >= kKeyPad0 && key < kKeyPad0 + 10) return static_cast<char>('0' + key - kKeyPad0);
  if (key == kKeySpace) return ' ';
  if (key == kKeyMinus || key == kKeyPadMinus) return '-';
  if (key == kKeyPeriod) return '.';
  return 0;
}

// Characters typed replace the one under the cursor (or add one at the end);
// Up and Down pick the character under the cursor, Left and Right move,
// Backspace and Delete take one out.
void EndSheets::TypeName() {
  constexpr int most = static_cast<int>(ScoreTable::kMaxName);
  auto put = [this](char c) {
    if (nameCursor_ < static_cast<int>(name_.size()))
      name_[static_cast<size_t>(nameCursor_)] = c;
    else if (static_cast<int>(name_.size()) < most)
      name_ += c;
  };
  for (int key = 0; key < kKitKeyCount; ++key) {
    const char c = TypedCharacter(key);
    if (c == 0 || !StepPressed(key)) continue;
    put(c);
    nameCursor_ = std::min(nameCursor_ + 1, most - 1);
  }
  const int turn = StepPressed(kKeyUp) - StepPressed(kKeyDown);
  if (turn != 0) {
    const std::string& alphabet = NameAlphabet();
    const int count = static_cast<int>(alphabet.size());
    const bool empty = nameCursor_ >= static_cast<int>(name_.size());
    const size_t at = empty ? std::string::npos : alphabet.find(name_[static_cast<size_t>(nameCursor_)]);
    const int now = at == std::string::npos ? (turn > 0 ? -1 : count) : static_cast<int>(at);
    put(alphabet[static_cast<size_t>((now + turn + count) % count)]);
  }
  if (StepPressed(kKeyRight) && nameCursor_ < static_cast<int>(name_.size()) && nameCursor_ < most - 1)
    ++nameCursor_;
  if (StepPressed(kKeyLeft) && nameCursor_ > 0) --nameCursor_;
  const bool erase = StepPressed(kKeyDelete);
  if (StepPressed(kKeyBackspace) || erase) {
    if (nameCursor_ < static_cast<int>(name_.size())) {
      name_.erase(static_cast<size_t>(nameCursor_), 1);
    } else if (!name_.empty()) {
      name_.pop_back();
      nameCursor_ = static_cast<int>(name_.size());
    }
  }
  nameCursor_ = std::min(nameCursor_, std::min(static_cast<int>(name_.size()), most - 1));
}

// A word in a frame that the pointer lights and a click chooses: the sheets'
// own small buttons, drawn in the text font. `lit` also lights it (the keys'
// choice). A compact one stands in a row of a table: unlit it is a pale,
// underlined word with no frame, so that a column of them does not read as a
// wall of boxes. Returns whether it was clicked.
bool EndSheets::TextButton(const std::string& label, int centre, int y, bool lit, bool compact) {
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (!text) return false;
  // The box is centred on the letters' ink, which sits high in the line.
  const int padX = Trunc((compact ? 6 : 10) * menu_.scaleX), padTop = Trunc((compact ? 1 : 4) * menu_.scaleY),
            padBottom = compact ? 0 : Trunc(2 * menu_.scaleY);
  const int w = text->TextWidth(label.c_str(), 0);
  const int x1 = centre - w / 2 - padX, x2 = centre + (w + 1) / 2 + padX;
  const int y1 = y - padTop, y2 = y + TextLineHeight() + padBottom;
  const bool over = menu_.mouse && menu_.mouse->x >= x1 && menu_.mouse->x < x2 && menu_.mouse->y >= y1 &&
                    menu_.mouse->y < y2;
  const bool bright = over || lit;
  if (compact && !bright) {
    const int underline = y + TextLineHeight() - Trunc(2 * menu_.scaleY);
    DrawLine(centre - w / 2, underline, centre + (w + 1) / 2, underline, kSense.r, kSense.g, kSense.b, 0.5f);
    SayCentred(*text, label, centre, y, kSense);
    SetColor(1, 1, 1, 1);
    return false;
  }
  FillRect(x1, y1, x2, y2, 0.02f, 0.05f, 0.16f, bright ? 0.9f : 0.6f);
  const Colour& rim = bright ? kGold : kDim;
  DrawLine(x1, y1, x2, y1, rim.r, rim.g, rim.b, 0.9f);
  DrawLine(x2, y1, x2, y2, rim.r, rim.g, rim.b, 0.9f);
  DrawLine(x2, y2, x1, y2, rim.r, rim.g, rim.b, 0.9f);
  DrawLine(x1, y2, x1, y1, rim.r, rim.g, rim.b, 0.9f);
  SayCentred(*text, label, centre, y, bright ? kGold : kCream);
  SetColor(1, 1, 1, 1);
  return over && menu_.mouse->leftClicked;
}

int EndSheets::NameEntry() {
  if (!LoadSheetPictures()) return AppState::Error;
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  KitFont* heading = GetHeadingFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (fullBackgroundFrames_ > 0) {
    --fullBackgroundFrames_;
    menu_.DrawFullBackground();
  }
  menu_.DrawBackground();
  menu_.UpdateWebLink();
  const GameResult& game = summary_.game;
  const std::string title =
      Fill(Tr("%s place with %s"), {Ordinal(place_ + 1), std::to_string(static_cast<unsigned>(game.score))});
  SetColor(1, 1, 1, 1);
  if (menu_.scorePanelPicture)
    menu_.scorePanelPicture->DrawBlended(0, 0, static_cast<float>(menu_.scorePanelPicture->Width()),
                                         static_cast<float>(menu_.scorePanelPicture->Height()),
                                         static_cast<float>(Trunc(91 * menu_.scaleX)),
                                         static_cast<float>(Trunc(195 * menu_.scaleY)));
  DrawTitle(title, 212);
  const int centre = Trunc(320 * menu_.scaleX);
  const int left = Trunc(kSheetTextLeft * menu_.scaleX), right = Trunc(kSheetTextRight * menu_.scaleX);
  if (text)
    DrawCentredWrapped(*text, Tr("A new score for the top ten: your name?"), left, right,
                       Trunc(244 * menu_.scaleY), TextLineHeight(), {kCream.r, kCream.g, kCream.b, 1});

  // Twelve boxes, the cursor's lit in gold.
  const int most = static_cast<int>(ScoreTable::kMaxName);
  const int box = Trunc(26 * menu_.scaleX), gap = Trunc(3 * menu_.scaleX);
  const int x0 = centre - (most * box + (most - 1) * gap) / 2;
  const int y1 = Trunc(268 * menu_.scaleY), y2 = Trunc(298 * menu_.scaleY);
  const bool blink = (Milliseconds() / 400) % 2 == 0;
  for (int k = 0; k < most; ++k) {
    const int x = x0 + k * (box + gap);
    const bool cursor = k == nameCursor_;
    FillRect(x, y1, x + box, y2, 0.02f, 0.05f, 0.16f, 0.75f);
    if (cursor) {
      const float a = blink ? 1.0f : 0.55f;
      FillRect(x, y2 - Trunc(3 * menu_.scaleY), x + box, y2, kGold.r, kGold.g, kGold.b, a);
      DrawLine(x, y1, x + box, y1, kGold.r, kGold.g, kGold.b, a);
      DrawLine(x + box, y1, x + box, y2, kGold.r, kGold.g, kGold.b, a);
      DrawLine(x, y1, x, y2, kGold.r, kGold.g, kGold.b, a);
    }
    if (k < static_cast<int>(name_.size()) && heading) {
      const char letter[2] = {name_[static_cast<size_t>(k)], 0};
      SayCentred(*heading, letter, x + box / 2, (y1 + y2 - HeadingLineHeight()) / 2, kCream);
    }
  }
  if (text) {
    const TextTint dim{kDim.r, kDim.g, kDim.b, 1};
    const int lines = DrawCentredWrapped(*text,
                                         Tr("Type it (Shift for capitals, digits, space, - and . too),"),
                                         left, right, Trunc(310 * menu_.scaleY), TextLineHeight(), dim);
    DrawCentredWrapped(*text, Tr("or pick letters with Up and Down, move with Left and Right."), left, right,
                       Trunc(310 * menu_.scaleY) + lines * TextLineHeight(), TextLineHeight(), dim);
  }
  const bool keepClicked =
      TextButton(Tr("Keep it (Return)"), Trunc(240 * menu_.scaleX), Trunc(350 * menu_.scaleY), false);
  const bool leaveClicked =
      TextButton(Tr("Leave it out (Esc)"), Trunc(400 * menu_.scaleX), Trunc(350 * menu_.scaleY), false);
  SetColor(1, 1, 1, 1);

  if (!EndInputReleased()) return AppState::NameEntry;
  TypeName();
  if (StepPressed(kKeyEscape) || leaveClicked) {
    // The next sheet waits for this Escape to be let go, and so do the menu's
    // items (as the menus open): a Return on Scores must not bounce straight back.
    menu_.PlayClick();
    gate_.Arm();
    return CloseSheets();
  }
  const bool keep = ChoosePressed() || keepClicked;
  const size_t first = name_.find_first_not_of(' '), last = name_.find_last_not_of(' ');
  const std::string kept = first == std::string::npos ? std::string() : name_.substr(first, last - first + 1);
  if (!keep || !ScoreTable::IsName(kept)) return AppState::NameEntry;
  menu_.PlayClick();
  ScoreTable table;
  const std::string path = ScoreTable::DefaultPath();
  table.Load(path);
  ScoreEntry entry;
  entry.name = kept;
  entry.score = game.score;
  entry.level = game.level;
  entry.date = ScoreTable::Today();
  entry.bestWord = ScoreTable::BestWord(game.words);
  entry.won = game.won;
  highlightedPlace_ = table.Insert(entry);
  if (!table.Save(path))
    menu_.ShowNotice(Tr("Could not save the score table: the disk is full or read-only"));
  // The table shown is the one just made, saved or not: read back from a
  // file that could not be written, it would light someone else's row.
  scoresShown_ = table;
  scoresLoaded_ = true;
  gate_.Arm();
  return AppState::Scores;
}
