// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ini.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit.h"

namespace {

// Value buffers of the readers: numbers get 512 characters, flags 8.
constexpr size_t kNumberBuffer = 512;
constexpr size_t kFlagBuffer = 8;

bool HasLineEnd(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Names and values that would change how the text splits into lines and
// sections once written are refused rather than stored.
bool AcceptableForSet(const std::string& section, const std::string& key, const std::string& value) {
  if (HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)) return false;
  if (section.find_first_of("[]") != std::string::npos) return false;
  if (key.empty() || key.find('=') != std::string::npos) return false;
  return key[0] != '[' && key[0] != ';';
}

}  // namespace

bool IniFile::Open(const std::string& filePath) { return Load(filePath, false); }

bool IniFile::OpenOrCreate(const std::string& filePath) { return Load(filePath, true); }

// Read only: a file on a read-only disk is read all the same, and only its
// writing (Close) fails.
bool IniFile::Load(const std::string& filePath, bool missingIsEmpty) {
  Close();
  path = filePath;
  error_ = 0;
  if (path.empty()) return false;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error_ = errno;
    if (!(missingIsEmpty && error_ == ENOENT)) return false;
    writable = true;  // a new file, made by Close once something is set
    return LoadText("", 0);
  }
  long size = -1;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
  if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
    error_ = errno ? errno : EIO;  // a folder of that name, for one
    return false;
  }
  // Far beyond any settings file: refused like an unreadable one, so the
  // caller falls back to its defaults (and says so when it saves).
  if (static_cast<unsigned long>(size) > kMaxTextLength) {
    error_ = EFBIG;
    return false;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  if (std::ferror(file.get())) {
    error_ = errno ? errno : EIO;
    return false;
  }
  writable = true;
  return LoadText(bytes.data(), bytes.size());
}

bool IniFile::OpenFromText(std::string_view content) {
  Close();
  path.clear();
  error_ = 0;
  return LoadText(content.data(), content.size());
}

// Lines end in LF in memory. A CR right before an LF (or at the very end) is
// part of the line end; the file's style is taken from its first line end.
bool IniFile::LoadText(const char* bytes, size_t size) {
  if (size > kMaxTextLength) return false;
  capacity = static_cast<uint32_t>(size) + growStep - 1;
  text.reset(new char[capacity]);
  length = 0;
  bool styleKnown = false;
  for (size_t i = 0; i < size; ++i) {
    const bool lineEndCr = bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] == '\n');
    if (bytes[i] == '\n' && !styleKnown) {
      crlf = i > 0 && bytes[i - 1] == '\r';
      styleKnown = true;
    }
    if (!lineEndCr) text[length++] = bytes[i];
  }
  DropTrailingBlankLines();
  text[length] = '\0';
  clean = true;
  IndexSections();
  return true;
}

// The padding of an in-place write (see WriteInPlace) is blank lines after
// the last line: they are dropped, so the padding never grows. The last
// line itself, with its spaces and its LF, stays as it is.
void IniFile::DropTrailingBlankLines() {
  uint32_t end = length;
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n')) --end;
  const char* lf = static_cast<const char*>(std::memchr(text.get() + end, '\n', length - end));
  if (lf) length = static_cast<uint32_t>(lf - text.get()) + 1;
  if (end == 0) length = 0;  // nothing but blanks
}

// Every "[" starts a section name that runs to the next "]"; the body starts
// at the line after that "]". Later names replace earlier ones.
void IniFile::IndexSections() {
  sections.clear();
  const char* begin = text.get();
  const char* end = begin + length;
  const char* nextClose = begin;  // the next "]" at or after the scan, kept to stay linear
  const char* nextLf = begin;
  for (const char* open = begin; open < end; ++open) {
    if (*open != '[') continue;
    if (nextClose <= open) {
      nextClose = std::find(open + 1, end, ']');
      if (nextClose == end) return;  // no "]" follows: no more names
    }
    const size_t nameLength = static_cast<size_t>(nextClose - open - 1);
    // A name no header line could hold is never asked for; skipping it keeps
    // a file full of brackets from costing memory.
    if (nameLength > kMaxLineLength) continue;
    if (nextLf <= nextClose) nextLf = std::find(nextClose, end, '\n');
    const uint32_t body = static_cast<uint32_t>(nextLf == end ? length : nextLf - begin + 1);
    sections[std::string(open + 1, nameLength)] = body;
  }
}

