// SPDX-License-Identifier: GPL-3.0-or-later
// Replay codes: text that survives being pasted into a chat or a mail, found
// in whatever was pasted around it, and refused with a reason when it does
// not unpack, however it was made.
#include <gtest/gtest.h>

#include <iostream>

#include "formats/replay.h"
#include "formats/replayCode.h"
#include "replaySamples.h"

namespace {

const std::vector<uint8_t> kSentinel = {1, 2, 3};

// Every `width` characters a line break, as a mail program wraps a long word.
std::string Wrapped(const std::string& code, size_t width, const std::string& lineBreak) {
  std::string out;
  for (size_t i = 0; i < code.size(); i += width) out += (i ? lineBreak : "") + code.substr(i, width);
  return out;
}

TEST(ReplayCodeTest, ACodeIsPlainTextAndFoundInWhateverWasPastedAroundIt) {
  const std::vector<uint8_t> replay = EncodeReplay(replaysamples::TenMinuteGame());
  const std::string code = EncodeReplayCode(replay);
  ASSERT_EQ(code.rfind("GLY1:", 0), 0u);
  EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 5),
            std::string::npos);
  EXPECT_LT(code.size(), 12000u);
  std::cout << "10-minute game: " << replay.size() << " bytes, code of " << code.size() << " characters\n";

  const std::string shareLine = "Glyphor daily 2026-12-17: 1,234 points, 17 words, longest QUARTZ";
  const std::string pasted[] = {
      code,
      "  \n\t" + code + "\r\n\n",
      Wrapped(code, 76, "\r\n"),
      Wrapped(code, 40, "\n  "),
      shareLine + " " + code,
      shareLine + "\n" + code + "\nCan you beat it?",
      "Watch this (" + code + ").",
      "\"" + code + "\" -- sent from my phone",
  };
  for (const std::string& text : pasted) {
    std::vector<uint8_t> bytes = kSentinel;
    std::string error;
    EXPECT_TRUE(DecodeReplayCode(text, bytes, &error)) << text.substr(0, 100) << ": " << error;
    EXPECT_EQ(bytes, replay);
  }
  std::vector<uint8_t> none = kSentinel;
  EXPECT_TRUE(DecodeReplayCode(EncodeReplayCode({}), none, nullptr));
  EXPECT_TRUE(none.empty());
}

TEST(ReplayCodeTest, WhatDoesNotUnpackIsRefusedWithAReason) {
  const std::string code = EncodeReplayCode(EncodeReplay(replaysamples::SampleGame()));
  std::string oneChanged = code;
  oneChanged[20] = oneChanged[20] == 'A' ? 'B' : 'A';
  std::string strayCharacter = code;
  strayCharacter[30] = '$';
  // Any bytes pack into a code: 16 MB of zeros into one of some 20 KB.
  const std::string bomb = EncodeReplayCode(std::vector<uint8_t>(16u << 20, 0));
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty", "", "no replay code here"},
      {"other text", "Glyphor daily 2026-12-17: 1,234 points", "no replay code here"},
      {"a bare code", code.substr(5), "no replay code here"},
      {"prefix alone", "GLY1:\n", "empty"},
      {"another prefix", "GLY2:" + code.substr(5), "no replay code here"},
      {"cut short", code.substr(0, code.size() / 2), "damaged or incomplete"},
      {"one character changed", oneChanged, "damaged or incomplete"},
      {"stray character", strayCharacter, "cannot be in it: '$'"},
      {"not zlib", "GLY1:SGVsbG8gd29ybGQ", "damaged or incomplete"},
      {"zip bomb", bomb, "more than any replay"},
      {"huge text", std::string(kMostReplayCodeChars + 1, ' ') + code, "far longer"},
  };
  EXPECT_LT(bomb.size(), 200000u);
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = kSentinel;
    std::string error;
    EXPECT_FALSE(DecodeReplayCode(c.text, bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(bytes, kSentinel) << c.name << ": the bytes are untouched";
  }
  // A code that unpacks to exactly the largest replay is still taken.
  std::vector<uint8_t> largest(kMostReplayBytes, 7), bytes;
  EXPECT_TRUE(DecodeReplayCode(EncodeReplayCode(largest), bytes, nullptr));
  EXPECT_EQ(bytes.size(), kMostReplayBytes);
}

}  // namespace
