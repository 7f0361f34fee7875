// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "contentManifest.h"
#include "formats/poCatalog.h"
#include "optionsLayout.h"
#include "pictures.h"
#include "util/language.h"

namespace pictures {

using namespace gen;

namespace {

std::string pictureLanguage = "en";
const PoCatalog* pictureCatalogue = nullptr;

}  // namespace

void UseLanguage(const std::string& code, const PoCatalog* catalogue) {
  pictureLanguage = code;
  pictureCatalogue = catalogue;
}

const std::string& PictureLanguage() { return pictureLanguage; }

std::string Tr(const std::string& english, const std::string& context) {
  const std::string* found = pictureCatalogue ? pictureCatalogue->Find(english, context) : nullptr;
  return found ? *found : english;
}

namespace {

// ---- text blocks with highlighted words (help and about) ----

// A paragraph is a string; "- " at its start makes it a bullet and text
// between stars is drawn bold in gold.
struct PlacedWord {
  std::string text;
  bool highlight;
  float x;
};
struct TextLine {
  std::vector<PlacedWord> words;
  bool paragraphStart;
  bool bullet;
};

std::vector<TextLine> WrapParagraphs(const Fonts& fonts, const std::vector<std::string>& paragraphs,
                                     float size, float width, float bulletIndent) {
  std::vector<TextLine> lines;
  const float space = fonts.regular.Measure(" ", size).advance;
  for (const std::string& paragraph : paragraphs) {
    const bool bullet = paragraph.rfind("- ", 0) == 0;
    const float indent = bullet ? bulletIndent : 0;
    lines.push_back({{}, true, bullet});
    float pen = indent;
    bool highlight = false;
    size_t i = bullet ? 2 : 0;
    while (i < paragraph.size()) {
      const size_t end = std::min(paragraph.find(' ', i), paragraph.size());
      const std::string word = paragraph.substr(i, end - i);
      i = end + 1;
      // Split the word where a star switches the highlight ("*x2*," gives "x2" and ",").
      std::vector<PlacedWord> pieces;
      float w = 0;
      std::string piece;
      auto flush = [&] {
        if (piece.empty()) return;
        const float advance = (highlight ? fonts.bold : fonts.regular).Measure(piece, size).advance;
        pieces.push_back({piece, highlight, w});
        w += advance;
        piece.clear();
      };
      for (char ch : word) {
        if (ch == '*') {
          flush();
          highlight = !highlight;
        } else {
          piece += ch;
        }
      }
      flush();
      if (pieces.empty()) continue;
      if (!lines.back().words.empty() && pen + w > width) {
        lines.push_back({{}, false, bullet});
        pen = indent;
      }
      for (PlacedWord& p : pieces) {
        p.x += pen;
        lines.back().words.push_back(p);
      }
      pen += w + space;
    }
  }
  return lines;
}

float BlockHeight(const std::vector<TextLine>& lines, float size) {
  float h = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    h += size * 1.22f + (lines[i].paragraphStart && i ? size * 0.35f : 0);
  return h;
}

// Largest size up to maxSize at which the paragraphs, wrapped to the box's
// width, fit its height.
float FitTextBlock(const Frame& f, const std::vector<std::string>& paragraphs, Rect box, float maxSize) {
  float size = maxSize;
  for (; size > f.S(7); size -= 0.25f)
    if (BlockHeight(WrapParagraphs(f.fonts, paragraphs, size, box.Width(), f.S(10)), size) <= box.Height())
      break;
  return size;
}

void DrawTextBlock(Canvas& c, const Frame& f, const std::vector<std::string>& paragraphs, Rect box,
                   float size) {
  const std::vector<TextLine> lines = WrapParagraphs(f.fonts, paragraphs, size, box.Width(), f.S(10));
  const TextStyle body = PlainText(f, theme::kCream);
  TextStyle gold = PlainText(f, Brighter(theme::kGold, 0.15f));
  float y = box.y0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].paragraphStart && i) y += size * 0.35f;
    const float baseline = std::round(y + size * 0.93f);
    if (lines[i].paragraphStart && lines[i].bullet)
      c.FillShape(CircleShape(box.x0 + f.S(3.5f), baseline - size * 0.36f, size * 0.17f), theme::kGold);
    for (const PlacedWord& w : lines[i].words)
      DrawText(c, w.highlight ? f.fonts.bold : f.fonts.regular, w.text, size, std::round(box.x0 + w.x),
               baseline, w.highlight ? gold : body);
    y += size * 1.22f;
  }
}

