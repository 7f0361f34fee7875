// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu, the help pages, the about screen and the Quit button over
// the play screen.
#include <cstdio>

#include "menu/menu.h"
#include "menu/mouse.h"
#include "util/appState.h"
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
// The main menu arrow's places: the six items, then Quit.
constexpr int kNewGamePlace = 3;
constexpr int kResumePlace = 4;
constexpr int kQuitPlace = 6;
}  // namespace

int Menu::MainMenu() {
  if (confirm_.IsOpen()) return ConfirmFrame();
  // Scores sits just below the panel, after Resume, which is offered only
  // when there is a game to resume.
  Button* items[6] = {&buttons.help,    &buttons.about,  &buttons.options,
                      &buttons.newGame, &buttons.resume, &buttons.scores};
  const int itemStates[6] = {AppState::Help,    AppState::About,      AppState::Options,
                             AppState::NewGame, AppState::ResumeGame, AppState::Scores};
  auto offered = [this](int i) { return i != 4 || resumeAvailable; };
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
    for (int i = 0; i < 6; ++i) {
      const bool over = offered(i) && items[i]->Contains(mouse->x, mouse->y);
      items[i]->SetHighlighted(over);
      if (over) {
        sel = mainArrow.Choose(i);
        break;
      }
    }
  }
  if (sel < 0) {
    // Without Resume the keys step from New Game straight to Scores.
    mainArrow.skip = resumeAvailable ? -1 : kResumePlace;
    sel = mainArrow.Choose(-1);
    for (int j = 0; j < 6; ++j) items[j]->SetHighlighted(j == sel);
  }
  if (!resumeAvailable && sel == kResumePlace) {
    sel = 3;
    buttons.newGame.SetHighlighted(true);
    mainArrow.Choose(3);
  }

  for (int i = 0; i < 6; ++i) {
    Button& item = *items[i];
    item.SetClicked(offered(i) && item.highlighted &&
                    (keyActivate || (item.Contains(mouse->x, mouse->y) && click)));
  }
  // Quit answers a click at once, and Return on the arrow like the items do.
  Button& quit = buttons.quit;
  const bool pointerOnQuit = quit.Contains(mouse->x, mouse->y);
  const bool arrowOnQuit = sel == kQuitPlace;
  quit.SetHighlighted(pointerOnQuit || arrowOnQuit);
  quit.SetClicked((pointerOnQuit && click) || (arrowOnQuit && keyActivate && inputReleased));

  // The items, the high score and the notice stay in the layer while they
  // look the same; only the arrow is drawn over it every frame.
  ExpireNotice();
  StillLook look(AppState::MainMenu);
  for (int i = 0; i < 6; ++i) look.Add(offered(i)).Add(items[i]->highlighted);
  look.Add(quit.highlighted).Add(static_cast<uint64_t>(highScore)).Add(notice);
  if (!PutBackBackground(look.Value())) {
    for (int i = 0; i < 6; ++i) {
      if (offered(i)) items[i]->Draw();
    }
    DrawHighScore();
    DrawNotice();
    quit.Draw();
    KeepBackground();
  }
  mainArrow.Draw();

  if (sel != hover_.mainIndex) {
    PlayHover();
    hover_.mainIndex = sel;
  }
  // The pointer's hover sound; the arrow's came with its move.
  if (pointerOnQuit && !hover_.mainQuit && foreground) PlayHover();
  if (foreground) hover_.mainQuit = pointerOnQuit;

  if (inputReleased) {
    for (int i = 0; i < 6; ++i) {
      if (!items[i]->clicked) continue;
      PlayClick();
      // A new game over a saved one asks first: leaving it would replace the save.
      if (itemStates[i] == AppState::NewGame && resumeAvailable && SaveFileExists()) {
        confirm_.Open("start a new game", "the saved game will be lost", AppState::NewGame);
        return AppState::MainMenu;
      }
      return itemStates[i];
    }
  }
  if (quit.clicked) {
    PlayClick();
    confirm_.Open("quit glyphor", "", AppState::Quit);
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
  if (notice.empty() || !font) return;
  // Two lines after the colon, so that neither reaches the corner buttons,
  // both below the Scores place.
  const size_t colon = notice.find(": ");
  const std::string first = notice.substr(0, colon);
  const std::string second = colon == std::string::npos ? "" : notice.substr(colon + 2);
  const int right = Trunc(640 * scaleX);
  SetColor(1, 0.85f, 0.5f, 1);
  font->DrawTextCentered(first.c_str(), 0, right, Trunc(433 * scaleY), 0);
  font->DrawTextCentered(second.c_str(), 0, right, Trunc(446 * scaleY), 0);
  SetColor(1, 1, 1, 1);
}

void Menu::DrawHighScore() {
  char text[48];
  std::snprintf(text, sizeof text, "high score %d", static_cast<int>(highScore));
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

void Menu::RearmInput() { clickArmed = inputReleased = false; }