IniFile::Lookup IniFile::Find(const std::string& section, const std::string& key) const {
  Lookup result;
  if (!text) return result;
  const auto it = sections.find(section);
  if (it == sections.end()) return result;
  result.sectionFound = true;

  uint32_t pos = std::min(it->second, length);
  while (pos < length) {
    const char* line = text.get() + pos;
    const char* lf = static_cast<const char*>(std::memchr(line, '\n', length - pos));
    const uint32_t end = lf ? static_cast<uint32_t>(lf - text.get()) : length;
    const uint32_t lineLength = end - pos;
    if (lineLength > 0) {
      if (line[0] == '[' && std::memchr(line, ']', lineLength)) {
        result.insertAt = pos;  // the next section's header ends this one
        return result;
      }
      // Over-long lines are never entries: they are kept as they are.
      const bool entry = line[0] != ';' && lineLength <= kMaxLineLength && lineLength > key.size() &&
                         std::memcmp(line, key.data(), key.size()) == 0 &&
                         (line[key.size()] == ' ' || line[key.size()] == '=');
      const char* equals = entry ? static_cast<const char*>(std::memchr(line, '=', lineLength)) : nullptr;
      if (equals) {
        uint32_t value = static_cast<uint32_t>(equals - text.get()) + 1;
        while (value < end && text[value] == ' ') ++value;
        result.keyFound = true;
        result.valueStart = value;
        result.valueEnd = end;
        return result;
      }
    }
    pos = end + 1;
  }
  result.insertAt = length;
  return result;
}

std::string IniFile::ReadValue(const Lookup& found, size_t bufferSize) const {
  const size_t count = std::min<size_t>(found.valueEnd - found.valueStart, bufferSize - 1);
  return std::string(text.get() + found.valueStart, count);
}

IniValue<int> IniFile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
  const Lookup found = Find(section, key);
  if (!found.keyFound) return {defaultValue, false};
  const std::string value = ReadValue(found, kNumberBuffer);
  // strtol, not atoi: an out-of-range number clamps instead of being undefined.
  const long number = std::strtol(value.c_str(), nullptr, 10);
  return {static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX)), true};
}

IniValue<bool> IniFile::GetBool(const std::string& section, const std::string& key, bool defaultValue) const {
  const Lookup found = Find(section, key);
  if (!found.keyFound) return {defaultValue, false};
  return {ReadValue(found, kFlagBuffer) == "1", true};
}

IniValue<std::string> IniFile::GetString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const {
  const Lookup found = Find(section, key);
  if (!found.keyFound) return {defaultValue, false};
  return {ReadValue(found, kNumberBuffer), true};
}

void IniFile::SetInt(const std::string& section, const std::string& key, int value) {
  char printed[16];
  std::snprintf(printed, sizeof printed, "%d", value);
  SetString(section, key, printed);
}

void IniFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
  if (!text || !AcceptableForSet(section, key, value)) return;
  const Lookup found = Find(section, key);
  const std::string entryLine = key + "=" + value + "\n";

  if (found.keyFound) {
    const uint32_t oldLength = found.valueEnd - found.valueStart;
    // The same value again changes nothing, so nothing is written.
    if (std::string_view(text.get() + found.valueStart, oldLength) == value) return;
    if (oldLength == value.size()) {
      std::memcpy(text.get() + found.valueStart, value.data(), value.size());
      clean = false;
    } else if (Splice(found.valueStart, oldLength, value)) {
      clean = false;
    }
  } else if (found.sectionFound) {
    // A last line without its LF gets one, so the new entry starts a line.
    const bool needsLf = found.insertAt > 0 && text[found.insertAt - 1] != '\n';
    if (Splice(found.insertAt, 0, (needsLf ? "\n" : "") + entryLine)) clean = false;
  } else {
    const std::string header = "\n[" + section + "]\n";
    if (!Reserve(length + static_cast<uint32_t>(header.size() + entryLine.size()))) return;
    Splice(length, 0, header);
    sections[section] = length;
    Splice(length, 0, entryLine);
    clean = false;
  }
}

