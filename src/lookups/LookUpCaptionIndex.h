// TLookUpCaptionIndex: the caption search of a lookup answered from hash tables instead of a walk
// over the items. Captions compare as SameText does, one character at a time through UpCase, so a
// table keyed by the upper-cased caption answers the very item the walk finds: the first one.
// There is one table for each way the walk matches an item: its caption, the plain text of a
// caption that holds markup, and the first letter of the caption's short text (a search for a
// single character).
//
// The owner drops the tables whenever the items change (added, removed, reordered, a key stored)
// and asks Ready before each search: the tables are built again only after some searches since the
// change, so a lookup that changes between every few searches keeps walking, and one searched far
// more often than it changes (a lookup edit painting its item) pays one hash look-up per search.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>
#include <unordered_map>

namespace kv {

class TLookUpCaptionIndex {
 public:
  // Searches since the last change after which the tables are built: a build costs some tens of
  // walks (a copy and a hash insertion per item against a length comparison per item).
  static constexpr int32_t BuildAfter = 16;

  // The items changed: the tables no longer answer.
  void Invalidate() {
    FValid = false;
    FSearches = 0;
  }
  // Counts a search; true when the tables answer it, false when the owner should walk. When it
  // answers true for the first time since a change the owner must fill the tables (Build).
  bool Ready(bool& mustBuild) {
    mustBuild = false;
    if (FValid) return true;
    if (++FSearches < BuildAfter) return false;
    mustBuild = true;
    return true;
  }
  // Filling: Clear, then Add for every item in order, then Done.
  void Clear(int32_t count);
  void Add(int32_t index, const String& caption);
  void Done() { FValid = true; }
  bool Valid() const { return FValid; }

  // The first item whose caption equals key (already upper-cased, UpperCase), or -1.
  int32_t Caption(const String& key) const { return Find(FCaptions, key); }
  // The first item whose caption holds markup and whose plain text equals key, or -1.
  int32_t PlainCaption(const String& key) const { return Find(FPlainCaptions, key); }
  // The first item whose caption's short text (markup removed) starts with c, compared through
  // UpCase, or -1.
  int32_t Letter(Char c) const {
    const auto it = FLetters.find(UpCase(c));
    return it != FLetters.end() ? it->second : -1;
  }

 private:
  static int32_t Find(const std::unordered_map<String, int32_t>& table, const String& key) {
    const auto it = table.find(key);
    return it != table.end() ? it->second : -1;
  }
  bool FValid = false;
  int32_t FSearches = 0;
  std::unordered_map<String, int32_t> FCaptions;
  std::unordered_map<String, int32_t> FPlainCaptions;
  std::unordered_map<Char, int32_t> FLetters;
};

}  // namespace kv
