// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/replayCode.h"

#include <cstring>

#include "formats/replay.h"
#include "formats/translate.h"
#include "kit.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The value of a base64url character, or -1.
int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string ToBase64Url(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t byte : bytes) {
    bits = (bits << 8) | byte;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out += kAlphabet[(bits >> count) & 63];
    }
  }
  if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63];
  return out;
}

// Whole bytes only: the bits of an unfinished last byte are dropped.
std::vector<uint8_t> FromBase64Url(const std::string& text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    bits = (bits << 6) | static_cast<uint32_t>(ValueOf(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

}  // namespace

std::string EncodeReplayCode(const std::vector<uint8_t>& replayBytes) {
  return kReplayCodePrefix + ToBase64Url(PackBytes(replayBytes.data(), replayBytes.size()));
}

bool DecodeReplayCode(const std::string& text, std::vector<uint8_t>& bytes, std::string* error) {
  auto refuse = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (text.size() > kMostReplayCodeChars) return refuse(Tr("This text is far longer than any replay code."));
  const size_t prefix = text.find(kReplayCodePrefix);
  if (prefix == std::string::npos)
    return refuse(Fill(Tr("There is no replay code here (a code starts with %s)."), {kReplayCodePrefix}));
  // The code's characters up to the first that is neither one of them nor a
  // space or line break a mail or chat program may have put in.
  std::string code;
  size_t at = prefix + std::strlen(kReplayCodePrefix);
  for (; at < text.size(); ++at) {
    if (ValueOf(text[at]) >= 0)
      code += text[at];
    else if (!IsSpace(text[at]))
      break;
  }
  if (code.empty()) return refuse(Tr("The replay code is empty."));
  // A stranger character right inside the code (not after a space that ends
  // it) is what broke it, and names the fault better than the unpacking.
  const bool strayCharacter = at < text.size() && !IsSpace(text[at - 1]);
  std::vector<uint8_t> out;
  const std::vector<uint8_t> packed = FromBase64Url(code);
  bool tooLarge = false;
  if (!UnpackBytes(packed.data(), packed.size(), kMostReplayBytes, out, &tooLarge)) {
    if (tooLarge) return refuse(Tr("The replay code unpacks to more than any replay."));
    if (strayCharacter && text[at] > ' ' && text[at] < 0x7f)
      return refuse(Fill(Tr("The replay code has a character that cannot be in it: '%s'."),
                         {std::string(1, text[at])}));
    if (strayCharacter) return refuse(Tr("The replay code has a character that cannot be in it."));
    return refuse(Tr("The replay code is damaged or incomplete."));
  }
  bytes = std::move(out);
  return true;
}