bool IniFile::Reserve(uint32_t neededLength) {
  if (neededLength > kMaxTextLength) return false;
  if (neededLength + 1 <= capacity) return true;
  const uint32_t newCapacity = neededLength + growStep;
  std::unique_ptr<char[]> grown(new char[newCapacity]);
  std::memcpy(grown.get(), text.get(), length + 1);
  text = std::move(grown);
  capacity = newCapacity;
  return true;
}

bool IniFile::Splice(uint32_t at, uint32_t removed, std::string_view insert) {
  const uint32_t newLength = length - removed + static_cast<uint32_t>(insert.size());
  if (!Reserve(newLength)) return false;
  char* base = text.get();
  // The tail, with its NUL, moves to follow the inserted characters.
  std::memmove(base + at + insert.size(), base + at + removed, length - at - removed + 1);
  std::memcpy(base + at, insert.data(), insert.size());
  const int64_t delta = static_cast<int64_t>(insert.size()) - removed;
  for (auto& entry : sections) {
    if (entry.second > at) entry.second = static_cast<uint32_t>(entry.second + delta);
  }
  length = newLength;
  return true;
}

namespace {

// Writes the text over the file itself, for a folder that lets no new file be
// made while the file itself may be written. There is no temporary to fall
// back on, so the file is never cut short or truncated: a shorter text is
// padded with a blank line up to the old size (the reader drops it), and the
// whole is given to the kernel in one write from the start of the file. A
// kill then leaves the old or the new text, never the new text with the old
// file's tail: a write of less than a page (config.ini is far smaller) is not
// split by a signal. A power cut can still tear it; only a folder that allows
// the temporary file gives that guarantee.
bool WriteInPlace(const std::filesystem::path& target, std::string out) {
  const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat old;
  bool written = fstat(fd, &old) == 0;
  const size_t oldSize = written ? static_cast<size_t>(old.st_size) : 0;
  if (out.size() < oldSize) {
    if (!out.empty() && out.back() != '\n') out += '\n';  // the padding starts a line of its own
    if (out.size() < oldSize) out += std::string(oldSize - out.size() - 1, ' ') + '\n';
  }
  written = written && pwrite(fd, out.data(), out.size(), 0) == static_cast<ssize_t>(out.size());
  written = written && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  return written;
}

}  // namespace

// The new text replaces the file whole (AtomicFile: a temporary file beside
// it, fsynced, renamed over it): a crash mid-write leaves the old file whole.
// Where the folder allows no temporary file, an existing file is written in
// place (WriteInPlace). On failure the original stays as it was (a full disk
// never gets the in-place write, which could not finish).
bool IniFile::WriteBack() {
  namespace fs = std::filesystem;
  std::string out;
  out.reserve(length + (crlf ? length / 8 + 16 : 0));
  for (uint32_t i = 0; i < length; ++i) {
    if (crlf && text[i] == '\n') out += '\r';
    out += text[i];
  }

  std::error_code error;
  fs::path target = path;
  // Replace the file a link points to, not the link.
  if (fs::is_symlink(target, error)) {
    fs::path real = fs::canonical(target, error);
    if (!error) target = real;
  }

  AtomicFile replacement;
  if (!replacement.Open(target.string())) {
    error_ = replacement.Errno();
    if (error_ == ENOSPC || error_ == EDQUOT || !fs::exists(target, error)) return false;
    if (WriteInPlace(target, out)) return true;
    error_ = errno;
    return false;
  }
  if (replacement.Write(out) && replacement.Commit()) return true;
  error_ = replacement.Errno();
  return false;
}

bool IniFile::Close() {
  const bool written = !(writable && !clean) || WriteBack();
  writable = false;
  sections.clear();
  text.reset();
  length = 0;
  capacity = 0;
  clean = true;
  crlf = false;
  return written;
}

std::string IniFile::Text() const { return text ? std::string(text.get(), length) : std::string(); }
