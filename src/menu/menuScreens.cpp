// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu, the help pages, the about screen and the Quit button over
// the play screen.
#include <cstdio>

#include "formats/daily.h"
#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "menu/textColours.h"
#include "util/appState.h"
#include "util/controls.h"
#include "util/frameKeys.h"
#include "util/settings.h"
#include "util/util.h"

namespace {
// The saved game is still there (it may have been removed since start-up).
bool SaveFileExists() {
  std::FILE* file = std::fopen(SaveFilePath().c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

const char* kSource = ".\\src\\menu";
int Trunc(float value) { return static_cast<int>(value); }
// The main menu arrow's places: one per entry, Quit the last.
constexpr int kEntries = Menu::kMainEntries;
constexpr int kNewGamePlace = 3;
constexpr int kResumePlace = 4;
constexpr int kQuitPlace = 7;
constexpr int kHelpControlsPage = 1;  // the page whose lines name the bound keys
}  // namespace

int Menu::MainMenu() {
  if (confirm_.IsOpen()) return ConfirmFrame();
  // Resume is offered only when there is a game to resume; Quit asks first.
  Button* items[kEntries] = {&buttons.help,   &buttons.about, &buttons.options, &buttons.newGame,
                             &buttons.resume, &buttons.daily, &buttons.scores,  &buttons.quitEntry};
  const int itemStates[kEntries] = {AppState::Help,    AppState::About,      AppState::Options,
                                    AppState::NewGame, AppState::ResumeGame, AppState::DailyGame,
                                    AppState::Scores,  AppState::Quit};
  auto offered = [this](int i) { return i != kResumePlace || resumeAvailable; };
  const bool foreground = IsForeground();

  // A click counts only after the button was seen up since the play screen
  // handed over; items act only after every key and button was up once.
  if (!mouse->leftDown && !mouse->leftClicked) clickArmed = true;
  if (!AnyInputDown()) inputReleased = true;
  const bool click = mouse->leftClicked && clickArmed;
  const bool keyActivate = (keys->Pressed(kKeyReturn) || keys->Pressed(kKeySpace)) && foreground;

  UpdateWebLink();
  for (Button* item : items) {
    item->SetHighlighted(false);
    item->SetClicked(false);
  }

  int sel = -1;
  if (mouse->moved && foreground) {
    for (int i = 0; i < kEntries; ++i) {
      const bool over = offered(i) && items[i]->Contains(mouse->x, mouse->y);
      items[i]->SetHighlighted(over);
      if (over) {
        sel = mainArrow.Choose(i);
        break;
      }
    }
  }
  if (sel < 0) {
    // Without Resume the keys step from New Game straight to Daily.
    mainArrow.skip = resumeAvailable ? -1 : kResumePlace;
    sel = mainArrow.Choose(-1);
    for (int j = 0; j < kEntries; ++j) items[j]->SetHighlighted(j == sel);
  }
  if (!resumeAvailable && sel == kResumePlace) {
    sel = kNewGamePlace;
    buttons.newGame.SetHighlighted(true);
    mainArrow.Choose(kNewGamePlace);
  }

  for (int i = 0; i < kQuitPlace; ++i) {
    Button& item = *items[i];
    item.SetClicked(offered(i) && item.highlighted &&
                    (keyActivate || (item.Contains(mouse->x, mouse->y) && click)));
  }
  // Quit answers a click on it at once, even while a key is still held, and
  // Return on the arrow once everything was let go.
  Button& quit = buttons.quitEntry;
  quit.SetClicked((quit.Contains(mouse->x, mouse->y) && click) ||
                  (sel == kQuitPlace && keyActivate && inputReleased));

  // The items, the high score and the notice stay in the layer while they
  // look the same; only the arrow is drawn over it every frame.
  ExpireNotice();
  StillLook look(AppState::MainMenu);
  for (int i = 0; i < kEntries; ++i) look.Add(offered(i)).Add(items[i]->highlighted);
  look.Add(static_cast<uint64_t>(highScore)).Add(notice).Add(static_cast<uint64_t>(DailyStreak()));
  if (!PutBackBackground(look.Value())) {
    for (int i = 0; i < kEntries; ++i) {
      if (offered(i)) items[i]->Draw();
    }
    DrawHighScore();
    DrawDailyStreak();
    DrawNotice();
    KeepBackground();
  }
  mainArrow.Draw();

  if (sel != hover_.mainIndex) {
    PlayHover();
    hover_.mainIndex = sel;
  }

  if (quit.clicked) {
    PlayClick();
    confirm_.Open(TrMark("Quit Glyphor?"), "", AppState::Quit);
    return AppState::MainMenu;
  }
  if (inputReleased) {
    for (int i = 0; i < kQuitPlace; ++i) {
      if (!items[i]->clicked) continue;
      PlayClick();
      // A new game over a saved one, the daily one too, asks first: it
      // would replace the save.
      const bool startsAGame = itemStates[i] == AppState::NewGame || itemStates[i] == AppState::DailyGame;
      if (startsAGame && resumeAvailable && SaveFileExists()) {
        confirm_.Open(TrMark("Start a new game?"), TrMark("The saved game will be lost."), itemStates[i]);
        return AppState::MainMenu;
      }
      return itemStates[i];
    }
  }
  return AppState::MainMenu;
}

// The question over the panel: the menu's items wait until it is answered.
int Menu::ConfirmFrame() {
  UpdateWebLink();
  const ConfirmBox::Answer answer = confirm_.Step();
  StillLook look(AppState::MainMenu);
  look.Add(confirm_.Question()).Add(confirm_.YesChosen()).Add(static_cast<uint64_t>(confirm_.IsOpen()));
  if (!PutBackBackground(look.Value())) {
    if (confirm_.IsOpen()) confirm_.Draw();
    KeepBackground();
  }
  if (answer == ConfirmBox::Answer::Yes) return confirm_.YesState();
  // No: back to the items, which wait for the answer's key or click to be let go.
  if (answer == ConfirmBox::Answer::No) RearmInput();
  return AppState::MainMenu;
}

void Menu::ShowNotice(const std::string& text) {
  notice = text;
  noticeSeen = false;
}

// Below the menu window, over the stars; the whole backdrop is put back once
// the notice has had its time.
void Menu::ExpireNotice() {
  constexpr uint32_t kNoticeMs = 5000;
  if (notice.empty()) return;
  if (!noticeSeen) {
    noticeSeen = true;
    noticeStart = Milliseconds();
  }
  if (Milliseconds() - noticeStart >= kNoticeMs) notice.clear();
}

void Menu::DrawNotice() {
  KitFont* text = GetTextFont(Trunc(640 * scaleX + 0.5f));
  if (notice.empty() || !text) return;
  // Two lines after the colon, so that neither reaches the corner buttons,
  // both below the panel.
  const size_t colon = notice.find(": ");
  const std::string first = notice.substr(0, colon);
  const std::string second = colon == std::string::npos ? "" : notice.substr(colon + 2);
  const int right = Trunc(640 * scaleX);
  // A translated part wider than the room left of the Quit and Done buttons
  // (and as much on the other side, to stay centred) wraps.
  const int margin = Trunc(96 * scaleX);
  const int lines = DrawCentredWrapped(*text, first, margin, right - margin, Trunc(433 * scaleY),
                                       TextLineHeight(), {1, 0.85f, 0.5f, 1});
  DrawCentredWrapped(*text, second, margin, right - margin, Trunc(433 * scaleY) + lines * TextLineHeight(),
                     TextLineHeight(), {1, 0.85f, 0.5f, 1});
  SetColor(1, 1, 1, 1);
}

// Days in a row with a daily game, read again each time the menus come back
// (a daily game may just have ended).
int Menu::DailyStreak() {
  if (!streakRead_) {
    DailyResults results;
    results.Load(DailyFilePath());
    dailyStreak_ = results.Streak(TodayUtc());
    streakRead_ = true;
  }
  return dailyStreak_;
}

// A quiet note right of the Daily entry, on the line of its letters.
void Menu::DrawDailyStreak() {
  KitFont* text = GetTextFont(Trunc(640 * scaleX + 0.5f));
  if (!text || dailyStreak_ <= 0) return;
  const std::string note = dailyStreak_ == 1 ? Tr("1 day so far")
                                             : Fill(Tr("%s days in a row"), {std::to_string(dailyStreak_)});
  const Button& daily = buttons.daily;
  // The entry's capitals are centred in its picture; the text's ink sits high in its line.
  const int y = daily.y + (daily.height - TextLineHeight()) / 2 + Trunc(2 * scaleY);
  SetColor(textcolour::kDim.r, textcolour::kDim.g, textcolour::kDim.b, 1);
  text->DrawText(note.c_str(), dailyWordsEnd_ + Trunc(14 * scaleX), y, 0);
  SetColor(1, 1, 1, 1);
}

void Menu::DrawHighScore() {
  char text[48];
  std::snprintf(text, sizeof text, "%s",
                Fill(Tr("high score %s"), {std::to_string(static_cast<int>(highScore))}).c_str());
  SetColor(1, 1, 1, 1);
  if (scorePanelPicture)
    scorePanelPicture->DrawBlended(
        0, 0, static_cast<float>(scorePanelPicture->Width()), static_cast<float>(scorePanelPicture->Height()),
        static_cast<float>(Trunc(91 * scaleX)), static_cast<float>(Trunc(195 * scaleY)));
  if (font) font->DrawTextCentered(text, Trunc(300 * scaleX), Trunc(340 * scaleX), Trunc(206 * scaleY), 0);
}

// ---------------------------------------------------------------------------
// Help pages

bool Menu::LoadHelpPages() {
  if (help.pagesLoaded) return true;
  for (int n = 1; n <= 4; ++n) {
    auto page = std::make_unique<KGraphic>();
    if (!page->LoadImageFile(GraphicsPath("Help" + std::to_string(n), "png"), true, true)) {
      ErrorReporter::Report("unable to load resource", kSource, __LINE__,
                            GraphicsPath("Help" + std::to_string(n), "png"));
      return false;
    }
    help.pages[n - 1] = std::move(page);
  }
  help.pagesLoaded = true;
  return true;
}

void Menu::FreeHelpPages() {
  if (!help.pagesLoaded) return;
  for (auto& page : help.pages) page.reset();
  help.pagesLoaded = false;
}

namespace {

// An action's keys as the help says them: "P or Pause", or "no key".
std::string KeysOf(const Controls& controls, int action) {
  const Binding& b = controls.Get(action);
  std::string text;
  for (int key : b.keys) {
    if (key == kNoInput) continue;
    text = text.empty() ? KeyName(key) : Fill(Tr("%s or %s"), {text, KeyName(key)});
  }
  return text.empty() ? Tr("no key") : text;
}

std::string PadOf(const Controls& controls, int action) {
  const int pad = controls.Get(action).pad;
  return pad == kNoInput ? Tr("nothing") : PadInputName(pad);
}

}  // namespace

// The help's controls page says the keys the player has bound, so its lines
// are written here over the page's title.
void Menu::DrawHelpControls() {
  KitFont* text = GetTextFont(Trunc(640 * scaleX + 0.5f));
  if (!text || !settings) return;
  const Controls& c = settings->controls;
  const std::string lines[] = {
      Fill(Tr("%s: switch between Rotate mode and Move mode."), {KeysOf(c, Action::SwitchMode)}),
      Fill(Tr("Rotate mode: %s, %s, %s, %s turn the cube."),
           {KeysOf(c, Action::TurnLeft), KeysOf(c, Action::TurnRight), KeysOf(c, Action::TurnUp),
            KeysOf(c, Action::TurnDown)}),
      Fill(Tr("Move mode: %s, %s move it; %s drops it, held it lands at once."),
           {KeysOf(c, Action::MoveLeft), KeysOf(c, Action::MoveRight), KeysOf(c, Action::Drop)}),
      Fill(Tr("%s pauses. %s saves and goes back to the menu."),
           {KeysOf(c, Action::Pause), KeysOf(c, Action::Back)}),
      Fill(Tr("Pad: %s switches mode, %s pauses, %s leaves, %s chooses."),
           {PadOf(c, Action::SwitchMode), PadOf(c, Action::Pause), PadOf(c, Action::Back),
            PadOf(c, Action::Choose)}),
      Tr("Options, Controls: change any key. Alt+Enter: full screen. Scores: the top ten."),
  };
  const int left = Trunc(124 * scaleX), right = Trunc(516 * scaleX);
  int y = Trunc(248 * scaleY);
  for (const std::string& line : lines) {
    const std::vector<std::string> wrapped = WrapToWidth(*text, line, right - left - Trunc(10 * scaleX));
    for (size_t n = 0; n < wrapped.size(); ++n) {
      SetColor(0.9f, 0.92f, 1.0f, 1);
      text->DrawText(wrapped[n].c_str(), left + (n > 0 ? Trunc(10 * scaleX) : 0), y, 0);
      y += TextLineHeight();
    }
    y += Trunc(3 * scaleY);
  }
  SetColor(1, 1, 1, 1);
}

int Menu::Help() {
  UpdateWebLink();
  if (!AnyInputDown()) inputReleased = true;

  Button& next = buttons.helpNext;
  Button& previous = buttons.helpPrevious;
  Button& done = buttons.done;
  const bool rightPressed = keys->Pressed(kKeyRight);
  const bool leftPressed = keys->Pressed(kKeyLeft);
  if (inputReleased) {
    next.SetHighlighted(help.page < 3 && (next.Contains(mouse->x, mouse->y) || rightPressed));
    next.SetClicked(help.page < 3 && (rightPressed || ClickedByMouse(next)));
    previous.SetHighlighted(help.page > 0 && (previous.Contains(mouse->x, mouse->y) || leftPressed));
    previous.SetClicked(help.page > 0 && (leftPressed || ClickedByMouse(previous)));
  }
  done.SetHighlighted(done.Contains(mouse->x, mouse->y));
  done.SetClicked(ClickedByMouse(done));

  // The page and its buttons stay in the layer while they look the same.
  StillLook look(AppState::Help);
  look.Add(static_cast<uint64_t>(help.page));
  for (const Button* button : {&previous, &next, &done}) look.Add(button->visible).Add(button->highlighted);
  if (!PutBackBackground(look.Value())) {
    if (KGraphic* page = help.pages[help.page].get())
      page->DrawBlended(0, 0, static_cast<float>(page->Width()), static_cast<float>(page->Height()),
                        static_cast<float>(Trunc(116 * scaleX)), static_cast<float>(Trunc(220 * scaleY)));
    if (help.page == kHelpControlsPage) DrawHelpControls();
    previous.Draw();
    next.Draw();
    done.Draw();
    KeepBackground();
  }
  HoverOnce(done, hover_.helpDone);

  // One press turns one page: the next turn waits until everything is up.
  if (inputReleased) {
    if (next.clicked && help.page < 3) {
      ++help.page;
      PlayClick();
      inputReleased = false;
    } else if (previous.clicked && help.page > 0) {
      --help.page;
      PlayClick();
      inputReleased = false;
    } else if (done.clicked || keys->Down(kKeyEscape)) {
      help.page = 0;
      PlayClick();
      inputReleased = false;
      FreeHelpPages();
      return AppState::MainMenu;
    }
  }
  return AppState::Help;
}

// ---------------------------------------------------------------------------
// About

bool Menu::LoadAboutPicture() {
  if (help.aboutLoaded) return true;
  help.aboutPicture = std::make_unique<KGraphic>();
  if (!help.aboutPicture->LoadImageFile(GraphicsPath("About", "png"), true, true)) {
    help.aboutPicture.reset();
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, GraphicsPath("About", "png"));
    return false;
  }
  help.aboutLoaded = true;
  return true;
}

void Menu::FreeAboutPicture() {
  if (!help.aboutLoaded) return;
  help.aboutPicture.reset();
  help.aboutLoaded = false;
}

int Menu::About() {
  UpdateWebLink();
  Button& done = buttons.done;
  done.SetHighlighted(done.Contains(mouse->x, mouse->y));
  done.SetClicked(ClickedByMouse(done));
  if (!PutBackBackground(StillLook(AppState::About).Add(done.highlighted).Value())) {
    if (help.aboutPicture)
      help.aboutPicture->DrawBlended(0, 0, static_cast<float>(help.aboutPicture->Width()),
                                     static_cast<float>(help.aboutPicture->Height()),
                                     static_cast<float>(Trunc(129 * scaleX)),
                                     static_cast<float>(Trunc(232 * scaleY)));
    done.Draw();
    KeepBackground();
  }
  HoverOnce(done, hover_.aboutDone);
  if (done.clicked || (keys->Down(kKeyEscape) && IsForeground())) {
    PlayClick();
    FreeAboutPicture();
    return AppState::MainMenu;
  }
  return AppState::About;
}

// ---------------------------------------------------------------------------
// The Quit button over the play screen

bool Menu::InGameQuit() {
  Button& quit = buttons.quit;
  quit.SetHighlighted(quit.Contains(mouse->x, mouse->y));
  quit.SetClicked(ClickedByMouse(quit));
  quit.Draw();
  HoverOnce(quit, hover_.inGameQuit);
  if (quit.clicked) PlayClick();
  return quit.clicked;
}

// Back from the play screen or an end-of-game sheet: the backdrop is painted
// whole, and the click or key that left the other screen must not act here.
void Menu::ReturnToMenus() {
  LoadScreenResources();
  DrawFullBackground();
  RearmInput();
  // The arrow rests on Resume when the game just left can be resumed.
  mainArrow.index = hover_.mainIndex = resumeAvailable ? kResumePlace : kNewGamePlace;
}

void Menu::RearmInput() {
  clickArmed = inputReleased = false;
  streakRead_ = false;
}
