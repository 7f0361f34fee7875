// SPDX-License-Identifier: GPL-3.0-or-later
// One overview picture per screen width: every picture of that width's folder
// (and Load.png) at its real size on a checkerboard, with its file name.
//   glyphor_contact_sheet <content folder> <output folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/image.h"
#include "contentManifest.h"
#include "generator.h"

namespace {

using namespace gen;

// Builds one labelled overview sheet per screen width. LoadPictures picks the matching manifest
// entries and decodes them into entries, and WriteSheet first works out a place for each one, then
// creates a canvas of the resulting height and paints them. The places and the entries share their
// indices, so both passes must keep the same order. A picture that cannot be decoded is left out,
// while a sheet that cannot be written ends the run with exit code 1.
struct Entry {
  std::string name;
  Canvas picture;
};

// Turns four bytes per pixel, rows from y = 0, into the canvas's float colours: 255 becomes 1.0.
Canvas ToCanvas(const DecodedImage& image) {
  Canvas c(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      c.Set(x, y, Rgba(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
    }
  }
  return c;
}

std::vector<Entry> LoadPictures(const std::string& contentDir, int width) {
  const std::string folder = "graphics/" + std::to_string(width) + "/";
  std::vector<Entry> entries;
  for (const ContentFile& file : ContentManifest()) {
    // The English pictures: the other languages' copies lie in folders of their own.
    const bool ownFolder = file.path.rfind(folder, 0) == 0 &&
                           file.path.find('/', folder.size()) == std::string::npos;
    const bool inFolder = ownFolder || file.path == "graphics/Load.png";
    // Glyph tables such as Text.fnt carry no size in the manifest, so the zero width drops them
    // here.
    if (!inFolder || file.width == 0 || file.kind == ContentKind::Avi) continue;
    DecodedImage image;
    if (!DecodeImageFile(contentDir + "/" + file.path, image)) continue;  // not built (yet)
    entries.push_back({file.path.substr(file.path.rfind('/') + 1), ToCanvas(image)});
  }
  return entries;
}

bool WriteSheet(const std::vector<Entry>& entries, const Font& font, int width, const std::string& path) {
  const int gap = 14, caption = 18;
  // A cell is as wide as the wider of picture and caption, so a long file name under a small arrow
  // does not run into its neighbour.
  auto cellWidth = [&](const Entry& e) {
    return std::max(e.picture.Width(), static_cast<int>(std::ceil(font.Measure(e.name, 12).advance)));
  };
  // Room for two full-screen pictures side by side with three gaps: 2 * 640 + 42 = 1322 at width
  // 640. A picture too wide for that widens the sheet.
  int sheetWidth = 2 * width + 3 * gap;
  for (const Entry& e : entries) sheetWidth = std::max(sheetWidth, e.picture.Width() + 2 * gap);
  // Shelf layout in manifest order.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = gap, y = gap, shelf = 0;
  for (const Entry& e : entries) {
    // At width 640 the second backdrop starts at x = 668, and 668 + 640 + 14 is exactly 1322, so
    // it still fits. The test must stay a strict comparison, or each backdrop would get a row to
    // itself.
    if (x + cellWidth(e) + gap > sheetWidth) {
      x = gap;
      y += shelf + caption + gap;
      shelf = 0;
    }
    places.push_back({x, y});
    x += cellWidth(e) + gap;
    shelf = std::max(shelf, e.picture.Height());
  }
  // The last shelf is never closed by the loop, so its height is added here. With no entries this
  // still gives a sheet 46 pixels high.
  Canvas sheet(sheetWidth, y + shelf + caption + gap, Hex(0x303034));
  TextStyle label;
  label.fill = Solid(Hex(0xe0e0e0));
  for (size_t i = 0; i < entries.size(); ++i) {
    const Canvas& p = entries[i].picture;
    const int px = places[i].x, py = places[i].y;
    // The squares are 8 pixels wide and go down before the picture, so they show through its
    // transparent parts.
    for (int cy = 0; cy < p.Height(); ++cy)
      for (int cx = 0; cx < p.Width(); ++cx)
        sheet.Set(px + cx, py + cy, ((cx / 8 + cy / 8) % 2) ? Hex(0x9a9a9a) : Hex(0x6a6a6a));
    sheet.Draw(p, px, py);
    DrawText(sheet, font, entries[i].name, 12, static_cast<float>(px),
             static_cast<float>(py + p.Height() + 13), label);
  }
  std::string error;
  if (!WritePng(sheet, path, &error, 1)) {
    std::fprintf(stderr, "glyphor_contact_sheet: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <content folder> <output folder>\n", argv[0]);
    return 2;
  }
  const Font font("DejaVuSans.ttf");
  if (!font.Ok()) {
    std::fprintf(stderr, "glyphor_contact_sheet: %s\n", font.Error().c_str());
    return 1;
  }
  for (int width : kScreenWidths) {
    const std::string path = std::string(argv[2]) + "/contact-" + std::to_string(width) + ".png";
    if (!WriteSheet(LoadPictures(argv[1], width), font, width, path)) return 1;
  }
  return 0;
}
