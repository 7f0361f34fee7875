// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard, mouse and the game controller (joystick 0), which may be
// plugged in and pulled out while the game runs.
//
// The game samples input once per frame, so a key pressed and released
// between two frames would be missed; a press is therefore latched until the
// next frame's pump and reads as down in the frame that follows it.
#include <algorithm>
#include <iterator>
#include <utility>

#include "sdl/sdlKit.h"

using sdlkit::Win;

namespace {

// Keeps the state of keyboard, mouse and one game controller in a single static record, reached
// through In(), and answers the game's questions from it. HandleInputEvent writes key, button,
// wheel and pointer changes into the record, and the query functions read them back.
// BeginInputFrame has to run before a frame's events are handed over, because it wipes the latches
// and wheel count those events fill. Sticks and pad buttons are not stored: they are asked of SDL
// at each query, and events matter only for devices coming and going.
struct InputState {
  bool keyDown[kKitKeyCount] = {};
  bool keyTapped[kKitKeyCount] = {};
  bool buttonDown[2] = {};  // left, right
  bool buttonTapped[2] = {};
  int wheel = 0;                 // notches since the frame began
  // Kept unconverted; PointerX and PointerY map it to game pixels at each call, so a changed
  // letterbox takes effect without a new mouse event.
  int windowX = 0, windowY = 0;  // last pointer position in window coordinates
  // At most one of controller and joystick is set, since callers open a device only while
  // JoystickOpen() is false.
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // when the device has no controller mapping
  SDL_JoystickID joystickId = -1;
  // Set once SDL_InitSubSystem has succeeded, so that CaptureJoystick and LoadControllerMappings
  // start it once between them and CloseInput quits it once.
  bool controllerSubsystem = false;
  bool fullScreenToggle = false;  // Alt+Enter since the last TakeFullScreenToggle
};

InputState& In() {
  static InputState state;
  return state;
}

constexpr int kDeadZone = 12000;  // of 32767: a stick must be pushed well past its centre

// Gives the kit's key number, or -1 for a key the game does not know. The range cases need the
// kit's letters, digits, F keys and pad digits to be numbered consecutively.
int MapScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return kKeyA + (code - SDL_SCANCODE_A);
  // SDL puts 0 after 9 while the kit puts it first, so 0 sits in the table below. SDL_SCANCODE_3
  // is two past SDL_SCANCODE_1 and gives kKey0 + 1 + 2.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return kKey0 + 1 + (code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return kKeyF1 + (code - SDL_SCANCODE_F1);
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return kKeyPad0 + 1 + (code - SDL_SCANCODE_KP_1);
  static const struct {
    SDL_Scancode code;
    int key;
  } kTable[] = {
      {SDL_SCANCODE_LEFT, kKeyLeft},
      {SDL_SCANCODE_UP, kKeyUp},
      {SDL_SCANCODE_DOWN, kKeyDown},
      {SDL_SCANCODE_RIGHT, kKeyRight},
      {SDL_SCANCODE_SPACE, kKeySpace},
      {SDL_SCANCODE_LSHIFT, kKeyLeftShift},
      {SDL_SCANCODE_RSHIFT, kKeyRightShift},
      {SDL_SCANCODE_RETURN, kKeyReturn},
      {SDL_SCANCODE_RCTRL, kKeyRightCtrl},
      {SDL_SCANCODE_LCTRL, kKeyLeftCtrl},
      {SDL_SCANCODE_BACKSPACE, kKeyBackspace},
      {SDL_SCANCODE_TAB, kKeyTab},
      {SDL_SCANCODE_ESCAPE, kKeyEscape},
      {SDL_SCANCODE_0, kKey0},
      {SDL_SCANCODE_INSERT, kKeyInsert},
      {SDL_SCANCODE_DELETE, kKeyDelete},
      {SDL_SCANCODE_HOME, kKeyHome},
      {SDL_SCANCODE_END, kKeyEnd},
      {SDL_SCANCODE_PAGEUP, kKeyPageUp},
      {SDL_SCANCODE_PAGEDOWN, kKeyPageDown},
      {SDL_SCANCODE_PAUSE, kKeyPause},
      {SDL_SCANCODE_KP_0, kKeyPad0},
      {SDL_SCANCODE_KP_PLUS, kKeyPadPlus},
      {SDL_SCANCODE_KP_MINUS, kKeyPadMinus},
      {SDL_SCANCODE_KP_MULTIPLY, kKeyPadMultiply},
      {SDL_SCANCODE_KP_DIVIDE, kKeyPadDivide},
      {SDL_SCANCODE_KP_ENTER, kKeyPadEnter},
      {SDL_SCANCODE_COMMA, kKeyComma},
      {SDL_SCANCODE_PERIOD, kKeyPeriod},
      {SDL_SCANCODE_SLASH, kKeySlash},
      {SDL_SCANCODE_SEMICOLON, kKeySemicolon},
      {SDL_SCANCODE_APOSTROPHE, kKeyQuote},
      {SDL_SCANCODE_MINUS, kKeyMinus},
      {SDL_SCANCODE_EQUALS, kKeyEquals},
      {SDL_SCANCODE_LEFTBRACKET, kKeyLeftBracket},
      {SDL_SCANCODE_RIGHTBRACKET, kKeyRightBracket},
      {SDL_SCANCODE_GRAVE, kKeyBackquote},
  };
  for (const auto& entry : kTable) {
    if (entry.code == code) return entry.key;
  }
  return -1;
}

