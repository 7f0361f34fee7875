/*
 * Draws a small title screen and turns Escape or a click on its Quit corner into the next
 * application state. LoadResources has to succeed before Run, since DrawPanel uses the font
 * without testing it. Run hands the menu states to MainMenuStandIn, which paints the backdrop and
 * the panel only while panelDrawn_ is false and afterwards repairs just the areas that change.
 * DrawFullBackground clears that flag, so a repaint asked for from elsewhere brings the panel back
 * on the next pass.
 */
#include "menu.h"

#include "app.h"
#include "mouse.h"
#include "util.h"

namespace {
const char* kSource = ".\\src\\menu";

std::unique_ptr<KGraphic> LoadPicture(const std::string& name, const std::string& extension,
                                      bool keepAlpha) {
  auto picture = std::make_unique<KGraphic>();
  if (!picture->LoadImageFile(GraphicsPath(name, extension), true, keepAlpha)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__);
    return nullptr;
  }
  return picture;
}

// Cuts the fraction off instead of rounding: 91 at a scale of 1.25 is 113.75 and gives 113.
int Scaled(float value, float scale) { return static_cast<int>(value * scale); }
}  // namespace

Menu::Menu(App* app) : app_(app) {}
Menu::~Menu() = default;

bool Menu::LoadResources(int width, int height, bool windowed, int, int, int) {
  scaleX = width / 640.0f;
  scaleY = height / 480.0f;
  font_ = GetAlphaFont(width);
  if (!font_) return false;
  screenPicture_ = LoadPicture("Screen", "jpg", false);
  windowPicture_ = LoadPicture("Window", "png", true);
  quitNormal_ = LoadPicture("QuitS", "png", true);
  quitActive_ = LoadPicture("QuitA", "png", true);
  // Tested only after all four loads, so one run reports every missing picture. Those that did
  // load stay held until FreeResources or the destructor.
  if (!screenPicture_ || !windowPicture_ || !quitNormal_ || !quitActive_) return false;
  Mouse* mouse = Mouse::Instance();
  if (!mouse) return false;
  return mouse->LoadPointer(GraphicsPath("Pointer", "png"), windowed, width == app_->desktopWidth,
                            Scaled(25, scaleX), Scaled(25, scaleY));
}

void Menu::FreeResources() {
  Mouse::Destroy();
  FreeFonts();
  screenPicture_.reset();
  windowPicture_.reset();
  quitNormal_.reset();
  quitActive_.reset();
}

void Menu::DrawFullBackground() {
  panelDrawn_ = false;
  if (screenPicture_)
    screenPicture_->DrawOpaque(0, 0, static_cast<float>(screenPicture_->Width()),
                               static_cast<float>(screenPicture_->Height()), 0, 0);
}

int Menu::Run(int state) {
  currentState = state;
  int result = state;
  // Relies on the numeric order of the states: anything above Options draws nothing here and is
  // returned unchanged.
  if (state <= AppState::Options) {
    Reset2D();
    result = MainMenuStandIn();
  }
  currentState = result;
  return result;
}

// Stand-in main menu: the backdrop and the panel with a short notice and the
// high score are drawn once; each frame restores only the Quit corner and,
// in full screen, the square the pointer covered two frames ago, as the real
// menus will. Only Escape and the Quit button do anything.
int Menu::MainMenuStandIn() {
  Mouse* mouse = Mouse::Instance();
  if (!panelDrawn_) {
    DrawFullBackground();
    DrawPanel();
    panelDrawn_ = true;
  }
  // Source and destination use the same coordinates, which works because the backdrop is drawn
  // unscaled from 0, 0.
  if (screenPicture_ && mouse && mouse->pointerPicture) {
    const int s = mouse->pointerPicture->Width();
    const int ox = mouse->olderX, oy = mouse->olderY;
    screenPicture_->DrawOpaque(ox, oy, ox + s, oy + s, ox, oy);
    // Where the square cut into the panel, the panel is put back whole.
    const int px = Scaled(91, scaleX), py = Scaled(195, scaleY);
    // Strict comparisons, so squares that merely touch do not count: at scale 1 a 25 pixel square
    // at x 66 ends at 91, where the panel starts, and leaves it alone.
    if (windowPicture_ && ox + s > px && oy + s > py && ox < px + windowPicture_->Width() &&
        oy < py + windowPicture_->Height()) {
      // The backdrop goes first because the panel is blended: drawn over its old self, its
      // translucent parts would grow denser.
      screenPicture_->DrawOpaque(px, py, px + windowPicture_->Width(), py + windowPicture_->Height(),
                                 px, py);
      DrawPanel();
    }
  }
  const int qx = Scaled(546, scaleX), qy = Scaled(427, scaleY);
  const int qw = Scaled(53, scaleX), qh = Scaled(28, scaleY);
  if (screenPicture_) {
    // This corner is rounded, not cut: 423 at a scale of 1.6 is 676.8 and gives 677. It starts
    // above and left of the button, so the old button picture is wiped before the new one is
    // blended.
    const float gx = static_cast<float>(static_cast<int>(540 * scaleX + 0.5f));
    const float gy = static_cast<float>(static_cast<int>(423 * scaleY + 0.5f));
    screenPicture_->DrawOpaque(gx, gy, static_cast<float>(screenPicture_->Width()),
                               static_cast<float>(screenPicture_->Height()), gx, gy);
  }
  const bool over = mouse && mouse->x >= qx && mouse->y >= qy && mouse->x <= qx + qw &&
                    mouse->y <= qy + qh;
  KGraphic* quit = over ? quitActive_.get() : quitNormal_.get();
  if (quit)
    quit->DrawBlended(0, 0, static_cast<float>(quit->Width()), static_cast<float>(quit->Height()),
                      static_cast<float>(qx), static_cast<float>(qy));
  // Escape counts for as long as it is held, not just when it goes down; neither it nor a click
  // counts while another window is in front.
  if (IsForeground() && (IsKeyDown(kKeyEscape) || (over && mouse->leftClicked)))
    return AppState::Quit;
  return AppState::MainMenu;
}

void Menu::DrawPanel() {
  if (windowPicture_)
    windowPicture_->DrawBlended(0, 0, static_cast<float>(windowPicture_->Width()),
                                static_cast<float>(windowPicture_->Height()),
                                static_cast<float>(Scaled(91, scaleX)),
                                static_cast<float>(Scaled(195, scaleY)));
  const int centre = Scaled(320, scaleX);
  const int line = AlphaLineHeight() + 6;
  int y = Scaled(250, scaleY);
  for (const char* text : {"the menus are on their way.", "press escape to quit."}) {
    font_->DrawTextCentered(text, centre, centre, y, 0);
    y += line;
  }
  // The score is read only when the panel is drawn, so a changed highScore shows up at the next
  // panel redraw, not at once.
  const std::string score = "high score " + std::to_string(highScore);
  font_->DrawTextCentered(score.c_str(), centre, centre, Scaled(206, scaleY), 0);
}

// Stand-ins until the front end lands.
int Menu::InGameQuit() { return currentState; }
void Menu::FreeScreenResources() {}