// ---- buttons ----

enum class ButtonKind { Label, Value, Pill, ArrowLeft, ArrowRight };

// The options labels begin where the menu arrow points and a row of faint
// dots leads from the words to a fixed gap before the row's arrows, so every
// row reads the same way whatever the length of its words. The controls
// entry below the panel is a label of the same kind without dots.

struct ButtonInfo {
  ButtonKind kind;
  std::string text;
  int group;                 // buttons of one group share a text size
  const char* context = "";  // of the translation; nullptr: the same words in every language
};

// The button's words in the pictures' language.
std::string Words(const ButtonInfo& info) { return info.context ? Tr(info.text, info.context) : info.text; }

const std::map<std::string, ButtonInfo>& Buttons() {
  static const std::map<std::string, ButtonInfo> buttons = [] {
    std::map<std::string, ButtonInfo> b = {
        {"Help", {ButtonKind::Label, "Help", 1}},
        {"About", {ButtonKind::Label, "About", 1}},
        {"Options", {ButtonKind::Label, "Options", 1}},
        {"NewGame", {ButtonKind::Label, "New Game", 1}},
        {"Resume", {ButtonKind::Label, "Resume", 1}},
        {"Daily", {ButtonKind::Label, "Daily", 1}},
        {"Scores", {ButtonKind::Label, "Scores", 1}},
        {"QuitEntry", {ButtonKind::Label, "Quit", 1, "main menu"}},  // "Quit" is the play screen's
        {"FXVol", {ButtonKind::Label, "Effects volume", 2}},
        {"MVol", {ButtonKind::Label, "Music volume", 2}},
        {"Res", {ButtonKind::Label, "Resolution", 2}},
        {"Mode", {ButtonKind::Label, "Mode", 2}},
        {"Look", {ButtonKind::Label, "Colour & motion", 2}},
        {"Lang", {ButtonKind::Label, "Language", 2}},
        {"Controls", {ButtonKind::Label, "Controls", 2}},
        {"Apply", {ButtonKind::Pill, "Apply", 3}},
        {"Quit", {ButtonKind::Pill, "Quit", 4}},
        {"Done", {ButtonKind::Pill, "Done", 4}},
        {"ArrowL", {ButtonKind::ArrowLeft, "", 0}},
        {"ArrowR", {ButtonKind::ArrowRight, "", 0}},
        {"640-16", {ButtonKind::Value, "640 x 480, 16 bit", 6}},
        {"800-16", {ButtonKind::Value, "800 x 600, 16 bit", 6}},
        {"1024-16", {ButtonKind::Value, "1024 x 768, 16 bit", 6}},
        {"640-32", {ButtonKind::Value, "640 x 480, 32 bit", 6}},
        {"800-32", {ButtonKind::Value, "800 x 600, 32 bit", 6}},
        {"1024-32", {ButtonKind::Value, "1024 x 768, 32 bit", 6}},
        {"Full", {ButtonKind::Value, "Full screen", 6}},
        {"Win", {ButtonKind::Value, "Window", 6}},
        {"LookStd", {ButtonKind::Value, "Standard", 6}},
        {"LookSafe", {ButtonKind::Value, "Safe colours", 6}},
        {"LookCalm", {ButtonKind::Value, "Calm", 6}},
        {"LookBoth", {ButtonKind::Value, "Safe + calm", 6}},
    };
    for (int i = 0; i <= 10; ++i) b[std::to_string(i)] = {ButtonKind::Value, std::to_string(i), 5};
    // Each language by its name in itself, the same picture in every language.
    for (const LanguageInfo& language : AllLanguages())
      b[std::string("Lang-") + language.code] = {ButtonKind::Value, language.ownName, 6, nullptr};
    return b;
  }();
  return buttons;
}