int MapButton(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return 0;
  if (button == SDL_BUTTON_RIGHT) return 1;
  return -1;
}

// Clearing the handles and the id makes a second call harmless and lets JoystickOpen() report that
// a new device may be opened.
void CloseJoystick() {
  InputState& in = In();
  if (in.controller) SDL_GameControllerClose(in.controller);
  if (in.joystick) SDL_JoystickClose(in.joystick);
  in.controller = nullptr;
  in.joystick = nullptr;
  in.joystickId = -1;
}

bool JoystickOpen() { return In().controller || In().joystick; }

// For a controller the index is SDL's mapped axis, for a plain joystick the device's raw axis
// number. A missing device or axis reads as 0, a centred stick.
int16_t Axis(int index) {
  InputState& in = In();
  if (in.controller)
    return SDL_GameControllerGetAxis(in.controller, static_cast<SDL_GameControllerAxis>(index));
  return in.joystick && SDL_JoystickNumAxes(in.joystick) > index ? SDL_JoystickGetAxis(in.joystick, index)
                                                                 : int16_t{0};
}

bool ControllerButton(SDL_GameControllerButton button) {
  return In().controller && SDL_GameControllerGetButton(In().controller, button);
}

// Opens device index as a controller, or as a plain joystick without a mapping.
bool OpenDevice(int index) {
  InputState& in = In();
  if (SDL_IsGameController(index)) in.controller = SDL_GameControllerOpen(index);
  // Also the fallback when a mapped controller fails to open.
  if (!in.controller) in.joystick = SDL_JoystickOpen(index);
  SDL_Joystick* device = in.controller ? SDL_GameControllerGetJoystick(in.controller) : in.joystick;
  // Device indices shift as pads come and go; the instance id stays with the device and is what
  // the removal events carry.
  in.joystickId = device ? SDL_JoystickInstanceID(device) : -1;
  return JoystickOpen();
}

// After a pull-out: the first device still present takes over.
void OpenAnyDevice() {
  for (int index = 0; index < SDL_NumJoysticks() && !JoystickOpen(); ++index) OpenDevice(index);
}

// The hat is a bit mask, so a diagonal such as left-up answers true for both directions. With a
// controller open the joystick handle is null and this is false.
bool Hat(Uint8 bit) {
  InputState& in = In();
  return in.joystick && SDL_JoystickNumHats(in.joystick) > 0 &&
         (SDL_JoystickGetHat(in.joystick, 0) & bit) != 0;
}

}  // namespace

