// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the summary with every word found and its meaning, the
// name for the top ten, and the score table with the statistics of all games.
#include <algorithm>
#include <cstdio>

#include "menu/endSheets.h"

#include "menu/menu.h"
#include "menu/mouse.h"
#include "util/appState.h"
#include "util/frameKeys.h"
#include "util/settings.h"
#include "util/util.h"

namespace {

const char* kSource = ".\\src\\menu";
int Trunc(float value) { return static_cast<int>(value); }

// A held key acts at once, then again after a pause and steadily after that.
constexpr uint32_t kRepeatDelayMs = 400;
constexpr uint32_t kRepeatEveryMs = 90;
// The well picture is a third of the board's area on the play screen.
constexpr int kWellShrink = 3;

struct Colour {
  float r, g, b;
};
constexpr Colour kGold{1.0f, 0.84f, 0.45f};
constexpr Colour kCream{1.0f, 0.96f, 0.86f};
constexpr Colour kSense{0.74f, 0.82f, 1.0f};
constexpr Colour kDim{0.62f, 0.66f, 0.78f};

void Tint(const Colour& c) { SetColor(c.r, c.g, c.b, 1); }

// The font sets white after every text, so each text gets its colour.
void Say(KitFont& font, const std::string& text, int x, int y, const Colour& c) {
  Tint(c);
  font.DrawText(text.c_str(), x, y, 0);
}
void SayRight(KitFont& font, const std::string& text, int right, int y, const Colour& c) {
  Say(font, text, right - font.TextWidth(text.c_str(), 0), y, c);
}
void SayCentred(KitFont& font, const std::string& text, int centre, int y, const Colour& c) {
  Tint(c);
  font.DrawTextCentered(text.c_str(), centre, centre, y, 0);
}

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

// At most maxLines lines of at most width characters, broken between words;
// what does not fit ends the last line with "...".
std::vector<std::string> Wrapped(const std::string& text, size_t width, size_t maxLines) {
  std::vector<std::string> lines(1);
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = std::min(text.find(' ', i), text.size());
    const std::string word = text.substr(i, end - i);
    i = end + 1;
    std::string& line = lines.back();
    if (line.empty() || line.size() + 1 + word.size() <= width) {
      line += (line.empty() ? "" : " ") + word;
      continue;
    }
    if (lines.size() == maxLines) {
      line = line.substr(0, std::min(line.size(), width - 3)) + "...";
      return lines;
    }
    lines.push_back(word);
  }
  for (std::string& line : lines)
    if (line.size() > width) line = line.substr(0, width - 3) + "...";
  return lines;
}

std::string Clock(uint64_t seconds) {
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%u:%02u:%02u", static_cast<unsigned>(seconds / 3600),
                  static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
  else
    std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(seconds / 60),
                  static_cast<unsigned>(seconds % 60));
  return text;
}