// Width of the Apply pill in its picture: all of it where there is room,
// less where the slid value picture would otherwise touch it.
float ApplyPillWidth(const Frame& f, float pictureWidth) {
  return std::min(pictureWidth,
                  static_cast<float>(ApplyRoomAt(static_cast<int>(std::lround(640.0f * f.scale)))) - f.S(3));
}

// Done keeps the size of the Quit button it lies over; its picture goes on
// to the right with the key that does the same.
float DonePillWidth(const Frame& f) { return std::floor(f.S(53)); }

const Font& ButtonFont(const Frame& f, const ButtonInfo& info) {
  return info.kind == ButtonKind::Value || info.group == 3 ? f.fonts.condensedBold : f.fonts.bold;
}

int ScreenWidth(const Frame& f) { return static_cast<int>(std::lround(640.0f * f.scale)); }

// Pixels between the end of an options label's text and the right edge of
// its picture, chosen so that the text ends the same distance before the
// row's left arrow on every row.
float LabelRightMargin(const Frame& f, int row, float pictureWidth) {
  const OptionRowPlaces places = OptionRowAt(row, ScreenWidth(f));
  const float beyond = static_cast<float>(places.pictureRoom) - pictureWidth;  // picture end to arrow
  return std::max(0.0f, static_cast<float>(LabelGapAt(ScreenWidth(f))) - beyond);
}

Rect TextBox(const Frame& f, const std::string& name, const ButtonInfo& info, float w, float h) {
  const float mx = info.kind == ButtonKind::Label ? f.S(2.5f) : f.S(5);
  const float my = info.kind == ButtonKind::Pill && h > f.S(24) ? f.S(7) : f.S(2.5f);
  const int row = OptionRowOf(name.c_str());
  if (row >= 0) return {mx, my, w - LabelRightMargin(f, row, w), h - my};
  // Apply's words, as large as the values' own, clear of the rounded ends.
  if (name == "Apply") return {f.S(8), f.S(4), ApplyPillWidth(f, w) - f.S(8), h - f.S(4)};
  if (name == "Done") return {mx, my, DonePillWidth(f) - mx, h - my};
  return {mx, my, w - mx, h - my};
}

// Largest size that fits every button of the group at this scale.
float GroupTextSize(const Frame& f, int group) {
  static std::map<std::tuple<int, float, std::string>, float> cache;
  const auto key = std::make_tuple(group, f.scale, PictureLanguage());
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  float size = f.S(16);
  for (const LayoutPicture& p : LayoutPictures()) {
    const std::string name = p.name;
    const std::string base = name.substr(0, name.size() - 1);
    const auto it = Buttons().find(base);
    if (it == Buttons().end() || it->second.group != group || name.back() != 'S') continue;
    const Rect box = TextBox(f, base, it->second, static_cast<float>(PictureWidthAt(p, ScreenWidth(f))),
                             std::floor(f.S(static_cast<float>(p.height))));
    size =
        std::min(size, ButtonFont(f, it->second).FitSize(Words(it->second), box.Width(), box.Height(), size));
  }
  cache[key] = size;
  return size;
}

// Faint dots from just after the words to the end of the text box, the last
// one ending exactly there.
void DrawLeader(Canvas& c, const Frame& f, float from, float to, float y, bool active) {
  const float r = std::max(0.75f, f.S(0.9f)), step = f.S(5);
  const Color dot = active ? Rgba(1, 0.93f, 0.7f, 0.8f) : WithAlpha(Hex(0xd9c58f), 0.55f);
  for (float x = to - r; x - r >= from; x -= step) c.FillShape(CircleShape(x, y, r), dot);
}

