// SPDX-License-Identifier: GPL-3.0-or-later
// A replay as text a player can paste anywhere (a chat, a forum, a mail):
//   GLY1:<the replay's bytes compressed with zlib, in base64url without padding>
// base64url has no '+', '/' or '=', so nothing in the code is taken for a
// link's end, a path or a quote by the programs that carry it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr char kReplayCodePrefix[] = "GLY1:";
// No pasted text longer than this is looked at: a replay of the largest size
// compresses to less.
constexpr size_t kMostReplayCodeChars = 8u << 20;

std::string EncodeReplayCode(const std::vector<uint8_t>& replayBytes);
// Finds the code after its prefix anywhere in the text (a whole pasted share
// line will do) and reads it across spaces and line breaks, up to the first
// character that cannot be part of it. False, with a player-readable reason,
// and `bytes` untouched, when there is no code or it does not decode whole;
// what would decompress past the largest replay is refused as soon as it does.
bool DecodeReplayCode(const std::string& text, std::vector<uint8_t>& bytes, std::string* error);
