// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/confirmBox.h"

#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "util/frameKeys.h"
#include "util/util.h"

namespace {

// Layout units of the 640 x 480 screen: the box sits over the menu's panel.
constexpr int kBoxX1 = 120, kBoxX2 = 520;
constexpr int kBoxY1 = 252, kBoxY2 = 372;
constexpr int kQuestionY = 276;  // the middle of the question's line
constexpr int kDetailY = 297;
constexpr int kChoiceY = 332;
constexpr int kDetailRoom = 27;         // a question without a second line takes a shorter box
// Set evenly about the screen's middle, 320: with the half width of 36, yes spans 260 - 36 = 224
// to 296 and no spans 344 to 416.
constexpr int kYesX = 260, kNoX = 380;  // the centres of the two answers
constexpr int kChoiceHalfWidth = 36;

int Scaled(int layout, float scale) { return static_cast<int>(layout * scale); }

}  // namespace

void ConfirmBox::Open(const std::string& question, const std::string& detail, int yesState) {
  open_ = true;
  yesChosen_ = false;
  yesState_ = yesState;
  question_ = question;
  detail_ = detail;
  gate_.Arm();
  // Keys already down when the box opens must not count as fresh presses, or the Return that
  // opened it could also answer it.
  for (PressEdge* edge : {&left_, &right_, &choose_, &back_, &yesKey_, &noKey_}) edge->Hold();
}

// Step tests the pointer against this rectangle and Draw paints the same one, so what is seen and
// what can be clicked stay together.
ConfirmBox::Place ConfirmBox::ChoicePlace(bool yes) const {
  const int centre = yes ? kYesX : kNoX;
  // Without a detail line the answers rise from 332 to 305, matching Draw, which lifts the box's
  // bottom from 372 to 345.
  const int y = kChoiceY - (detail_.empty() ? kDetailRoom : 0);
  const float sx = menu_.scaleX, sy = menu_.scaleY;
  return {Scaled(centre - kChoiceHalfWidth, sx), Scaled(y - 6, sy), Scaled(centre + kChoiceHalfWidth, sx),
          Scaled(y + 20, sy)};
}

bool ConfirmBox::PointerOver(const Place& p) const {
  const Mouse* mouse = menu_.mouse;
  // The right and bottom edges are outside, unlike in Button::Contains. Without a mouse nothing is
  // hit.
  return mouse && mouse->x >= p.x1 && mouse->x < p.x2 && mouse->y >= p.y1 && mouse->y < p.y2;
}

ConfirmBox::Answer ConfirmBox::Step() {
  // A closed box answers No, so a caller that steps it anyway cannot trigger the yes action.
  if (!open_) return Answer::No;
  const FrameKeys& keys = *menu_.keys;
  const bool foreground = IsForeground();
  const bool anyDown = menu_.AnyInputDown();
  // Every edge is fed before the early return below, so each keeps following its key while the box
  // is waiting. Up acts as Left and Down as Right.
  const bool left = left_.Pressed(keys.Down(kKeyLeft) || keys.Down(kKeyUp));
  const bool right = right_.Pressed(keys.Down(kKeyRight) || keys.Down(kKeyDown));
  const bool choose =
      choose_.Pressed(keys.Down(kKeyReturn) || keys.Down(kKeySpace) || keys.Down(kKeyPadEnter));
  const bool back = back_.Pressed(keys.Down(kKeyEscape));
  // Counts on the letter key codes being consecutive: y is kKeyA + 24 and n is kKeyA + 13.
  const bool yesKey = yesKey_.Pressed(IsKeyDown(kKeyA + ('y' - 'a')));
  const bool noKey = noKey_.Pressed(IsKeyDown(kKeyA + ('n' - 'a')));
  // The gate is asked before the foreground test so that it sees the input state on each step,
  // even behind another window.
  if (!gate_.Open(anyDown) || !foreground) return Answer::Pending;

  const bool wasYes = yesChosen_;
  if (left) yesChosen_ = true;
  // Tested after left, so pressing both in one frame ends on No.
  if (right) yesChosen_ = false;
  const Mouse* mouse = menu_.mouse;
  const bool overYes = PointerOver(ChoicePlace(true)), overNo = PointerOver(ChoicePlace(false));
  // Only a moving pointer changes the choice; one resting on an answer would otherwise undo the
  // arrow keys every frame.
  if (mouse && mouse->moved && (overYes || overNo)) yesChosen_ = overYes;
  if (yesChosen_ != wasYes) menu_.PlayHover();

  Answer answer = Answer::Pending;
  if (yesKey || (choose && yesChosen_) || (mouse && mouse->leftClicked && overYes)) answer = Answer::Yes;
  // Comes second on purpose of order: when Y and N arrive in the same frame, No overwrites Yes.
  if (noKey || back || (choose && !yesChosen_) || (mouse && mouse->leftClicked && overNo))
    answer = Answer::No;
  if (answer == Answer::Pending) return answer;
  menu_.PlayClick();
  open_ = false;
  return answer;
}

