// SPDX-License-Identifier: GPL-3.0-or-later
// The INI store: sectioned "key=value" text for content/data/config.ini.
// The whole file is loaded into one buffer, sections are indexed by the
// position of their body, lookups scan lines, sets edit the buffer in place,
// and Close writes the buffer back only when something changed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// A lookup result: the stored value, or the caller's default when missing.
template <typename T>
struct IniValue {
  T value;
  bool found;
};

class IniFile {
 public:
  IniFile() = default;
  ~IniFile() { Close(); }
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // Closes what was open and reads an existing file (reading only: a file on
  // a read-only disk opens, and only Close fails); never creates one. False
  // for an empty path, a missing or unreadable file, or one too large.
  bool Open(const std::string& path);
  // The same, but a missing file opens empty and Close makes it once
  // something was set. A file that is there but cannot be read stays false,
  // so that it is never written over.
  bool OpenOrCreate(const std::string& path);
  // The errno of the last failed open or write (ENOENT for a missing file).
  int Error() const { return error_; }
  // Loads text held in memory (fixtures); Close then writes nothing.
  bool OpenFromText(std::string_view content);
  // Writes the text back when it changed (atomically where the folder
  // allows), then forgets it all. False when a needed write failed.
  bool Close();

  bool IsOpen() const { return text != nullptr; }
  // The text as held in memory: lines end in LF whatever the file used.
  std::string Text() const;

  // Decimal value as the C library reads it (leading spaces and a sign,
  // up to the first non-digit, no digits gives 0; clamped to int range).
  IniValue<int> GetInt(const std::string& section, const std::string& key, int defaultValue) const;
  // True only when the value is exactly "1".
  IniValue<bool> GetBool(const std::string& section, const std::string& key, bool defaultValue) const;

  // The value as text (cut to 511 characters), e.g. the web link's address.
  IniValue<std::string> GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const;

  void SetInt(const std::string& section, const std::string& key, int value);
  // Ignored when closed, or when a name or the value would break the line
  // structure (a line end in any of them, a bracket in the section name, an
  // empty key or one holding "=").
  void SetString(const std::string& section, const std::string& key, const std::string& value);

  static constexpr uint32_t kMaxLineLength = 511;
  static constexpr uint32_t kMaxTextLength = 1u << 20;

 private:
  struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
  };

  // Where a key was found, or where a new line for it would go.
  struct Lookup {
    bool sectionFound = false;
    bool keyFound = false;
    uint32_t valueStart = 0;  // first character after "=" and its spaces
    uint32_t valueEnd = 0;    // end of the entry's line (its LF or the text end)
    uint32_t insertAt = 0;    // start of the next header line, or the text end
  };

  bool Load(const std::string& path, bool missingIsEmpty);
  bool LoadText(const char* bytes, size_t size);
  void DropTrailingBlankLines();
  void IndexSections();
  Lookup Find(const std::string& section, const std::string& key) const;
  // The value, cut to fit a buffer of bufferSize characters with its NUL.
  std::string ReadValue(const Lookup& found, size_t bufferSize) const;
  bool Reserve(uint32_t neededLength);
  // Replaces text[at, at + removed) with insert and moves later sections.
  bool Splice(uint32_t at, uint32_t removed, std::string_view insert);
  bool WriteBack();

  bool writable = false;  // read from (or made for) path: Close writes changes back
  int error_ = 0;
  std::unique_ptr<char[]> text;  // NUL-terminated
  uint32_t length = 0;
  uint32_t capacity = 0;
  bool clean = true;
  uint32_t growStep = 512;
  std::map<std::string, uint32_t> sections;  // name -> start of its body
  std::string path;
  bool crlf = false;  // the file's lines ended in CR LF; written back the same way
};
