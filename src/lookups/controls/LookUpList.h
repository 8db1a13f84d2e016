// TLookUpList: the lookup list that shows the items of a lookup. It answers the list's queries from
// the lookup for valid indexes (captions without "&", hints, IdStrs, Ids, glyphs, enabled states),
// measures and draws through the lookup when the lookup asks for it, and is one of the lookup's
// dependants, rebuilt when the lookup changes. For a lookup of actions a chosen cell executes its
// action, and a timer repaints the cells whose actions changed state while the list is shown.
#pragma once

#include "lookups/CustomLookUp.h"
#include "lookups/controls/CustomLookUpList.h"

namespace kv {

class TLookUpList : public TCustomLookUpList, public ILookUpClient {
  KV_CLASS(TLookUpList, TCustomLookUpList)
 public:
  explicit TLookUpList(TComponent* owner);
  ~TLookUpList() override;

  TCustomLookUp* LookUp() const { return FLookUp; }
  // Moves the list to the new lookup's dependants, resets its LastListIndex, takes its SlimRows
  // and rebuilds the list.
  void SetLookUp(TCustomLookUp* value);

  bool GetAddEditItem() override;
  int32_t GetCount() override;
  TCustomLookUpItem* GetItem(int32_t index) override;
  // Every "&" removed; for the return, the application's caption prefix (and the last character)
  // is stripped from a caption that starts with it.
  String GetCaption(int32_t index, bool forReturn) override;
  String GetHint(int32_t index) override;
  String GetIdStr(int32_t index) override;
  int32_t GetId(int32_t index) override;
  TBitmap* GetGlyph(int32_t index) override;
  TObject* GetPicture(int32_t index) override;
  bool IsItemEnabled(int32_t index) override;
  void SelectItem(int32_t index) override;
  String GetReturnCaption(int32_t index, bool forReturn) override;
  String GetReturnHint(int32_t index) override;
  String GetReturnIdStr(int32_t index) override;
  // Closes the list and hands the lookup's EditItems the owner control and the callback; a
  // temporary lookup the list owned is freed afterwards.
  void EditLookUpItems() override;

  void LookUpChanged(TCustomLookUp* lookUp) override;
  void LookUpDestroying(TCustomLookUp* lookUp) override;

 protected:
  void BeforeDestruction() override;
  bool DrawCellBySource(TCanvas& canvas, int32_t index, const TRect& rect, uint32_t state) override;
  bool HasLookUpMeasuring() override;
  void LookUpMeasureItem(TCanvas& canvas, int32_t index, int32_t& textWidth, int32_t& itemHeight,
                         int32_t& pictureWidth) override;
  bool WantsUpdateTimer() override;
  void UpdateTimerTick() override;

 private:
  friend struct KvDeclare_TLookUpList;
  bool ValidIndex(int32_t index);
  // The three texts handed back, after the lookup's OnBeforeLookUpSetText changed them.
  struct TReturnTexts {
    String Caption, Hint, IdStr;
  };
  TReturnTexts ReturnTexts(int32_t index, bool forReturn);

  TComponentRef<TCustomLookUp> FLookUp{this};
};

}  // namespace kv