void DrawLabelButton(Canvas& c, const Frame& f, const std::string& name, const ButtonInfo& info,
                     bool active) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float size = GroupTextSize(f, info.group);
  const Font& font = ButtonFont(f, info);
  const Rect box = TextBox(f, name, info, w, h);
  const bool optionRow = OptionRowOf(name.c_str()) >= 0;
  const bool menuEntry = !optionRow && name != "Controls";
  const std::string words = Words(info);
  const TextMetrics m = font.Measure(words, size);
  const float inkWidth = static_cast<float>(m.InkWidth());
  // Menu entries are centred; option labels and the controls entry begin at
  // the left, except that words too long for a leader end at the box's end.
  const float leaderRoom = box.x1 - (box.x0 + inkWidth) - f.S(4);
  float inkLeft = menuEntry ? std::floor(w * 0.5f - inkWidth * 0.5f + 0.5f) : std::round(box.x0);
  if (optionRow && leaderRoom < f.S(6)) inkLeft = box.x1 - inkWidth;
  TextStyle style = PlainText(f, Hex(0xd9c58f));
  if (active) {
    // A warm light bar behind the words, fading towards both ends.
    const float x0 = menuEntry ? 0 : std::max(0.0f, inkLeft - f.S(10)), x1 = w;
    c.FillShape(RoundedRectShape({x0, 0, x1, h}, h * 0.5f), [x0, x1](float x, float) {
      const float t = 1 - std::fabs((x - x0) / (x1 - x0) - 0.5f) * 2;
      return Rgba(1.0f, 0.75f, 0.3f, 0.38f * std::min(1.0f, t * 2.2f));
    });
    style.fill = VerticalGradient(h * 0.2f, Hex(0xffffff), h * 0.8f, Hex(0xffe08a));
    style.glow = Rgba(1, 0.8f, 0.3f, 0.9f);
    style.glowBlur = f.S(3);
  }
  if (optionRow && leaderRoom >= f.S(6)) {
    // On the baseline, as DrawTextLeft places it.
    const float baseline = std::floor(h * 0.5f - static_cast<float>(m.inkTop + m.inkBottom) * 0.5f + 0.5f);
    DrawLeader(c, f, inkLeft + inkWidth + f.S(4), box.x1, baseline - std::max(0.75f, f.S(0.9f)), active);
  }
  if (menuEntry) {
    // The main menu's words share one baseline, capitals centred and
    // descenders below, so the column reads evenly spaced whatever the letters.
    const TextMetrics cap = font.Measure("H", size);
    const float baseline =
        std::floor(h * 0.5f - static_cast<float>(cap.inkTop + cap.inkBottom) * 0.5f + 0.5f);
    DrawText(c, font, words, size, inkLeft - static_cast<float>(m.inkLeft), baseline, style);
    return;
  }
  DrawTextLeft(c, font, words, size, inkLeft, h * 0.5f, style);
}

void DrawValueButton(Canvas& c, const Frame& f, const ButtonInfo& info, bool active) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const Shape chip = RoundedRectShape({f.S(1), f.S(1), w - f.S(1), h - f.S(1)}, f.S(5));
  // The chosen value lights up warm gold; the others stay dark blue.
  if (active) {
    c.Glow(chip, f.S(2), Rgba(1, 0.75f, 0.3f, 0.6f));
    c.FillShape(chip, VerticalGradient(0, Hex(0x8a6418, 0.92f), h, Hex(0x3c2806, 0.92f)));
  } else {
    c.FillShape(chip, VerticalGradient(0, Hex(0x050a1e, 0.78f), h, Hex(0x14244e, 0.78f)));
  }
  c.FillShape(Outline(chip, std::max(1.0f, f.S(1))), active ? Hex(0xffe9a8) : Hex(0x6b7fb8, 0.6f));
  TextStyle style = PlainText(f, active ? Hex(0xffffff) : theme::kCream);
  const float size = GroupTextSize(f, info.group);
  DrawTextCentered(c, ButtonFont(f, info), Words(info), size, w * 0.5f, h * 0.5f, style);
}

// A quiet key top with its name, between x0 and x1 around the middle row cy.
void DrawKeyCap(Canvas& c, const Frame& f, const std::string& key, float x0, float x1, float cy) {
  const Rect cap{x0, cy - f.S(8), x1, cy + f.S(8)};
  const Shape top = RoundedRectShape(cap, f.S(3.5f));
  c.DropShadow(top, 0, f.S(1), f.S(1.5f), Rgba(0, 0, 0, 0.6f));
  c.FillShape(top, VerticalGradient(cap.y0, Hex(0x24304f, 0.92f), cap.y1, Hex(0x0c1328, 0.92f)));
  c.FillShape(Outline(top, std::max(1.0f, f.S(0.9f))), Hex(0x9fb0d8, 0.85f));
  const float size = f.fonts.bold.FitSize(key, cap.Width() - f.S(6), cap.Height() - f.S(6), f.S(10));
  DrawTextCentered(c, f.fonts.bold, key, size, cap.CenterX(), cap.CenterY(), PlainText(f, theme::kCream));
}

