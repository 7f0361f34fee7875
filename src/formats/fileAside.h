// SPDX-License-Identifier: GPL-3.0-or-later
// The player's small text files: read whole, never past a size, and where a
// damaged one is kept instead of being overwritten.
#pragma once

#include <ios>
#include <string>

// The file name without its folder, for log lines.
std::string BaseName(const std::string& path);

enum class SmallFileRead { Missing, Read, Unreadable, TooLarge };
// Reads the file whole into text. Its size is asked first, so a file larger
// than mostBytes is never read.
SmallFileRead ReadSmallFile(const std::string& path, std::streamoff mostBytes, std::string& text);

// The first free name for a damaged copy: "<path>.damaged", then ".damaged.2",
// ".damaged.3" and so on, so that no earlier copy is ever replaced; empty
// when all of them are taken.
std::string FreeAsideName(const std::string& path);
// Renames the file to FreeAsideName(path); the new name, or empty when it
// could not be moved.
std::string SetFileAside(const std::string& path);

// A damaged file of `what` (e.g. "the table starts empty") is set aside and
// the reason logged under source; the new name, or empty when it could not
// be moved: it is then left as it is and must not be written over.
std::string KeepDamagedFile(const std::string& path, const std::string& why, const std::string& what,
                            const char* source, int line);