namespace sdlkit {

// Clears only what belongs to one frame. keyDown and buttonDown stay, so a key still held goes on
// reading as down.
void BeginInputFrame() {
  InputState& in = In();
  std::fill(std::begin(in.keyTapped), std::end(in.keyTapped), false);
  in.buttonTapped[0] = in.buttonTapped[1] = false;
  in.wheel = 0;
}

void HandleInputEvent(const SDL_Event& event) {
  InputState& in = In();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = MapScancode(event.key.keysym.scancode);
      // Must come before the arrays are indexed, as -1 is no valid slot.
      if (key < 0) break;
      // Alt+Enter switches the window and full screen; its Return is no menu choice.
      if ((key == kKeyReturn || key == kKeyPadEnter) && event.type == SDL_KEYDOWN &&
          (event.key.keysym.mod & KMOD_ALT) != 0) {
        // Key repeat is ignored, or holding Alt+Enter would ask for the switch again and again.
        if (!event.key.repeat) in.fullScreenToggle = true;
        break;
      }
      const bool down = event.type == SDL_KEYDOWN;
      in.keyDown[key] = down;
      // Pressed and released within one frame, the key ends with keyDown false but keyTapped true,
      // so IsKeyDown still reports it until the next BeginInputFrame.
      if (down) in.keyTapped[key] = true;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MapButton(event.button.button);
      if (button < 0) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      in.buttonDown[button] = down;
      if (down) in.buttonTapped[button] = true;
      // The click's own position is taken too, so the pointer is right even without a motion event
      // before it.
      in.windowX = event.button.x;
      in.windowY = event.button.y;
      break;
    }
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports the opposite sign; negating it gives one direction for all
      // settings. Several events in a frame add up.
      in.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    case SDL_MOUSEMOTION:
      in.windowX = event.motion.x;
      in.windowY = event.motion.y;
      break;
    case SDL_WINDOWEVENT:
      // A button let go outside the window would otherwise stay down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.buttonDown[0] = in.buttonDown[1] = false;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
      // Pulling out a controller can raise both removal events. The first changes joystickId, so
      // the second no longer matches and the replacement device stays open.
      if (event.jdevice.which == in.joystickId) {
        // Closing comes first: OpenAnyDevice does nothing while a device counts as open.
        CloseJoystick();
        OpenAnyDevice();
      }
      break;
    // Here "which" is a device index, as OpenDevice expects, not the instance id of the removal
    // events.
    case SDL_JOYDEVICEADDED:
      // A pad plugged in while none is open is used at once.
      if (in.controllerSubsystem && !JoystickOpen()) OpenDevice(event.jdevice.which);
      break;
    default: break;
  }
}

// Forgets held keys, buttons and the pointer position, but leaves an open pad and a pending full
// screen toggle alone.
void OpenInput() {
  InputState& in = In();
  std::fill(std::begin(in.keyDown), std::end(in.keyDown), false);
  BeginInputFrame();
  in.buttonDown[0] = in.buttonDown[1] = false;
  in.windowX = in.windowY = 0;
}

void CloseInput() {
  // The device is closed before the subsystem it belongs to is shut down.
  CloseJoystick();
  if (In().controllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  In().controllerSubsystem = false;
}

}  // namespace sdlkit

bool IsKeyDown(int key) {
  if (key < 0 || key >= kKitKeyCount) return false;
  return In().keyDown[key] || In().keyTapped[key];
}

// Reading clears the request, so one press is reported to one caller only, and several presses
// before the call count as one.
bool TakeFullScreenToggle() { return std::exchange(In().fullScreenToggle, false); }

bool IsLeftButtonDown() { return In().buttonDown[0] || In().buttonTapped[0]; }
bool IsRightButtonDown() { return In().buttonDown[1] || In().buttonTapped[1]; }

int WheelSteps() { return In().wheel; }

int PointerX() {
  int x = 0, y = 0;
  WindowToGame(sdlkit::WindowLetterbox(), Win().width, Win().height, In().windowX, In().windowY, x, y);
  return x;
}

int PointerY() {
  int x = 0, y = 0;
  WindowToGame(sdlkit::WindowLetterbox(), Win().width, Win().height, In().windowX, In().windowY, x, y);
  return y;
}

void MovePointer(int x, int y) {
  int wx = 0, wy = 0;
  GameToWindow(sdlkit::WindowLetterbox(), Win().width, Win().height, x, y, wx, wy);
  // Stored at once, so PointerX and PointerY give the new place before SDL delivers the motion
  // event.
  In().windowX = wx;
  In().windowY = wy;
  if (Win().window) SDL_WarpMouseInWindow(Win().window, wx, wy);
}

// The main loop asks every frame; only a change goes to the window system.
void ShowPointer() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) != SDL_ENABLE) SDL_ShowCursor(SDL_ENABLE);
}

void HidePointer() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) != SDL_DISABLE) SDL_ShowCursor(SDL_DISABLE);
}

void ReleasePointerClip() {
  if (Win().window) SDL_SetWindowGrab(Win().window, SDL_FALSE);
}