void ConfirmBox::Draw() const {
  const float sx = menu_.scaleX, sy = menu_.scaleY;
  const int width = Scaled(640, sx);
  KitFont* heading = GetHeadingFont(width);
  KitFont* text = GetTextFont(width);
  const int x1 = Scaled(kBoxX1, sx), x2 = Scaled(kBoxX2, sx), y1 = Scaled(kBoxY1, sy),
            y2 = Scaled(kBoxY2 - (detail_.empty() ? kDetailRoom : 0), sy);
  // The menus' night blue, deeper than the panel so the question stands out.
  FillRect(x1, y1, x2, y2, 0.02f, 0.05f, 0.16f, 0.9f);
  const float r = 1.0f, g = 0.84f, b = 0.45f;
  auto frame = [&](int fx1, int fy1, int fx2, int fy2, float alpha) {
    DrawLine(fx1, fy1, fx2, fy1, r, g, b, alpha);
    DrawLine(fx2, fy1, fx2, fy2, r, g, b, alpha);
    DrawLine(fx2, fy2, fx1, fy2, r, g, b, alpha);
    DrawLine(fx1, fy2, fx1, fy1, r, g, b, alpha);
  };
  frame(x1, y1, x2, y2, 0.9f);
  // Without fonts the empty box is still painted, but neither question nor answers.
  if (!heading || !text) return;
  const int centre = Scaled(320, sx);
  // A question too wide for the box in the heading font is asked in the
  // text font; a long detail wraps onto a second line.
  const char* question = Tr(question_.c_str());
  // Leaves 6 units free at each side: at scale 1 that is 520 - 120 - 12 = 388 pixels.
  const int room = x2 - x1 - Scaled(12, sx);
  const bool headingFits = heading->TextWidth(question, 0) <= room;
  KitFont* asker = headingFits ? heading : text;
  SetColor(r, g, b, 1);
  // kQuestionY is the line's middle, so half the height of whichever font was picked is taken off:
  // a 20 pixel line at scale 1 starts at 266.
  asker->DrawTextCentered(question, centre, centre,
                          Scaled(kQuestionY, sy) - (headingFits ? HeadingLineHeight() : TextLineHeight()) / 2,
                          0);
  if (!detail_.empty())
    DrawCentredWrapped(*text, Tr(detail_.c_str()), centre - room / 2, centre + room / 2, Scaled(kDetailY, sy),
                       TextLineHeight(), {0.74f, 0.82f, 1.0f, 1});
  for (bool yes : {true, false}) {
    const Place p = ChoicePlace(yes);
    const bool chosen = yes == yesChosen_;
    FillRect(p.x1, p.y1, p.x2, p.y2, r, g, b, chosen ? 0.35f : 0.08f);
    frame(p.x1, p.y1, p.x2, p.y2, chosen ? 0.9f : 0.4f);
    SetColor(1, 0.96f, 0.86f, chosen ? 1.0f : 0.7f);
    const int middle = (p.x1 + p.x2) / 2;
    // The letters' ink sits high in their line: a pixel or two lower looks centred.
    text->DrawTextCentered(yes ? Tr("Yes (Y)") : Tr("No (N)"), middle, middle,
                           (p.y1 + p.y2 - TextLineHeight()) / 2 + Scaled(2, sy), 0);
  }
  // Puts the drawing colour back to white, so the last answer's tint does not carry over into
  // later drawing.
  SetColor(1, 1, 1, 1);
}
