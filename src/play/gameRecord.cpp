// SPDX-License-Identifier: GPL-3.0-or-later
// Every game is recorded as its seed and the actions of each board step; a
// recording plays again the same (watching), and a daily game's result is
// kept and offered to share.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "formats/daily.h"
#include "formats/replayCode.h"
#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "play/game.h"
#include "util/appState.h"
#include "util/utcDate.h"
#include "util/util.h"

#ifndef GLYPHOR_VERSION
#define GLYPHOR_VERSION "unknown"
#endif

namespace {

// The well as a recording keeps it: row by row from the top, '.' for empty.
std::string WellLetters(const Grid& grid) {
  std::string well;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = grid.CellAt(row, column);
      well += cell.empty ? '.' : static_cast<char>(cell.cube.FrontLetter() - 'a' + 'A');
    }
  }
  return well;
}

// The first key bound to an action, as the watch line names it.
std::string KeyOf(const Controls& controls, int action) {
  const Binding& b = controls.Get(action);
  const int key = b.keys[0] != kNoInput ? b.keys[0] : b.keys[1];
  return key != kNoInput ? KeyName(key) : b.pad != kNoInput ? PadInputName(b.pad) : "?";
}

std::string LongestWord(const std::vector<GameWord>& words) {
  std::string longest;
  for (const GameWord& w : words) {
    if (w.word.size() > longest.size()) longest = w.word;
  }
  return longest;
}

}  // namespace

int Game::NewGame(Kind kind) {
  kind_ = kind;
  recording_ = true;
  // The date is read once, so a game begun at midnight gets one day's cubes and name.
  const UtcDate today = TodayUtc();
  const uint32_t date = kind == Kind::Daily ? DateNumber(today) : 0;
  const uint32_t seed = kind == Kind::Daily ? DailySeed(today) : Milliseconds();
  record_ = Replay{};
  record_.gameVersion = GLYPHOR_VERSION;
  record_.seed = seed;
  record_.dailyDate = date;
  record_.responsive = Bound().responsive ? 1 : 0;
  record_.stepMs = kStepMs;
  record_.language = grid->Language();
  return BeginGame(seed);
}

int Game::StartWatch(Replay replay) {
  // Its words are another language's: the board here could not deal its letters.
  if (replay.language != grid->Language()) {
    const LanguageInfo* language = FindLanguage(replay.language);
    const std::string name = language ? language->name : replay.language;
    menu->ShowNotice(
        Fill(Tr("This recording was played in %s; choose %s in Options to watch it"), {name, name}));
    return AppState::Scores;
  }
  kind_ = Kind::Watch;
  record_ = std::move(replay);
  watch_ = {};
  if (record_.stepMs != kStepMs || record_.gameVersion != GLYPHOR_VERSION) {
    menu->ShowNotice(Tr("This recording was made by another version of Glyphor; it may play differently"));
  }
  return BeginGame(record_.seed);
}

bool Game::Responsive() const { return Watching() || quiet_ ? record_.responsive != 0 : Bound().responsive; }

// A watch plays the recorded actions step by step, as fast as its speed asks.
int Game::RunWatchSteps(float dt) {
  steps_.pendingMs = std::min(steps_.pendingMs + static_cast<double>(dt) * 1000.0 * watch_.speed,
                              kMaxFrameMs * watch_.speed);
  while (steps_.pendingMs >= kStepMs) {
    steps_.pendingMs -= kStepMs;
    if (watch_.run >= record_.runs.size()) {
      watch_.ended = true;
      return AppState::Scores;
    }
    const ReplayRun& run = record_.runs[watch_.run];
    const uint16_t held = run.held;
    if (++watch_.used >= run.steps) {
      ++watch_.run;
      watch_.used = 0;
    }
    const int next = Step(held);
    if (next != AppState::Playing) {
      steps_.pendingMs = 0.0;
      return next;
    }
  }
  return AppState::Playing;
}

