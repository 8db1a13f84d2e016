// The tab list of a framework tab set: each line is a tab's text ("caption|hint"), each line's
// object its TTabObject, which the list owns. Every change tells the tab set, which lays the strip
// out again and repaints. In resources the list is the defined properties "Strings" (the texts)
// and "Objects" (one record per tab: texts, predefined mark, image index and glyph).
#pragma once

#include "controls/TabObject.h"
#include "platform/classes/Strings.h"

#include <vector>

namespace kv {

class TCustomKVTabSet0;
class TReader;
class TWriter;

class TTabs : public TStringList {
  KV_CLASS(TTabs, TStringList)
 public:
  TTabs() = default;
  explicit TTabs(TCustomKVTabSet0* tabSet) : FTabSet(tabSet) {}
  ~TTabs() override;

  TCustomKVTabSet0* TabSet() const { return FTabSet; }

  // The tab object at index (never nullptr for a valid index).
  TTabObject* Tab(int index) const;
  TObject* GetObject(int index) const override { return Tab(index); }
  // Only a TTabObject in no list is taken in; any other object is ignored.
  void PutObject(int index, TObject* object) override;
  // Appends; the new tab's Id is the smallest non-negative one no other tab uses.
  int Add(const String& s) override;
  int AddObject(const String& s, TObject* object) override;
  // Frees the tab object (unless a move is in progress) and re-establishes the selection.
  void Delete(int index) override;
  // Frees every tab object; no tab stays selected.
  void Clear() override;
  void Put(int index, const String& s) override;
  // Moves a tab: the same object goes along, none is made or freed.
  void MoveTab(int curIndex, int newIndex);
  void Exchange(int index1, int index2) override;

  // The position of the tab with this Id, -1 when none has it.
  int IndexOfId(int32_t id) const;
  // The tab's caption: its override, else the text before the first "|".
  String TabCaption(int index) const;
  // The tab's hint: its override, else the text after the first "|" (the whole text without
  // one); an empty hint falls back to the caption.
  String TabHint(int index) const;

  // The resource data.
  void ReadTabStrings(TReader& reader);
  void ReadTabObjects(TReader& reader);
  void WriteTabObjects(TWriter& writer) const;

 protected:
  // Every insertion: the tab object comes from the given one when it is a free TTabObject, else
  // from the tab set's OnGetNewTabObject, else a new one.
  void InsertItem(int index, const String& s, TObject* object) override;
  void SetUpdateState(bool updating) override;

 private:
  TTabObject* Adopt(int index, TObject* object);
  void TabsChanged();
  // The smallest Id no tab but the one at index uses.
  int32_t NewId(int index);
  // Counted by value when one leaves; any other change builds the census again when next needed.
  void IdLeaves(int32_t id);
  void ForgetIds() { FIdCensusValid = false; }
  TCustomKVTabSet0* FTabSet = nullptr;
  bool FMoving = false;
  // How many tabs hold each Id from 0 to the count (others can never be the smallest free one),
  // and no Id below FLowestFreeId is free: appending n tabs costs n steps, not n squared.
  std::vector<int> FIdCensus;
  int32_t FLowestFreeId = 0;
  bool FIdCensusValid = false;
};

// The parts of a tab text: before and after the first "|" (the whole text is the caption when
// there is none).
String TabTextCaption(StringView text);
String TabTextHint(StringView text);

}  // namespace kv
