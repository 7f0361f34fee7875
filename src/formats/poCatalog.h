// SPDX-License-Identifier: GPL-3.0-or-later
// A translation catalogue in the text form translators edit (po/<code>.po):
//
//   # translator's comment
//   #: where the text is used
//   #, fuzzy
//   msgctxt "banner"
//   msgid "PAUSED"
//   msgstr ""
//   "PAUSE"
//
// Entries are keyed by (msgctxt, msgid); a missing msgctxt is the empty one.
// Strings may continue on further quoted lines, which are joined, and know
// the escapes \" \\ \n \t \r. Plural entries (msgid_plural) are not used by
// the game and are passed over whole.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class PoCatalog {
 public:
  // Reads the text of a .po file. Entries with an empty msgstr or marked
  // "#, fuzzy" are left out (they fall back to English); the header entry
  // (empty msgid) is left out; a broken entry (unterminated string, bad
  // escape, msgstr without msgid, a second entry for the same key, ...) is
  // skipped and counted, and reading goes on with the next entry.
  static PoCatalog Parse(const std::string& text);

  // The translation, or nullptr when there is none.
  const std::string* Find(const std::string& msgid, const std::string& msgctxt = "") const;
  // The number of translations Find knows.
  size_t Size() const { return translations_.size(); }
  int BrokenEntries() const { return broken_; }
  // (msgctxt, msgid) of every well-formed entry but the header, translated
  // or not, in file order: the texts a template (.pot) lists.
  const std::vector<std::pair<std::string, std::string>>& Keys() const { return keys_; }

 private:
  struct Entry;
  void Finish(Entry& entry);

  std::unordered_map<std::string, std::string> translations_;  // ctxt '\4' id -> msgstr
  std::unordered_set<std::string> seen_;                       // every key read, to find doubles
  std::vector<std::pair<std::string, std::string>> keys_;
  int broken_ = 0;
};
