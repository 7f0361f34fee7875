// SPDX-License-Identifier: GPL-3.0-or-later
// The Scores place: the top ten with the statistics of all games, and the
// daily results, as two pages named on the title plate. A top-ten row whose
// game was recorded can be watched, so can the last game, and so can a
// replay code pasted with Ctrl+V.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "formats/replayCode.h"
#include "formats/replayFiles.h"
#include "formats/translate.h"
#include "menu/endSheets.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "menu/sheetText.h"
#include "util/appState.h"
#include "util/frameKeys.h"
#include "util/language.h"
#include "util/utcDate.h"
#include "util/util.h"

namespace {

using namespace sheettext;
using namespace textcolour;

const char* kSource = ".\\src\\menu";

// Layout rows of the Scores place: the head of the tables, the buttons under
// the statistics and the hint line at the foot of the sheet, which ends above
// the web link.
constexpr int kHeadY = 76;
constexpr int kButtonsY = 332;
constexpr int kHintY = 356;
// The title plate, where the pages are named (layout units).
constexpr int kPlateTop = 38, kPlateBottom = 64;
constexpr int kTopTenNameX = 266, kDailyNameX = 374;
// What the keys can light on the top ten: the rows are 0..9, then these.
constexpr int kWatchLastChoice = 10;
constexpr int kReopenChoice = 11;
constexpr size_t kDailyDays = 30;
constexpr size_t kDailyRowsAColumn = 15;
constexpr uint32_t kSheetNoticeMs = 8000;

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// ---------------------------------------------------------------------------
// What the place reads as it opens

void EndSheets::LoadScoresPlace() {
  if (!scoresLoaded_) scoresShown_.Load(ScoreTable::DefaultPath());
  scoresLoaded_ = true;
  if (recordingsLoaded_) return;
  recordingsLoaded_ = true;
  const std::string folder = ReplaysFolderPath();
  const std::vector<RecordedGame> games = ReadRecordedGames(folder);
  rowRecordings_.clear();
  for (const ScoreEntry& e : scoresShown_.Entries()) {
    const int found = FindRecording(games, e.score, static_cast<uint32_t>(e.level), e.won);
    rowRecordings_.push_back(found < 0 ? std::string() : games[static_cast<size_t>(found)].path);
  }
  // No last game yet is no fault: only a file that is there and does not
  // read is logged.
  lastReplay_ = Replay();
  const std::string last = LastReplayPath(folder);
  hasLastReplay_ = FileExists(last) && ReadReplayFile(last, lastReplay_, nullptr);
  daily_ = DailyResults();
  daily_.Load(DailyResults::DefaultPath());
}

void EndSheets::ForgetScoresPlace() {
  highlightedPlace_ = -1;
  scoresLoaded_ = recordingsLoaded_ = false;
  rowRecordings_.clear();
  lastReplay_ = Replay();
  hasLastReplay_ = false;
  daily_ = DailyResults();
  page_ = Page::TopTen;
  choice_ = -1;
  sheetNotice_.clear();
}

// ---------------------------------------------------------------------------
// Drawing

// The pages' names on the title plate: the page shown in gold, the other dim
// until the pointer is over it. Returns the page clicked, or the one shown.
EndSheets::Page EndSheets::PageNames() {
  KitFont* heading = GetHeadingFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (!heading) return page_;
  const Mouse* mouse = menu_.mouse;
  const int top = Trunc(kPlateY * menu_.scaleY) - HeadingLineHeight() / 2;
  const int y1 = Trunc(kPlateTop * menu_.scaleY), y2 = Trunc(kPlateBottom * menu_.scaleY);
  const struct {
    Page page;
    const char* name;
    int centre;
  } names[] = {{Page::TopTen, Tr("Top ten"), kTopTenNameX}, {Page::Daily, Tr("Daily"), kDailyNameX}};
  Page clicked = page_;
  for (const auto& n : names) {
    // A longer name than the English one moves away from the diamond
    // between the names rather than across it.
    const int width = heading->TextWidth(n.name, 0);
    int centre = Trunc(n.centre * menu_.scaleX);
    if (n.page == Page::TopTen) centre = std::min(centre, Trunc(310 * menu_.scaleX) - width / 2);
    if (n.page == Page::Daily) centre = std::max(centre, Trunc(330 * menu_.scaleX) + width / 2);
    const int half = width / 2 + Trunc(10 * menu_.scaleX);
    const bool over = mouse && mouse->x >= centre - half && mouse->x < centre + half && mouse->y >= y1 &&
                      mouse->y < y2;
    const bool shown = n.page == page_;
    SayCentred(*heading, n.name, centre, top, shown ? kGold : over ? kCream : kDim);
    if (over && !shown && mouse->leftClicked) clicked = n.page;
  }
  // A small gold diamond between the names, like those on the plate's wings.
  const int cx = Trunc(320 * menu_.scaleX), cy = Trunc(kPlateY * menu_.scaleY);
  const int r = std::max(2, Trunc(3 * menu_.scaleX));
  for (int d = -r; d <= r; ++d) {
    const int half = r - std::abs(d);
    DrawLine(cx - half, cy + d, cx + half + 1, cy + d, kGold.r, kGold.g, kGold.b, 0.9f);
  }
  SetColor(1, 1, 1, 1);
  return clicked;
}

void EndSheets::ShowSheetNotice(const std::string& text) {
  sheetNotice_ = text;
  sheetNoticeAt_ = Milliseconds();
}

// Why something failed, wrapped into the place given, in place of what is
// there: the sheet's own notice while it lasts, else the menu's (a save that
// failed), whose seconds count only on the main menu. False when there is none.
bool EndSheets::DrawSheetNotice(int left, int top, int right) {
  if (!sheetNotice_.empty() && Milliseconds() - sheetNoticeAt_ >= kSheetNoticeMs) sheetNotice_.clear();
  const std::string& notice = sheetNotice_.empty() ? menu_.Notice() : sheetNotice_;
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (notice.empty() || !text) return false;
  const size_t colon = notice.find(": ");
  int y = top;
  for (const std::string& line : WrapToWidth(*text, notice.substr(0, colon), right - left)) {
    Say(*text, line, left, y, kGold);
    y += TextLineHeight();
  }
  if (colon != std::string::npos) {
    for (const std::string& line : WrapToWidth(*text, notice.substr(colon + 2), right - left)) {
      Say(*text, line, left, y, kCream);
      y += TextLineHeight();
    }
  }
  SetColor(1, 1, 1, 1);
  return true;
}

// The words found in all games by their length, 3 to 9 letters, as bars.
void EndSheets::DrawLengthChart(const ScoreStatistics& s, int left, int top, int right, int bottom) {
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (!text) return;
  const int line = TextLineHeight();
  Say(*text, Tr("Words by length"), left, top, kGold);
  uint32_t most = 1;
  for (uint32_t n : s.byLength) most = std::max(most, n);
  const int columns = static_cast<int>(s.byLength.size());
  const int step = (right - left) / columns;
  const int barTop = top + 2 * line, barBottom = bottom - line;
  for (int k = 0; k < columns; ++k) {
    const uint32_t n = s.byLength[static_cast<size_t>(k)];
    const int centre = left + k * step + step / 2;
    const int h = static_cast<int>(static_cast<uint64_t>(barBottom - barTop) * n / most);
    const int half = std::max(2, step / 3);
    if (n > 0)
      FillRect(centre - half, barBottom - std::max(h, 1), centre + half, barBottom, kGold.r, kGold.g, kGold.b,
               0.8f);
    SayCentred(*text, std::to_string(n), centre, barBottom - std::max(h, 1) - line, kCream);
    SayCentred(*text, std::to_string(k + 3), centre, barBottom + 1, kDim);
  }
  DrawLine(left, barBottom, right, barBottom, kDim.r, kDim.g, kDim.b, 0.8f);
  SetColor(1, 1, 1, 1);
}

// The table, a Watch button on each row whose game was recorded, the
// statistics of every game, and the last game's buttons. Returns the choice
// clicked, or -1.
int EndSheets::TopTenPage() {
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (!text) return -1;
  const ScoreTable& table = scoresShown_;
  const int line = TextLineHeight() + Trunc(1 * menu_.scaleY);
  auto x = [this](int layout) { return Trunc(layout * menu_.scaleX); };
  auto yAt = [this](int layout) { return Trunc(layout * menu_.scaleY); };
  int clicked = -1;
  int y = yAt(kHeadY);
  Say(*text, Tr("Name"), x(64), y, kGold);
  SayRight(*text, Tr("Score"), x(262), y, kGold);
  SayRight(*text, Tr("Level"), x(318), y, kGold);
  Say(*text, Tr("Date"), x(340), y, kGold);
  Say(*text, Tr("Best word"), x(440), y, kGold);
  const std::vector<ScoreEntry>& entries = table.Entries();
  if (entries.empty() && !table.SetAside().empty()) {
    Say(*text, Tr("The old table was damaged and set aside as"), x(64), y + line, kDim);
    Say(*text, FileName(table.SetAside()) + ".", x(64), y + 2 * line, kDim);
  } else if (entries.empty()) {
    Say(*text, Tr("No scores yet: end a game to enter the table."), x(64), y + line, kDim);
  }
  for (size_t k = 0; k < entries.size(); ++k) {
    const ScoreEntry& e = entries[k];
    y = yAt(kHeadY) + static_cast<int>(k + 1) * line;
    if (static_cast<int>(k) == highlightedPlace_)
      FillRect(x(34), y - Trunc(1 * menu_.scaleY), x(604), y + TextLineHeight(), 1.0f, 0.7f, 0.25f, 0.35f);
    SayRight(*text, std::to_string(k + 1) + ".", x(56), y, kGold);
    Say(*text, e.name, x(64), y, kCream);
    SayRight(*text, std::to_string(e.score), x(262), y, kCream);
    // A won game is marked where its level would say 6.
    SayRight(*text, e.won ? "won" : std::to_string(e.level), x(318), y, e.won ? kGold : kCream);
    Say(*text, e.date, x(340), y, kCream);
    Say(*text, e.bestWord.empty() ? "-" : ShownWord(e.bestWord), x(440), y, kCream);
    const bool recorded = k < rowRecordings_.size() && !rowRecordings_[k].empty();
    const int row = static_cast<int>(k);
    if (recorded && TextButton(Tr("Watch"), x(568), y, choice_ == row, true)) clicked = row;
  }

  // The statistics of every game below the table: figures at the left, the
  // words by length as bars at the right, or in their place a notice.
  const ScoreStatistics& s = table.Statistics();
  y = yAt(kHeadY) + 11 * line + Trunc(6 * menu_.scaleY);
  Say(*text, Tr("All games"), x(40), y, kGold);
  const std::string rows[6][2] = {
      {Tr("Games played"), std::to_string(s.played)},
      {Tr("Games won"), std::to_string(s.won)},
      {Tr("Best score"), std::to_string(s.bestScore)},
      {Tr("Time played"), Clock(s.seconds)},
      {Tr("Longest word"), s.longestWord.empty() ? "-" : ShownWord(s.longestWord)},
      {Tr("Best word"), s.valuableWord.empty()
                            ? "-"
                            : ShownWord(s.valuableWord) + " (" + std::to_string(s.valuablePoints) + ")"},
  };
  const int bottom = yAt(kButtonsY) - Trunc(8 * menu_.scaleY);
  const int rowsTop = y + line;
  const int rowStep = (bottom - rowsTop) / 6;
  // The figures stand clear of the longest name, which some languages make
  // longer than the English column allows.
  int figuresX = x(150);
  for (const auto& row : rows)
    figuresX = std::max(figuresX, x(40) + text->TextWidth(row[0].c_str(), 0) + x(8));
  for (int k = 0; k < 6; ++k) {
    Say(*text, rows[k][0], x(40), rowsTop + k * rowStep, kDim);
    Say(*text, rows[k][1], figuresX, rowsTop + k * rowStep, kCream);
  }
  if (!DrawSheetNotice(x(330), y, x(592))) DrawLengthChart(s, x(330), y, x(592), bottom);

  // The last game can be watched, and its words seen again.
  const bool both = hasLastReplay_ && hasSummary_;
  if (hasLastReplay_ &&
      TextButton(Tr("Watch the last game"), x(both ? 220 : 320), yAt(kButtonsY), choice_ == kWatchLastChoice))
    clicked = kWatchLastChoice;
  if (hasSummary_ &&
      TextButton(Tr("The last game's words"), x(both ? 420 : 320), yAt(kButtonsY), choice_ == kReopenChoice))
    clicked = kReopenChoice;
  SetColor(1, 1, 1, 1);
  return clicked;
}

// The streak, today's game, and the scored game of each of the last days
// played, newest first, in two columns.
void EndSheets::DailyPage() {
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (!text) return;
  const int line = TextLineHeight() + Trunc(1 * menu_.scaleY);
  auto x = [this](int layout) { return Trunc(layout * menu_.scaleX); };
  auto yAt = [this](int layout) { return Trunc(layout * menu_.scaleY); };
  const UtcDate today = TodayUtc();
  const std::vector<DailyResult> results = daily_.LastResults(kDailyDays);
  const int streak = daily_.Streak(today);
  int y = yAt(kHeadY);
  Say(*text, Tr("Days in a row"), x(40), y, kGold);
  Say(*text, std::to_string(streak), x(150), y, kCream);
  const bool playedToday = !results.empty() && results.front().date == today;
  Say(*text, Tr("Today"), x(330), y, kGold);
  Say(*text, playedToday ? std::to_string(results.front().score) + " points" : "not played yet", x(400), y,
      playedToday ? kCream : kDim);

  const int head = y + line + Trunc(8 * menu_.scaleY);
  // A notice takes the second column's place while it lasts.
  const bool notice = DrawSheetNotice(x(330), head, x(592));
  // The second column is headed once it has rows.
  const int columns = notice || results.size() <= kDailyRowsAColumn ? 1 : 2;
  for (int column = 0; column < columns; ++column) {
    const int left = x(column == 0 ? 40 : 330);
    Say(*text, Tr("Date"), left, head, kGold);
    SayRight(*text, Tr("Score"), left + x(140), head, kGold);
    SayRight(*text, Tr("Words"), left + x(190), head, kGold);
    Say(*text, Tr("Longest"), left + x(204), head, kGold);
  }
  if (results.empty() && !daily_.SetAside().empty()) {
    Say(*text, Tr("The old results were damaged and set aside as"), x(40), head + line, kDim);
    Say(*text, FileName(daily_.SetAside()) + ".", x(40), head + 2 * line, kDim);
  } else if (results.empty()) {
    Say(*text, Tr("No daily games yet: choose Daily on the main menu."), x(40), head + line, kDim);
  }
  for (size_t k = 0; k < results.size(); ++k) {
    const size_t column = k / kDailyRowsAColumn;
    if (column > 0 && notice) break;
    const DailyResult& r = results[k];
    const int left = x(column == 0 ? 40 : 330);
    const int rowY = head + static_cast<int>(k % kDailyRowsAColumn + 1) * line;
    Say(*text, FormatDate(r.date), left, rowY, kCream);
    SayRight(*text, std::to_string(r.score), left + x(140), rowY, kCream);
    SayRight(*text, std::to_string(r.words), left + x(190), rowY, kCream);
    Say(*text, r.longest.empty() ? "-" : ShownWord(r.longest), left + x(204), rowY, kCream);
  }
  SetColor(1, 1, 1, 1);
}

// The keys of both pages along the foot of the sheet.
void EndSheets::ScoresHints(bool onChoice) {
  KitFont* text = GetTextFont(Trunc(640 * menu_.scaleX + 0.5f));
  if (!text) return;
  const int y = Trunc(kHintY * menu_.scaleY);
  Say(*text, Tr("Ctrl+V: watch a pasted replay code"), Trunc(40 * menu_.scaleX), y, kDim);
  const char* keys = !onChoice                  ? Tr("Left, Right: pages    Escape: main menu")
                     : choice_ == kReopenChoice ? Tr("Return: see them    Escape: main menu")
                                                : Tr("Return: watch it    Escape: main menu");
  SayRight(*text, keys, Trunc(600 * menu_.scaleX), y, kDim);
  SetColor(1, 1, 1, 1);
}

// ---------------------------------------------------------------------------
// Choosing

// What Up and Down step through on the top ten, top to bottom.
std::vector<int> EndSheets::Choices() const {
  std::vector<int> choices;
  for (size_t k = 0; k < rowRecordings_.size(); ++k)
    if (!rowRecordings_[k].empty()) choices.push_back(static_cast<int>(k));
  if (hasLastReplay_) choices.push_back(kWatchLastChoice);
  if (hasSummary_) choices.push_back(kReopenChoice);
  return choices;
}

// From nothing lit, Down lights the first choice and Up the last; Up from the
// first lights nothing again, so that Return goes back to the main menu.
void EndSheets::StepChoice(int step) {
  const std::vector<int> choices = Choices();
  if (choices.empty()) return;
  const auto at = std::find(choices.begin(), choices.end(), choice_);
  int index = static_cast<int>(at - choices.begin());
  if (at == choices.end())
    index = step > 0 ? 0 : static_cast<int>(choices.size()) - 1;
  else
    index = std::min(index + step, static_cast<int>(choices.size()) - 1);
  const int chosen = index < 0 ? -1 : choices[static_cast<size_t>(index)];
  if (chosen != choice_) menu_.PlayHover();
  choice_ = chosen;
}

// Left and Right (the pad's too) turn to the page on that side, as do the
// pad's shoulders; Tab turns to the other. Returns the page wanted.
EndSheets::Page EndSheets::PageKeys() {
  const bool pad = menu_.keys->pad != nullptr && IsForeground();
  const bool tab = tab_.Pressed(menu_.keys->Down(kKeyTab) && IsForeground());
  const bool leftShoulder = leftShoulder_.Pressed(pad && PadInputDown(0, kPadLeftShoulder));
  const bool rightShoulder = rightShoulder_.Pressed(pad && PadInputDown(0, kPadRightShoulder));
  Page wanted = page_;
  if (StepPressed(kKeyLeft) || leftShoulder) wanted = Page::TopTen;
  if (StepPressed(kKeyRight) || rightShoulder) wanted = Page::Daily;
  if (tab) wanted = page_ == Page::TopTen ? Page::Daily : Page::TopTen;
  return wanted;
}

int EndSheets::ScoresChoice(int choice) {
  menu_.PlayClick();
  if (choice == kReopenChoice) {
    choice_ = -1;
    reopened_ = true;
    ShowSummary();
    return AppState::Summary;
  }
  if (choice == kWatchLastChoice) return Watch(lastReplay_);
  if (choice < 0 || choice >= static_cast<int>(rowRecordings_.size())) return AppState::Scores;
  return WatchRecording(rowRecordings_[static_cast<size_t>(choice)]);
}

// The file is read again as the watch begins: it may have gone since the
// table opened.
int EndSheets::WatchRecording(const std::string& path) {
  Replay replay;
  std::string why;
  if (ReadReplayFile(path, replay, &why)) return Watch(std::move(replay));
  ShowSheetNotice(Fill(Tr("Could not watch that game: %s"), {why}));
  return AppState::Scores;
}

// The play screen takes the recording from the menu as the watch begins.
int EndSheets::Watch(Replay replay) {
  menu_.ChooseReplay(std::move(replay));
  ForgetScoresPlace();
  gate_.Arm();
  CloseSheets();
  return AppState::WatchReplay;
}

// A replay code from the clipboard: anything around it (a whole pasted share
// line) is passed over; what is no replay is told, never watched.
int EndSheets::WatchPastedCode() {
  const std::string text = GetClipboardText();
  std::vector<uint8_t> bytes;
  Replay replay;
  std::string why;
  if (text.empty()) {
    why = Tr("The clipboard holds no text.");
  } else if (DecodeReplayCode(text, bytes, &why) && DecodeReplay(bytes.data(), bytes.size(), replay, &why)) {
    menu_.PlayClick();
    return Watch(std::move(replay));
  }
  ErrorReporter::Report(("pasted replay code refused: " + why).c_str(), kSource, __LINE__);
  ShowSheetNotice(Fill(Tr("Could not watch the pasted code: %s"), {why}));
  return AppState::Scores;
}

// ---------------------------------------------------------------------------
// One frame

int EndSheets::Scores() {
  if (!LoadSheetPictures()) return AppState::Error;
  LoadScoresPlace();
  DrawSheet();
  menu_.UpdateWebLink();
  const Page pageClicked = PageNames();
  int clicked = -1;
  if (page_ == Page::TopTen)
    clicked = TopTenPage();
  else
    DailyPage();
  ScoresHints(page_ == Page::TopTen && choice_ >= 0);
  const bool done = DoneClicked();
  if (!EndInputReleased()) return AppState::Scores;

  const Page wanted = pageClicked != page_ ? pageClicked : PageKeys();
  if (wanted != page_) {
    menu_.PlayClick();
    page_ = wanted;
    choice_ = -1;
    return AppState::Scores;
  }
  const bool ctrl = menu_.keys->Down(kKeyLeftCtrl) || menu_.keys->Down(kKeyRightCtrl);
  if (paste_.Pressed(ctrl && menu_.keys->Down(kKeyA + ('v' - 'a')) && IsForeground()))
    return WatchPastedCode();
  if (page_ == Page::TopTen) {
    if (StepPressed(kKeyDown)) StepChoice(1);
    if (StepPressed(kKeyUp)) StepChoice(-1);
  }
  const bool choose = ChoosePressed();
  if (clicked >= 0) return ScoresChoice(clicked);
  if (choose && choice_ >= 0 && page_ == Page::TopTen) return ScoresChoice(choice_);
  if (done || choose || StepPressed(kKeyEscape)) {
    menu_.PlayClick();
    ForgetScoresPlace();
    gate_.Arm();
    return CloseSheets();
  }
  return AppState::Scores;
}