void DrawPillButton(Canvas& c, const Frame& f, const std::string& name, const ButtonInfo& info, bool active) {
  const float h = static_cast<float>(c.Height());
  // Apply stands where the value picture slides away from; it stays clear of
  // the picture's new place.
  const float w = name == "Apply"  ? ApplyPillWidth(f, static_cast<float>(c.Width()))
                  : name == "Done" ? DonePillWidth(f)
                                   : static_cast<float>(c.Width());
  const float inset = h > f.S(20) ? f.S(2) : f.S(1);
  const Rect r{inset, inset, w - inset, h - inset};
  const Shape pill = RoundedRectShape(r, r.Height() * 0.45f);
  const Color body = active ? Hex(0xe0a030) : Hex(0x2a4a9a);
  c.DropShadow(pill, 0, f.S(1), f.S(2), Rgba(0, 0, 0, 0.6f));
  c.FillShape(pill, VerticalGradient(r.y0, Brighter(body, 0.35f), r.y1, Darker(body, 0.35f)));
  c.FillShape(RoundedRectShape({r.x0 + f.S(2), r.y0 + f.S(1), r.x1 - f.S(2), r.CenterY()}, r.Height() * 0.4f),
              VerticalGradient(r.y0, Rgba(1, 1, 1, 0.35f), r.CenterY(), Rgba(1, 1, 1, 0.04f)));
  c.Bevel(pill, f.S(2.5f), Rgba(1, 1, 1, 0.4f), Rgba(0, 0, 0, 0.4f));
  c.FillShape(Outline(pill, std::max(1.0f, f.S(1))), active ? Hex(0xfff0b0) : WithAlpha(theme::kGold, 0.85f));
  TextStyle style = PlainText(f, active ? Hex(0x2a1600) : Hex(0xfff0c8));
  if (active) style.shadow = Rgba(1, 1, 0.8f, 0.5f);
  const float size = GroupTextSize(f, info.group);
  DrawTextCentered(c, ButtonFont(f, info), Words(info), size, w * 0.5f, h * 0.5f, style);
  if (name == "Done") DrawKeyCap(c, f, "Esc", w + f.S(4), static_cast<float>(c.Width()) - f.S(2), h * 0.5f);
}

// The small arrows beside the option values. At rest a quiet steel-blue
// arrow; highlighted a white arrow on a lit gold plate, the way a chosen
// value lights up, so a held or pointed-at arrow shows as plainly as the
// other buttons' highlight.
void DrawArrowButton(Canvas& c, const Frame& f, bool pointsRight, bool active) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float x0 = f.S(3.5f), x1 = w - f.S(3.5f), y0 = f.S(4), y1 = h - f.S(4);
  std::vector<Point> tri = pointsRight ? std::vector<Point>{{x0, y0}, {x1, h * 0.5f}, {x0, y1}}
                                       : std::vector<Point>{{x1, y0}, {x0, h * 0.5f}, {x1, y1}};
  const Shape arrow = Grown(PolygonShape(tri), -f.S(0.3f));
  if (active) {
    const Shape plate = RoundedRectShape({f.S(0.5f), f.S(1), w - f.S(0.5f), h - f.S(1)}, f.S(3.5f));
    c.FillShape(plate, VerticalGradient(0, Hex(0xf2b640), h, Hex(0x9a5a10)));
    c.FillShape(Outline(plate, std::max(1.0f, f.S(0.8f))), Hex(0xfff0b0));
    c.FillShape(Grown(arrow, f.S(0.8f)), Rgba(0.3f, 0.12f, 0, 0.9f));
    c.FillShape(arrow, VerticalGradient(y0, Hex(0xffffff), y1, Hex(0xfff0c8)));
  } else {
    c.FillShape(Grown(arrow, f.S(1)), Rgba(0.02f, 0.04f, 0.1f, 0.85f));
    c.FillShape(arrow, VerticalGradient(y0, Hex(0x5a6c9c), y1, Hex(0x2c3a64)));
    c.FillShape(Outline(arrow, std::max(1.0f, f.S(0.8f))), Hex(0x9fb0d8, 0.9f));
  }
}

}  // namespace

