// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game (save.dat) and the high score kept in config.ini.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formats/ini.h"
#include "formats/scoreTable.h"
#include "formats/translate.h"
#include "menu/menu.h"
#include "play/game.h"
#include "util/appState.h"
#include "util/util.h"

namespace {

const char* kSource = ".\\src\\game";
const char* kSaveFailedNotice = TrMark("Could not save the game: the disk is full or read-only");

// The whole file; false when it cannot be opened or read (a folder of that
// name included).
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  bytes.clear();
  uint8_t buffer[16384];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  return !std::ferror(file.get());
}

// Each language keeps its own: "highscore", "highscore-fr".
std::string HighScoreKey() { return "highscore" + LanguageFileSuffix(); }

}  // namespace

// Written when a game is left. Only a game that has begun its first level is
// saved: in the frame in which a new game has not yet started level 1 there
// is nothing to resume, and such a file would replace a good save.
void Game::SaveGame() {
  if (!grid || level < 1 || level > 6) return;
  // The time played so far goes with the game, so that a game resumed after
  // a restart is counted whole.
  grid->reserved = static_cast<int32_t>(std::min(playedSeconds, static_cast<float>(INT_MAX / 2)));
  if (!WriteSaveFile(SaveFilePath(), static_cast<int32_t>(level), rotateMode, *grid)) {
    ErrorReporter::Report(("unable to write the saved game " + SaveFilePath()).c_str(), kSource, __LINE__);
    menu->ShowNotice(Tr(kSaveFailedNotice));
    return;
  }
  finishedSaveStuck_ = false;
  menu->SetResumeAvailable(true);
}

// A finished game can no longer be resumed: its save goes. Where it cannot
// be removed it is emptied (an empty save.dat is no game), and where not even
// that works this run stops offering it; the log says so.
void Game::ForgetFinishedGame() {
  const std::string path = SaveFilePath();
  if (std::remove(path.c_str()) == 0 || errno == ENOENT) return;
  const std::string why = std::strerror(errno);
  bool emptied = WriteFileAtomically(path, std::string());
  if (!emptied) {
    FILE* file = std::fopen(path.c_str(), "wb");
    emptied = file && std::fclose(file) == 0;
  }
  finishedSaveStuck_ = !emptied;
  const std::string message = "unable to remove the finished game's " + path + " (" + why + "): " +
                              (emptied ? "it was emptied instead" : "it is not offered again in this run");
  ErrorReporter::Report(message.c_str(), kSource, __LINE__);
}

bool Game::HasResumableSave() {
  if (finishedSaveStuck_) return false;
  std::vector<uint8_t> bytes;
  return ReadFileBytes(SaveFilePath(), bytes) &&
         IsResumableSaveData(bytes.data(), bytes.size(), grid ? grid->Letters().count : kLatinLetters);
}

// A save that cannot be read leaves the board as it was, says why in the
// error log and no longer offers Resume; the main loop goes back to the menu.
bool Game::ResumeSavedGame(bool loadResources) {
  std::vector<uint8_t> bytes;
  if (finishedSaveStuck_ || !ReadFileBytes(SaveFilePath(), bytes)) {
    ErrorReporter::Report("unable to open the saved game", kSource, __LINE__);
    menu->SetResumeAvailable(false);
    return false;
  }
  int32_t savedLevel = 0;
  bool savedRotateMode = true;
  std::string why;
  // The game's recording, played again up to the save, or the save alone.
  if (!ContinueRecording(bytes)) {
    if (!ReadSaveData(bytes.data(), bytes.size(), savedLevel, savedRotateMode, *grid, &why)) {
      ErrorReporter::Report(("unable to resume the saved game: " + why).c_str(), kSource, __LINE__);
      menu->SetResumeAvailable(false);
      return false;
    }
    level = static_cast<uint32_t>(savedLevel);
    rotateMode = savedRotateMode;
  }
  playedSeconds = static_cast<float>(std::max(0, grid->reserved));  // saves from before the count hold 0

  const uint32_t now = Milliseconds();
  flashes.score = now - 1500;
  flashes.mode = now;
  // The saved score shows at once, without counting up.
  counter.shown = static_cast<float>(grid->score);
  counter.seen = static_cast<int32_t>(grid->score);
  if (!loadResources) return true;
  if (!LoadPlayResources() || !LoadLevelPicture()) return false;
  DrawLevelPicture();
  return true;
}

void Game::ReadHighScore() {
  IniFile ini;
  highScore = 0;
  if (ini.Open(ConfigFilePath())) highScore = std::max(0, ini.GetInt("game", HighScoreKey(), 0).value);
  ini.Close();
}

void Game::UpdateHighScore() {
  if (!grid || !(static_cast<int32_t>(grid->score) > highScore)) return;
  highScore = static_cast<int32_t>(grid->score);
  menu->SetHighScore(highScore);
  // A missing config.ini is made; one that cannot be read is not written over.
  IniFile ini;
  bool kept = ini.OpenOrCreate(ConfigFilePath());
  if (kept) {
    ini.SetInt("game", HighScoreKey(), highScore);
    kept = ini.Close();
  }
  if (kept) return;
  const std::string message = "unable to write the high score " + std::to_string(highScore) + " to " +
                              ConfigFilePath() + " (" + std::strerror(ini.Error()) + ")";
  ErrorReporter::Report(message.c_str(), kSource, __LINE__);
  menu->ShowNotice(Tr("Could not save the high score: the disk is full or read-only"));
}

void Game::RecordFinishedGame(bool won) {
  if (!grid) return;
  lastGame = {grid->score, static_cast<int>(level), won, static_cast<uint32_t>(playedSeconds),
              grid->gameWords};
  ScoreTable table;
  const std::string path = ScoreTable::DefaultPath();
  // A damaged file was set aside by Load, so saving over its place loses nothing.
  table.Load(path);
  table.Record(lastGame);
  if (!table.Save(path)) menu->ShowNotice(Tr("Could not save the statistics: the disk is full or read-only"));
}