std::string Ordinal(int n) {
  const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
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
  if (!GetTextFont(Trunc(640 * menu_.scaleX + 0.5f))) return false;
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

bool EndSheets::DoneClicked() {
  Button& done = menu_.buttons.done;
  done.SetHighlighted(menu_.mouse && done.Contains(menu_.mouse->x, menu_.mouse->y));
  done.SetClicked(menu_.ClickedByMouse(done));
  done.Draw();
  menu_.HoverOnce(done, sheetDoneHover_);
  return done.clicked;
}

bool EndSheets::StepPressed(int key) {
  return repeat_[static_cast<size_t>(key)].Step(menu_.keys->Down(key) && IsForeground(), Milliseconds());
}

// ---------------------------------------------------------------------------
// Summary

void EndSheets::OpenSummary(GameSummary summary) {
  summary_ = std::move(summary);
  summaryFirst_ = 0;
  gate_.Arm();
  wellPicture_.reset();
  if (summary_.wellWidth >= kWellShrink && summary_.wellHeight >= kWellShrink &&
      summary_.wellPixels.size() == static_cast<size_t>(summary_.wellWidth) * summary_.wellHeight * 4) {
    int w = 0, h = 0;
    const std::vector<uint8_t> small =
        Shrunk(summary_.wellPixels, summary_.wellWidth, summary_.wellHeight, w, h);
    auto picture = std::make_unique<KGraphic>();
    if (picture->CreateFromPixels(small.data(), w, h, true)) wellPicture_ = std::move(picture);
  }
  std::vector<uint8_t>().swap(summary_.wellPixels);  // only its small picture is drawn
  // A missing or damaged file only hides the definitions_ (Load logs why).
  if (!definitionsLoaded_) definitions_.Load();
  definitionsLoaded_ = true;
  ScoreTable table;
  table.Load(ScoreTable::DefaultPath());
  place_ = summary_.game.score > 0 ? table.PlaceFor(summary_.game.score) : -1;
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
  if (place_ < 0) {
    return CloseSheets();
  }
  name_.clear();
  nameCursor_ = 0;
  fullBackgroundFrames_ = 2;
  return AppState::NameEntry;
}

// Each word takes one line, and two more for its sense while there are
// definitions_ at all.
void EndSheets::DrawSummaryWords(int top, int bottom) {
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (!text) return;
  const std::vector<GameWord>& words = summary_.game.words;
  const int line = TextLineHeight();
  const bool senses = definitions_.Count() > 0;
  const int entry = (senses ? 3 * line : line) + Trunc(5 * menu_.scaleY);
  const int left = Trunc(192 * menu_.scaleX), right = Trunc(592 * menu_.scaleX);
  const int visible = std::max(1, (bottom - top) / entry);
  const int most = std::max(0, static_cast<int>(words.size()) - visible);
  summaryLast_ = most;
  summaryFirst_ = std::min(std::max(summaryFirst_, 0), most);
  if (words.empty()) Say(*text, "No words were found in this game.", left, top, kDim);
  const size_t columns = static_cast<size_t>((right - left) / TextCellWidth()) - 2;
  for (int k = 0; k < visible && summaryFirst_ + k < static_cast<int>(words.size()); ++k) {
    const size_t index = static_cast<size_t>(summaryFirst_ + k);
    const GameWord& w = words[index];
    const int y = top + k * entry;
    const std::string head = std::to_string(index + 1) + ". " + w.word;
    const std::string points = "+" + std::to_string(w.points);
    Say(*text, head, left, y, kCream);
    SayRight(*text, points, right, y, kGold);
    if (!senses) continue;
    const WordDefinition d = definitions_.Find(w.word);
    const std::string sense = d.sense.empty() ? "no definition at hand"
                                              : (d.base.empty() ? "" : "(" + d.base + ") ") + d.sense;
    const std::vector<std::string> lines = Wrapped(sense, columns, 2);
    for (size_t n = 0; n < lines.size(); ++n)
      Say(*text, lines[n], left + 2 * TextCellWidth(), y + static_cast<int>(n + 1) * line,
          d.sense.empty() ? kDim : kSense);
  }
  // A scroll bar once the words do not all fit.
  if (most > 0) {
    const int x1 = Trunc(600 * menu_.scaleX), x2 = Trunc(604 * menu_.scaleX);
    FillRect(x1, top, x2, bottom, 0.2f, 0.26f, 0.45f, 0.7f);
    const int span = bottom - top;
    const int thumbTop = top + span * summaryFirst_ / static_cast<int>(words.size());
    const int thumbBottom = top + span * (summaryFirst_ + visible) / static_cast<int>(words.size());
    FillRect(x1, thumbTop, x2, std::max(thumbBottom, thumbTop + 4), kGold.r, kGold.g, kGold.b, 0.9f);
  }
  SetColor(1, 1, 1, 1);
}

int EndSheets::Summary() {
  if (!LoadSheetPictures()) return AppState::Error;
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  DrawSheet();
  const GameResult& game = summary_.game;
  SetColor(1, 1, 1, 1);
  if (menu_.font)
    menu_.font->DrawTextCentered(game.won ? "you won" : "game over", Trunc(300 * menu_.scaleX),
                                 Trunc(340 * menu_.scaleX), Trunc(45 * menu_.scaleY), 0);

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
        {"Score", std::to_string(game.score)},
        {"Level", std::to_string(game.level)},
        {"Time", Clock(game.seconds)},
        {"Words", std::to_string(game.words.size())},
        {"Top ten", place_ >= 0 ? Ordinal(place_ + 1) : "-"},
    };
    const int right = Trunc(170 * menu_.scaleX);
    for (int k = 0; k < 5; ++k) {
      const int y = Trunc(250 * menu_.scaleY) + k * (TextLineHeight() + Trunc(4 * menu_.scaleY));
      Say(*text, rows[k][0], wx, y, kGold);
      SayRight(*text, rows[k][1], right, y, kCream);
    }
  }
  DrawSummaryWords(Trunc(84 * menu_.scaleY), Trunc(384 * menu_.scaleY));
  if (text)
    SayCentred(*text, summaryLast_ > 0 ? "Up, Down or the wheel: scroll    Return: go on" : "Return: go on",
               Trunc(320 * menu_.scaleX), Trunc(398 * menu_.scaleY), kDim);
  const bool done = DoneClicked();

  if (!EndInputReleased()) return AppState::Summary;
  const int step = StepPressed(kKeyDown) - StepPressed(kKeyUp) - WheelSteps();
  const int page = StepPressed(kKeyPageDown) - StepPressed(kKeyPageUp);
  summaryFirst_ += step + page * 6;
  if (StepPressed(kKeyHome)) summaryFirst_ = 0;
  if (StepPressed(kKeyEnd)) summaryFirst_ = summaryLast_;
  summaryFirst_ = std::min(std::max(summaryFirst_, 0), summaryLast_);
  if (done || StepPressed(kKeyReturn) || StepPressed(kKeyEscape)) return LeaveSummary();
  return AppState::Summary;
}