bool DrawButton(const std::string& name, bool active, const Frame& f, Canvas& out) {
  const auto it = Buttons().find(name);
  if (it == Buttons().end()) return false;
  out = Canvas(f.width, f.height);
  switch (it->second.kind) {
    case ButtonKind::Label: DrawLabelButton(out, f, name, it->second, active); break;
    case ButtonKind::Value: DrawValueButton(out, f, it->second, active); break;
    case ButtonKind::Pill: DrawPillButton(out, f, name, it->second, active); break;
    case ButtonKind::ArrowLeft: DrawArrowButton(out, f, false, active); break;
    case ButtonKind::ArrowRight: DrawArrowButton(out, f, true, active); break;
  }
  return true;
}

Canvas DrawWindow(const Frame& f) {
  Canvas c(f.width, f.height);
  const Rect panel{f.S(4), f.S(3), static_cast<float>(f.width) - f.S(4),
                   static_cast<float>(f.height) - f.S(5)};
  PaintGlassPanel(c, f, panel, f.S(16), theme::kGlass, theme::kGold, 1.0f);
  // A faint inner rule framing the content.
  c.FillShape(Outline(RoundedRectShape(panel.Inset(f.S(7)), f.S(11)), std::max(1.0f, f.S(0.8f))),
              Rgba(0.75f, 0.82f, 1.0f, 0.18f));
  return c;
}

// The summary's and the score table's panel: the menu panel's glass, taller.
Canvas DrawSheet(const Frame& f) { return DrawWindow(f); }

Canvas DrawScoreCel(const Frame& f) {
  Canvas c(f.width, f.height);
  const float cx = static_cast<float>(f.width) * 0.5f;
  const Rect plate{cx - f.S(112), f.S(4), cx + f.S(112), f.S(30)};
  // Gold wings left and right of the plate.
  for (float side : {-1.0f, 1.0f}) {
    const float from = cx + side * f.S(116), to = cx + side * f.S(190);
    c.FillShape(
        LineShape({from, f.S(17)}, {to, f.S(17)}, f.S(1.4f)),
        LinearGradient({from, 0}, WithAlpha(theme::kGold, 0.9f), {to, 0}, WithAlpha(theme::kGold, 0)));
    const float dx = cx + side * f.S(122);
    c.FillShape(PolygonShape({{dx - f.S(4), f.S(17)}, {dx, f.S(13)}, {dx + f.S(4), f.S(17)}, {dx, f.S(21)}}),
                theme::kGold);
  }
  const Shape shape = RoundedRectShape(plate, plate.Height() * 0.5f);
  c.DropShadow(shape, 0, f.S(2), f.S(4), Rgba(0, 0, 0, 0.6f));
  c.FillShape(shape, VerticalGradient(plate.y0, Hex(0x0b1330, 0.95f), plate.y1, Hex(0x03060f, 0.95f)));
  c.Bevel(shape, f.S(3), Rgba(1, 1, 1, 0.2f), Rgba(0, 0, 0, 0.5f));
  c.FillShape(Outline(shape, std::max(1.0f, f.S(1.3f))),
              VerticalGradient(plate.y0, theme::kPaleGold, plate.y1, theme::kDarkGold));
  return c;
}