// Left and Right (or Down and Up) change the speed of a watch: 1, 2 or 4
// times; a click on the speed goes round them.
void Game::ReadWatchSpeed(WatchClick clicked) {
  const Controls& c = Bound();
  const bool faster = c.Held(Action::MoveRight) || c.Held(Action::TurnUp);
  const bool slower = c.Held(Action::MoveLeft) || c.Held(Action::TurnDown);
  int speed = watch_.speed;
  if (watch_.faster.Pressed(faster)) speed = std::min(4, speed * 2);
  if (watch_.slower.Pressed(slower)) speed = std::max(1, speed / 2);
  watch_.speed = speed;
  if (clicked == WatchClick::Speed) watch_.speed = watch_.speed == 4 ? 1 : watch_.speed * 2;
}

// The watch line under the well: its parts, each a place to click.
std::vector<Game::WatchPart> Game::WatchParts() const {
  const Controls& c = Bound();
  const std::string speedKeys = KeyOf(c, Action::MoveLeft) + "/" + KeyOf(c, Action::MoveRight);
  std::vector<WatchPart> parts = {
      {Fill(Tr("Speed %sx (%s)"), {std::to_string(watch_.speed), speedKeys}), WatchClick::Speed},
      {Fill(Tr("Pause (%s)"), {KeyOf(c, Action::Pause)}), WatchClick::Pause},
      {Fill(Tr("Leave (%s)"), {KeyOf(c, Action::Back)}), WatchClick::Leave},
  };
  KitFont* font = GetTextFont(static_cast<int>(screen.width));
  if (!font) return parts;
  const int gap = font->TextWidth("    ", 0);
  int total = -gap;
  for (WatchPart& p : parts) {
    p.width = font->TextWidth(p.text.c_str(), 0);
    total += p.width + gap;
  }
  int x = static_cast<int>(screen.width) / 2 - total / 2;
  for (WatchPart& p : parts) {
    p.x = x;
    x += p.width + gap;
  }
  return parts;
}

float Game::WatchLineTop() const { return std::floor(464 * screen.scaleY); }

// Under the well, every frame: the speed of the watch and how to pause and
// leave it, by key or by a click on the words.
void Game::DrawWatchLine() {
  KitFont* font = GetTextFont(static_cast<int>(screen.width));
  if (!font || !media.levelPicture || media.levelPicture->Width() <= 0) return;
  const float x1 = std::floor(135 * screen.scaleX), x2 = std::ceil(505 * screen.scaleX);
  const float y1 = WatchLineTop(), y2 = static_cast<float>(screen.height);
  media.levelPicture->DrawOpaque(x1, y1, x2, y2, x1, y1);
  SetColor(0.91f, 0.89f, 0.81f, 1);
  const int y = static_cast<int>((y1 + y2) / 2) - TextLineHeight() / 2;
  for (const WatchPart& p : WatchParts()) font->DrawTextCentered(p.text.c_str(), p.x, p.x + p.width, y, 0);
  SetColor(1, 1, 1, 1);
}

// The part of the watch line a click of this frame landed on.
Game::WatchClick Game::WatchLineClick() const {
  const Mouse* mouse = Mouse::Instance();
  if (!mouse || !mouse->leftClicked || mouse->y < WatchLineTop()) return WatchClick::None;
  for (const WatchPart& p : WatchParts()) {
    if (mouse->x >= p.x && mouse->x < p.x + p.width) return p.click;
  }
  return WatchClick::None;
}

// What a finished or left game leaves: its recording as the last game, and
// a finished one kept under its own name for the score table to find.
void Game::SaveRecord(int ending) {
  if (Watching() || !recording_ || !grid) return;
  record_.ending = static_cast<uint8_t>(ending);
  record_.level = level;
  record_.score = grid->score;
  record_.words.clear();
  for (const GameWord& w : grid->gameWords) record_.words.push_back({w.word, w.points});
  record_.well = WellLetters(*grid);
  const std::string folder = ReplaysFolderPath();
  WriteReplayFile(folder + "/last.rpl", record_);
  if (ending != 0) WriteReplayFile(folder + "/game-" + std::to_string(UnixSeconds()) + ".rpl", record_);
}