// ---------------------------------------------------------------------------
// Name entry

// Letters typed replace the one under the cursor (or add one at the end);
// Up and Down pick the letter under the cursor from the alphabet, Left and
// Right move, Backspace and Delete take a letter out.
void EndSheets::TypeName() {
  constexpr int most = static_cast<int>(ScoreTable::kMaxName);
  auto put = [this](char c) {
    if (nameCursor_ < static_cast<int>(name_.size()))
      name_[static_cast<size_t>(nameCursor_)] = c;
    else if (static_cast<int>(name_.size()) < most)
      name_ += c;
  };
  for (int k = 0; k < 26; ++k) {
    if (!StepPressed(kKeyA + k)) continue;
    put(static_cast<char>('a' + k));
    nameCursor_ = std::min(nameCursor_ + 1, most - 1);
  }
  const int turn = StepPressed(kKeyUp) - StepPressed(kKeyDown);
  if (turn != 0) {
    const bool empty = nameCursor_ >= static_cast<int>(name_.size());
    const char now = empty ? (turn > 0 ? 'z' : 'a') : name_[static_cast<size_t>(nameCursor_)];
    put(static_cast<char>('a' + ((now - 'a') + turn + 26) % 26));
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

int EndSheets::NameEntry() {
  if (!LoadSheetPictures()) return AppState::Error;
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (fullBackgroundFrames_ > 0) {
    --fullBackgroundFrames_;
    menu_.DrawFullBackground();
  }
  menu_.DrawBackground();
  menu_.UpdateWebLink();
  const GameResult& game = summary_.game;
  char title[64];
  std::snprintf(title, sizeof title, "%s place with %u", Ordinal(place_ + 1).c_str(),
                static_cast<unsigned>(game.score));
  SetColor(1, 1, 1, 1);
  if (menu_.scorePanelPicture)
    menu_.scorePanelPicture->DrawBlended(0, 0, static_cast<float>(menu_.scorePanelPicture->Width()),
                                         static_cast<float>(menu_.scorePanelPicture->Height()),
                                         static_cast<float>(Trunc(91 * menu_.scaleX)),
                                         static_cast<float>(Trunc(195 * menu_.scaleY)));
  if (menu_.font)
    menu_.font->DrawTextCentered(title, Trunc(300 * menu_.scaleX), Trunc(340 * menu_.scaleX),
                                 Trunc(206 * menu_.scaleY), 0);
  const int centre = Trunc(320 * menu_.scaleX);
  if (text)
    SayCentred(*text, "A new score for the top ten: your name?", centre, Trunc(244 * menu_.scaleY), kCream);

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
    if (k < static_cast<int>(name_.size()) && menu_.font) {
      const char letter[2] = {name_[static_cast<size_t>(k)], 0};
      SetColor(1, 1, 1, 1);
      menu_.font->DrawTextCentered(letter, x, x + box, (y1 + y2 - AlphaLineHeight()) / 2, 0);
    }
  }
  if (text) {
    SayCentred(*text, "Type it, or pick letters with Up and Down", centre, Trunc(314 * menu_.scaleY), kDim);
    SayCentred(*text, "and move with Left and Right.", centre, Trunc(314 * menu_.scaleY) + TextLineHeight(),
               kDim);
    SayCentred(*text, "Return: keep it    Escape: leave it out", centre, Trunc(354 * menu_.scaleY), kGold);
  }
  SetColor(1, 1, 1, 1);
  const bool done = DoneClicked();

  if (!EndInputReleased()) return AppState::NameEntry;
  TypeName();
  if (StepPressed(kKeyEscape)) {
    // The next sheet waits for this Escape to be let go, and so do the menu's
    // items (as the menus open): a Return on Scores must not bounce straight back.
    menu_.PlayClick();
    gate_.Arm();
    return CloseSheets();
  }
  const bool keep = StepPressed(kKeyReturn) || done;
  if (!keep || !ScoreTable::IsName(name_)) return AppState::NameEntry;
  menu_.PlayClick();
  ScoreTable table;
  const std::string path = ScoreTable::DefaultPath();
  table.Load(path);
  ScoreEntry entry;
  entry.name = name_;
  entry.score = game.score;
  entry.level = game.level;
  entry.date = ScoreTable::Today();
  entry.bestWord = ScoreTable::BestWord(game.words);
  highlightedPlace_ = table.Insert(entry);
  if (!table.Save(path)) menu_.ShowNotice("could not save the score table: the disk is full or read-only");
  // The table shown is the one just made, saved or not: read back from a
  // file that could not be written, it would light someone else's row.
  scoresShown_ = table;
  scoresLoaded_ = true;
  gate_.Arm();
  return AppState::Scores;
}

// ---------------------------------------------------------------------------
// Score table and statistics

int EndSheets::Scores() {
  if (!LoadSheetPictures()) return AppState::Error;
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  DrawSheet();
  SetColor(1, 1, 1, 1);
  if (menu_.font)
    menu_.font->DrawTextCentered("top ten", Trunc(300 * menu_.scaleX), Trunc(340 * menu_.scaleX),
                                 Trunc(45 * menu_.scaleY), 0);
  if (!scoresLoaded_) scoresShown_.Load(ScoreTable::DefaultPath());
  scoresLoaded_ = true;
  const ScoreTable& table = scoresShown_;
  const int line = TextLineHeight() + Trunc(3 * menu_.scaleY);
  auto x = [this](int layout) { return Trunc(layout * menu_.scaleX); };
  if (text) {
    int y = Trunc(82 * menu_.scaleY);
    Say(*text, "Name", x(64), y, kGold);
    SayRight(*text, "Score", x(262), y, kGold);
    Say(*text, "Level", x(276), y, kGold);
    Say(*text, "Date", x(330), y, kGold);
    Say(*text, "Best word", x(422), y, kGold);
    const std::vector<ScoreEntry>& entries = table.Entries();
    if (entries.empty() && !table.SetAside().empty()) {
      Say(*text, "The old table was damaged and set aside as", x(64), y + line, kDim);
      Say(*text, table.SetAside().substr(table.SetAside().find_last_of('/') + 1) + ".", x(64), y + 2 * line,
          kDim);
    } else if (entries.empty()) {
      Say(*text, "No scores yet: end a game to enter the table.", x(64), y + line, kDim);
    }
    for (size_t k = 0; k < entries.size(); ++k) {
      const ScoreEntry& e = entries[k];
      y = Trunc(82 * menu_.scaleY) + static_cast<int>(k + 1) * line;
      if (static_cast<int>(k) == highlightedPlace_)
        FillRect(x(34), y - Trunc(2 * menu_.scaleY), x(604), y + TextLineHeight(), 1.0f, 0.7f, 0.25f, 0.35f);
      SayRight(*text, std::to_string(k + 1) + ".", x(56), y, kGold);
      Say(*text, e.name, x(64), y, kCream);
      SayRight(*text, std::to_string(e.score), x(262), y, kCream);
      SayRight(*text, std::to_string(e.level), x(304), y, kCream);
      Say(*text, e.date, x(330), y, kCream);
      Say(*text, e.bestWord.empty() ? "-" : e.bestWord, x(422), y, kCream);
    }

    // The statistics of every game below the table, in two columns.
    const ScoreStatistics& s = table.Statistics();
    y = Trunc(272 * menu_.scaleY);
    Say(*text, "All games", x(40), y, kGold);
    std::string lengths;
    for (size_t n = 0; n < s.byLength.size(); ++n)
      lengths += (n ? "  " : "") + std::to_string(n + 3) + ":" + std::to_string(s.byLength[n]);
    const std::string rows[7][2] = {
        {"Games played", std::to_string(s.played)},
        {"Games won", std::to_string(s.won)},
        {"Best score", std::to_string(s.bestScore)},
        {"Time played", Clock(s.seconds)},
        {"Longest word", s.longestWord.empty() ? "-" : s.longestWord},
        {"Most valuable",
         s.valuableWord.empty() ? "-" : s.valuableWord + " (" + std::to_string(s.valuablePoints) + ")"},
        {"Words by length", lengths},
    };
    for (int k = 0; k < 7; ++k) {
      const bool second = k >= 4 && k < 6;
      const int column = second ? x(330) : x(40);
      const int row = k == 6 ? 4 : second ? k - 4 : k;
      const int ry = y + (row + 1) * line;
      Say(*text, rows[k][0], column, ry, kGold);
      Say(*text, rows[k][1], column + x(k == 6 ? 124 : 110), ry, kCream);
    }
    // A save that failed is told here too, where the player looks for the entry.
    if (!menu_.Notice().empty()) SayCentred(*text, menu_.Notice(), x(320), Trunc(376 * menu_.scaleY), kGold);
    SayCentred(*text, "Return or Escape: main menu", x(320), Trunc(398 * menu_.scaleY), kDim);
  }
  SetColor(1, 1, 1, 1);
  const bool done = DoneClicked();
  if (!EndInputReleased()) return AppState::Scores;
  if (done || StepPressed(kKeyReturn) || StepPressed(kKeyEscape)) {
    menu_.PlayClick();
    highlightedPlace_ = -1;
    scoresLoaded_ = false;
    gate_.Arm();
    return CloseSheets();
  }
  return AppState::Scores;
}