// Only id 0 exists, and calling again with a device open changes nothing. When none is found the
// result is false but the subsystem stays running, so a pad plugged in later is opened by
// HandleInputEvent.
bool CaptureJoystick(int id) {
  InputState& in = In();
  if (id != 0) return false;
  if (JoystickOpen()) return true;
  if (!in.controllerSubsystem) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    in.controllerSubsystem = true;
  }
  OpenAnyDevice();
  return JoystickOpen();
}

bool JoystickAttached(int id) { return id == 0 && JoystickOpen(); }

// Returns -1 when the subsystem cannot start, 0 without a file, otherwise SDL's result. Mappings
// are consulted when a device is opened, so one already open as a plain joystick stays one until
// reopened.
int LoadControllerMappings(const std::string& path) {
  InputState& in = In();
  if (!in.controllerSubsystem) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return -1;
    in.controllerSubsystem = true;
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return 0;  // no file of extra mappings
  // The 1 tells SDL to close the file itself.
  return SDL_GameControllerAddMappingsFromRW(file, 1);
}

// The range tests run in ascending order and rely on the kPad constants being grouped: buttons,
// then right stick, then triggers.
bool PadInputDown(int id, int input) {
  InputState& in = In();
  if (id != 0 || !JoystickOpen() || input < 0 || input >= kPadInputCount) return false;
  switch (input) {
    case kPadLeft: return JoystickLeft(0);
    case kPadRight: return JoystickRight(0);
    case kPadUp: return JoystickUp(0);
    case kPadDown: return JoystickDown(0);
    default: break;
  }
  // The distance from kPadButtonA becomes a bit: two past it gives mask 4, button 2.
  if (input <= kPadRightShoulder) return JoystickButton(0, 1 << (input - kPadButtonA));
  if (input <= kPadRightStickDown) {
    // Even k is the negative direction and k / 2 picks the axis: on a plain joystick, k = 3 (down)
    // reads axis 3 with sign +1.
    const int k = input - kPadRightStickLeft;  // left, right, up, down
    const int axis = in.controller ? (k < 2 ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_RIGHTY)
                                   : 2 + k / 2;
    // The product is an int, so even -32768 can be negated. A value of exactly 12000 still counts
    // as released.
    return (k % 2 == 0 ? -1 : 1) * Axis(axis) > kDeadZone;
  }
  const int trigger = input - kPadLeftTrigger;
  // A plain joystick has no named triggers; its raw axes 4 and 5 are read instead.
  const int axis = in.controller ? SDL_CONTROLLER_AXIS_TRIGGERLEFT + trigger : 4 + trigger;
  return Axis(axis) > kDeadZone;
}

namespace {
// A direction is held on the d-pad, the hat or past the dead zone of the left stick.
bool JoystickDirection(int id, SDL_GameControllerButton button, Uint8 hat, int axis, int sign) {
  return id == 0 && JoystickOpen() && (ControllerButton(button) || Hat(hat) || sign * Axis(axis) > kDeadZone);
}
}  // namespace

bool JoystickLeft(int id) {
  return JoystickDirection(id, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_HAT_LEFT, 0, -1);
}
bool JoystickRight(int id) {
  return JoystickDirection(id, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_HAT_RIGHT, 0, 1);
}
// SDL's vertical axes grow downwards, hence -1 for up.
bool JoystickUp(int id) { return JoystickDirection(id, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_HAT_UP, 1, -1); }
bool JoystickDown(int id) {
  return JoystickDirection(id, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_HAT_DOWN, 1, 1);
}

// True when at least one button in the mask is held: mask 5 asks for button 0 or 2. Bits above 15
// are ignored.
bool JoystickButton(int id, int mask) {
  InputState& in = In();
  if (id != 0 || !JoystickOpen()) return false;
  for (int bit = 0; bit < 16; ++bit) {
    if (!(mask & (1 << bit))) continue;
    // Controller buttons count A, B, X, Y, Back, Guide, Start, ...
    if (in.controller && bit < SDL_CONTROLLER_BUTTON_MAX &&
        SDL_GameControllerGetButton(in.controller, static_cast<SDL_GameControllerButton>(bit)))
      return true;
    // A plain joystick's buttons are numbered by the device, so the same bit may be a different
    // button than on a controller.
    if (in.joystick && bit < SDL_JoystickNumButtons(in.joystick) && SDL_JoystickGetButton(in.joystick, bit))
      return true;
  }
  return false;
}