// A watch that reached its end says whether it came out as the game did.
void Game::CheckWatchEnding() {
  if (!Watching() || !grid) return;
  bool same = grid->score == record_.score && grid->gameWords.size() == record_.words.size();
  for (size_t i = 0; same && i < record_.words.size(); ++i)
    same = grid->gameWords[i].word == record_.words[i].word;
  if (same && !record_.well.empty()) same = WellLetters(*grid) == record_.well;
  if (!same) menu->ShowNotice(Tr("This recording did not end as its game did"));
}

// The first finished daily game of a date is its scored one; the line to
// share and the recording's code go on the clipboard.
void Game::RecordDailyResult() {
  if (kind_ != Kind::Daily || !grid) return;
  UtcDate date;
  if (!DateOfNumber(record_.dailyDate, date)) return;
  DailyResults results;
  const std::string path = DailyResults::DefaultPath();
  results.Load(path);
  const std::string longest = LongestWord(grid->gameWords);
  results.Record(date, grid->score, static_cast<uint32_t>(grid->gameWords.size()), longest);
  if (!results.Save(path))
    menu->ShowNotice(Tr("Could not save the daily result: the disk is full or read-only"));
  const std::string share =
      DailyShareLine(date, grid->score, static_cast<uint32_t>(grid->gameWords.size()), longest) + "\n" +
      EncodeReplayCode(EncodeReplay(record_));
  if (SetClipboardText(share))
    menu->ShowNotice(Tr("Your daily result and its replay code are on the clipboard"));
}

// A resumed game goes on with its recording when the recording, played again
// at once, reaches exactly the saved game: the game then goes on from there,
// so it stays one recording from its first cube. Otherwise it goes on from
// the save alone, unrecorded. True when the board holds the played-again game.
bool Game::ContinueRecording(const std::vector<uint8_t>& saveBytes) {
  kind_ = Kind::Normal;
  recording_ = false;
  Replay recorded;
  std::string why;
  const std::string path = ReplaysFolderPath() + "/last.rpl";
  if (!ReadReplayFile(path, recorded, &why)) return false;
  if (recorded.ending != 0 || recorded.gameVersion != GLYPHOR_VERSION || recorded.stepMs != kStepMs ||
      (recorded.responsive != 0) != Bound().responsive || recorded.language != grid->Language())
    return false;
  Grid saved(nullptr);
  saved.UseLanguageOf(*grid);
  int32_t savedLevel = 0;
  bool savedRotateMode = true;
  if (!ReadSaveData(saveBytes.data(), saveBytes.size(), savedLevel, savedRotateMode, saved)) return false;
  record_ = std::move(recorded);
  FastForward(record_);
  const bool same = static_cast<int32_t>(level) == savedLevel && rotateMode == savedRotateMode &&
                    grid->score == saved.score && WellLetters(*grid) == WellLetters(saved);
  if (!same) {
    ErrorReporter::Report("the recording of the saved game does not reach it; the game goes on unrecorded",
                          ".\\src\\game", __LINE__);
    record_ = Replay{};
    return false;
  }
  kind_ = record_.dailyDate != 0 ? Kind::Daily : Kind::Normal;
  recording_ = true;
  // The seconds played and the list of found words shown, as the save has them.
  grid->reserved = saved.reserved;
  grid->foundWords = saved.foundWords;
  return true;
}

// Plays a recording's steps at once, unseen and unheard, as the game played
// them: its level starts where each level intro came.
void Game::FastForward(const Replay& recorded) {
  quiet_ = grid->quiet = true;
  ResetGameBoard(recorded.seed);
  StartLevelBoard(level + 1);
  grid->RestartFallTimer();
  for (const ReplayRun& run : recorded.runs) {
    for (uint32_t i = 0; i < run.steps; ++i) {
      const int next = Step(run.held);
      if (next == AppState::LevelIntro) {
        StartLevelBoard(level + 1);
        grid->RestartFallTimer();
      } else if (next != AppState::Playing) {
        break;
      }
    }
  }
  quiet_ = grid->quiet = false;
}