Canvas DrawAbout(const Frame& f) {
  Canvas c(f.width, f.height);
  const float cx = static_cast<float>(f.width) * 0.5f;
  TextStyle logo = GoldText(f, 0.5f);
  logo.fill = VerticalGradient(f.S(8), theme::kPaleGold, f.S(40), Hex(0xd8962a));
  logo.outline = Hex(0x3a2000, 0.9f);
  logo.outlineWidth = f.S(1);
  DrawTextCentered(c, f.fonts.logo, "Glyphor", f.S(36), cx, f.S(24), logo);
  DrawTextCentered(c, f.fonts.bold, "v.1.0", f.S(10), cx + f.S(96), f.S(33), PlainText(f, theme::kGold));
  const std::string tagline = Tr("A word game of falling letter cubes");
  DrawTextCentered(
      c, f.fonts.regular, tagline,
      f.fonts.regular.FitSize(tagline, static_cast<float>(f.width) - f.S(12), f.S(20), f.S(12.5f)), cx,
      f.S(56), PlainText(f, theme::kCream));
  c.FillShape(LineShape({cx - f.S(130), f.S(70)}, {cx + f.S(130), f.S(70)}, f.S(1)), [&](float x, float) {
    return WithAlpha(theme::kGold, 0.8f * (1 - std::fabs(x - cx) / f.S(130)));
  });
  const char* credits[] = {"Made with our own tools", "Words: SCOWL-based word list",
                           "Meanings: WordNet 3.0, Princeton University", "Font: DejaVu"};
  for (int i = 0; i < 4; ++i) {
    const std::string line = Tr(credits[i]);
    const float size =
        f.fonts.regular.FitSize(line, static_cast<float>(f.width) - f.S(12), f.S(16), f.S(10.5f));
    DrawTextCentered(c, f.fonts.regular, line, size, cx, f.S(84 + 14 * i), PlainText(f, Hex(0xc8cde0)));
  }
  return c;
}

Canvas DrawHelp(const Frame& f, int page) {
  static const char* titles[4] = {"How to play", "Controls", "Scoring", "Levels"};
  static const std::vector<std::string> pages[4] = {
      {"Letter cubes fall one at a time into a well *9 cells wide* and *10 cells high*. Every cube carries "
       "six "
       "letters; turn the falling cube so the letter you want faces you.",
       "When a cube lands, words of *3 to 9 letters* along its row, its column and both diagonals score and "
       "vanish. The cubes above fall into the gaps and can spell more words."},
      // The game writes this page's lines itself, with the keys the player has bound.
      {},
      {"- Every letter has a value; rare letters are worth more.",
       "- Several words from one landing count extra: the second word *x2*, the third *x3*, and so on.",
       "- Levels 3 and 4 *double* the points, levels 5 and 6 *triple* them.",
       "- A word that is among your *last 16* words scores nothing again."},
      {"- There are *six levels*, each with its own colour.",
       "- Win a level by forming a word in which at least *six cubes* show the level's colour.",
       "- The game ends when a new cube has no room at the top of the middle column.",
       "- When you leave, your game is *saved* and can be resumed from the menu."},
  };
  Canvas c(f.width, f.height);
  const float w = static_cast<float>(f.width);
  DrawTextLeft(c, f.fonts.bold, Tr(titles[page]), f.S(15), f.S(6), f.S(10), GoldText(f, 0.35f));
  DrawTextCentered(c, f.fonts.regular, std::to_string(page + 1) + " / 4", f.S(10), w - f.S(20), f.S(10),
                   PlainText(f, Hex(0x9fb0d8)));
  c.FillShape(LineShape({f.S(6), f.S(21)}, {w - f.S(6), f.S(21)}, std::max(1.0f, f.S(0.8f))),
              LinearGradient({f.S(6), 0}, WithAlpha(theme::kGold, 0.85f), {w - f.S(6), 0},
                             WithAlpha(theme::kGold, 0.05f)));
  // One text size for all four pages, the largest at which the fullest fits,
  // so turning a page does not change the size of the print.
  const Rect box{f.S(6), f.S(26), w - f.S(6), static_cast<float>(f.height) - f.S(2)};
  // The controls page, whose lines the game writes, is sized as it reads with
  // the original keys, so the print keeps the size it always had.
  static const std::vector<std::string> controlsAsSized = {
      "- *Space* switches between *Rotate* and *Move* mode.",
      "- Rotate mode: the *arrow keys* turn the cube a quarter turn left, right, up or down.",
      "- Move mode: *Left* and *Right* move the cube one cell, *Down* drops it one row. Hold *Down* to land "
      "it "
      "at once for a bonus point.",
      "- *P* or *Pause* pauses. *Escape* saves the game and returns to the menu.",
      "- A joystick works too: *button 1* switches mode, *button 2* pauses."};
  const auto translated = [](const std::vector<std::string>& paragraphs) {
    std::vector<std::string> words;
    for (const std::string& paragraph : paragraphs) words.push_back(Tr(paragraph));
    return words;
  };
  float size = f.S(12.5f);
  for (const std::vector<std::string>& paragraphs : pages)
    size = std::min(
        size, FitTextBlock(f, paragraphs.empty() ? controlsAsSized : translated(paragraphs), box, size));
  DrawTextBlock(c, f, translated(pages[page]), box, size);
  return c;
}

