// SPDX-License-Identifier: GPL-3.0-or-later
// The built content/ folder against the manifest: every file exists, pictures
// decode at exactly their listed size, sounds decode at 44.1 kHz within their
// length bounds, and nothing the game does not know about is lying around.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "common/image.h"
#include "contentManifest.h"
#include "util/glyphTable.h"

namespace {

std::string ContentDir() {
  const char* build = std::getenv("GLYPHOR_BUILD_DIR");
  return std::string(build ? build : ".") + "/content";
}

TEST(ContentManifest, EveryFileIsThereWithItsSize) {
  const std::string root = ContentDir();
  ASSERT_TRUE(std::filesystem::is_directory(root)) << "build the content first: " << root;
  for (const ContentFile& file : ContentManifest()) {
    SCOPED_TRACE(file.path);
    const std::string path = root + "/" + file.path;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing";
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    switch (file.kind) {
      case ContentKind::Png:
      case ContentKind::Jpg:
      case ContentKind::Tga: {
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(DecodeImageFile(path, image, &error)) << error;
        EXPECT_EQ(image.width, file.width);
        EXPECT_EQ(image.height, file.height);
        break;
      }
      case ContentKind::Ogg: {
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << "not Ogg Vorbis";
        EXPECT_EQ(ov_info(&vf, -1)->rate, 44100);
        const double seconds = ov_time_total(&vf, -1);
        EXPECT_GE(seconds, file.minSeconds);
        EXPECT_LE(seconds, file.maxSeconds);
        ov_clear(&vf);
        break;
      }
      case ContentKind::Glyphs: {
        // Every printable character and Latin-1 letter, each glyph inside its picture.
        GlyphTable table;
        std::string why;
        ASSERT_TRUE(ReadGlyphTable(path, table, why)) << why;
        EXPECT_EQ(table.glyphs.size(), static_cast<size_t>(kTextGlyphCount) + 1);
        DecodedImage image;
        const std::string picture = path.substr(0, path.size() - 4) + ".png";
        ASSERT_TRUE(DecodeImageFile(picture, image, &why)) << why;
        EXPECT_EQ(table.lineHeight * kTextGlyphRows, image.height);
        for (const KitGlyph& g : table.glyphs) {
          if (g.character == 0) continue;
          EXPECT_LT(g.right, image.width) << g.character;
          EXPECT_LT(g.bottom, image.height) << g.character;
          EXPECT_GT(g.advance, 0) << g.character;
        }
        break;
      }
      default: break;
    }
  }
}

TEST(ContentManifest, NothingUnlisted) {
  const std::string root = ContentDir();
  if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no content built";
  std::set<std::string> listed;
  for (const ContentFile& file : ContentManifest()) listed.insert(file.path);
  // Files the game writes at run time live here too.
  const std::set<std::string> written = {"data/save.dat"};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), root).string();
    EXPECT_TRUE(listed.count(relative) || written.count(relative)) << "unlisted file " << relative;
  }
}

}  // namespace
