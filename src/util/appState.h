// SPDX-License-Identifier: GPL-3.0-or-later
// The application state codes: every screen's frame returns the next one.
#pragma once

namespace AppState {
constexpr int MainMenu = 0;
constexpr int Help = 1;
constexpr int About = 2;
constexpr int Options = 3;
constexpr int NewGame = 4;
constexpr int Playing = 5;
constexpr int Paused = 6;
constexpr int ResumeGame = 7;
constexpr int LevelIntro = 8;
constexpr int GameOver = 9;
constexpr int GameWon = 10;
constexpr int Summary = 11;    // every word of the game that just ended
constexpr int NameEntry = 12;  // a name for the top ten
constexpr int Scores = 13;     // the top-ten table and the statistics
constexpr int Quit = 14;
constexpr int Restart = 15;
constexpr int Error = 16;
constexpr int DailyGame = 17;    // a new game with the cubes of today's daily challenge
constexpr int WatchReplay = 18;  // a recorded game plays, as the menu chose it
constexpr int Count = 19;        // every state code is below this
}  // namespace AppState