Canvas DrawArrow(const Frame& f) {
  Canvas c(f.width, f.height);
  // Shaft and head of a right-pointing arrow. Its middle sits at y 10.5, where
  // the menu item's text is when the arrow stands at that item's place; the
  // tip, its rim and its glow end a few pixels before the picture's edge.
  const std::vector<Point> points = {{f.S(6), f.S(8.5f)},   {f.S(20), f.S(8.5f)},  {f.S(20), f.S(5.5f)},
                                     {f.S(31), f.S(10.5f)}, {f.S(20), f.S(15.5f)}, {f.S(20), f.S(12.5f)},
                                     {f.S(6), f.S(12.5f)}};
  const Shape arrow = Grown(PolygonShape(points), f.S(0.5f));
  c.Glow(arrow, f.S(2.5f), Rgba(1, 0.75f, 0.25f, 0.6f));
  c.DropShadow(arrow, f.S(1), f.S(1.5f), f.S(2), Rgba(0, 0, 0, 0.7f));
  c.FillShape(Grown(arrow, f.S(1)), Hex(0x2a1600));
  c.FillShape(arrow, VerticalGradient(f.S(5.5f), Hex(0xfff4c0), f.S(15.5f), Hex(0xd08a1c)));
  c.Bevel(arrow, f.S(2), Rgba(1, 1, 1, 0.6f), Rgba(0.3f, 0.15f, 0, 0.5f));
  return c;
}

Canvas DrawPointer(const Frame& f) {
  Canvas c(f.width, f.height);
  // Classic pointer, tip on the top-left pixel.
  const float k = static_cast<float>(f.width) / 25.0f;
  std::vector<Point> points = {{0.6f, 0.6f},   {0.6f, 17.5f}, {4.8f, 13.6f}, {8.0f, 21.0f},
                               {11.2f, 19.6f}, {8.1f, 12.6f}, {13.8f, 12.6f}};
  for (Point& p : points) p = {p.x * k, p.y * k};
  const Shape pointer = PolygonShape(points);
  c.DropShadow(pointer, k * 1.5f, k * 1.5f, k * 1.5f, Rgba(0, 0, 0, 0.45f));
  c.FillShape(Grown(pointer, std::max(1.0f, k)), Hex(0x000000));
  c.FillShape(pointer, VerticalGradient(0, Hex(0xffffff), 20 * k, Hex(0xffe6a0)));
  return c;
}

Canvas DrawLoad(const Frame& f) {
  // Shown on a black screen: outside the rounded panel the picture is
  // transparent black, so no square corners show around it.
  Canvas c(f.width, f.height);
  const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
  const Shape panel = RoundedRectShape({1, 1, w - 1, h - 1}, 18);
  c.FillShape(panel, RadialGradient(w * 0.5f, h * 0.45f, w * 0.6f, Hex(0x1a2c66), theme::kNight));
  c.FillShape(Outline(RoundedRectShape({6, 6, w - 6, h - 6}, 14), 1.5f), WithAlpha(theme::kGold, 0.6f));
  TextStyle logo = GoldText(f, 0.6f);
  logo.fill = VerticalGradient(18, theme::kPaleGold, 70, Hex(0xd8962a));
  logo.outline = Hex(0x3a2000);
  logo.outlineWidth = 1.2f;
  DrawTextCentered(c, f.fonts.logo, "Glyphor", 50, w * 0.5f, 48, logo);
  DrawTextCentered(c, f.fonts.regular, "loading...", 15, w * 0.5f, 94, PlainText(f, theme::kCream));
  return c;
}

}  // namespace pictures
