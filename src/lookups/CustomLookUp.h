// TCustomLookUp: the base of every lookup. A lookup answers, in both directions, between a text or
// Id and an item index; measures and draws its items in the eleven display styles; keeps the list
// of its dependants (controls, sub-lookups, fields) and tells them through Changed; and opens the
// pop-up lists of pull-down and help requests through the lookup list hook.
#pragma once

#include "lookups/LookUpItem.h"
#include "lookups/LookUpTypes.h"
#include "platform/actions/CustomImageList.h"
#include "platform/classes/Component.h"

#include <cstdint>
#include <vector>

namespace kv {

class TCanvas;
class TStrings;
class TCustomLookUpGroup;

class TCustomLookUp : public TComponent {
  KV_CLASS(TCustomLookUp, TComponent)
 public:
  explicit TCustomLookUp(TComponent* owner = nullptr);
  // A lookup not freed by delete (on the stack, say) detaches its group and dependants here.
  ~TCustomLookUp() override;

  String Caption;
  int32_t Columns = 0;          // column count handed to pop-up lists
  int32_t PictureWidth = 0;     // 0: computed by GetPictureWidth
  int32_t ItemHeight = 0;       // 0: computed by GetItemHeight
  TLookUpMeasureItemEvent OnMeasureItem;
  TLookUpDrawItemEvent OnDrawItem;
  TLookUpGetPictureEvent OnGetPicture;
  TLookUpGetGlyphEvent OnGetGlyph;
  TUpdateEvent OnUpdateItems;
  TBeforeLookUpSetTextEvent OnBeforeLookUpSetText;
  TEditItemsEvent OnEditItems;
  // Some item is not visible; recomputed by Refresh.
  bool HasHiddenItems = false;
  // The index last chosen in a lookup list; UNDEFINED_INT when a list attaches.
  int32_t LastListIndex = UNDEFINED_INT;

  TLookUpDrawStyle DrawStyle() const { return FDrawStyle; }
  void SetDrawStyle(TLookUpDrawStyle value);
  TDisplayStyle DisplayStyle() const { return FDisplayStyle; }
  void SetDisplayStyle(TDisplayStyle value);
  bool SlimRows() const { return FSlimRows; }
  void SetSlimRows(bool value);
  bool AddEditItem() const { return FAddEditItem; }
  void SetAddEditItem(bool value);
  TCustomLookUpGroup* LookUpGroup() const;
  // Moves the lookup from its old group to the new one.
  void SetLookUpGroup(TCustomLookUpGroup* value);
  TCustomLookUp* NextLookUp() const { return FNextLookUp; }
  void SetNextLookUp(TCustomLookUp* value) { FNextLookUp = value; }
  // The record describing columns; when none is set at run time, the process-wide default.
  TComponent* KVDBColumnsRecord() const;
  // Nil or a TCustomKVDBRecord is stored (and Changed called); any other component is refused
  // with an error box and the value stays. The value it already answers changes nothing.
  void SetKVDBColumnsRecord(TComponent* value);
  TComponent* StoredColumnsRecord() const { return FColumnsRecord; }

  // The picture column's width: PictureWidth when above 0, else by display style and image list.
  virtual int32_t GetPictureWidth();
  // The row height: ItemHeight when above 0, else by display style, text height and image list.
  virtual int32_t GetItemHeight();
  virtual TCustomImageList* GetImages();
  virtual int32_t GetCount();
  // The item at index; nil for an index out of range.
  virtual TCustomLookUpItem* GetItem(int32_t index);
  virtual void SetImages(TCustomImageList* value);
  virtual void Clear();
  // Measures item index in style (see the source for the rules), then lets OnMeasureItem adjust.
  virtual void MeasureItem(TComponent* control, TCanvas* canvas, TDisplayStyle style, int32_t index,
                           int32_t& textWidth, int32_t& itemHeight, int32_t& pictureWidth);
  // OnDrawItem when assigned, else the caption (or IdStr, Id) and glyph by DrawCaptionGlyph.
  virtual void DrawItem(TComponent* control, TCanvas* canvas, TDisplayStyle style, int32_t index, int32_t margin,
                        const TRect& rect, TAlignment alignment, uint32_t state, int32_t pictureWidth);
  // Refresh, then Changed.
  virtual void Update();
  // OnUpdateItems (the application may refill), then HasHiddenItems.
  virtual void Refresh();
  // Opens a pop-up list at (x, y, x + w, y + h) through the lookup list hook; false when none
  // was shown (no hook installed, or the hook declined).
  virtual bool PullDown(int32_t x, int32_t y, int32_t w, int32_t h, TReturnStr returnStr,
                        const TSetTextEvent& onSetText);
  // Opens a list owned by form through the hook; false when none was shown.
  virtual bool ShowHelpList(TComponent* form, TReturnStr returnStr, const TSetTextEvent& onSetText);
  virtual bool GetListAddEditItem();
  virtual void AssignItems(TCustomLookUp* source);
  virtual void AddStrings(const TStrings& strings, bool idStrFromText);
  // Forgets item without freeing it.
  virtual void RemoveItem(TCustomLookUpItem* item);
  virtual void DeleteById(int32_t id);
  // Text -> index: -1 when nothing matches (IndexOfHint: UNDEFINED_INT).
  virtual int32_t IndexOfCaption(StringView text);
  virtual int32_t IndexOfHint(StringView text);
  virtual int32_t IndexOfIdStr(StringView text);
  virtual int32_t IndexOfIdStrIgnoreCase(StringView text);
  virtual int32_t IndexOfId(int32_t id);
  // Text read as an integer (no message), then IndexOfId; -1 when it is not a number.
  virtual int32_t IndexOfIdText(StringView text);
  virtual bool HasId(int32_t id);
  // OnEditItems with sender and the callback; false when no handler is assigned.
  virtual bool EditItems(TObject* sender, const TSetTextEvent& onSetText);
  // An item's Id, IdStr, caption or hint was stored (without telling the dependants): searches
  // drop what they built on the old key, here and in the sub-lookups that show this lookup's items.
  virtual void ItemKeyChanged(TCustomLookUpItem* item);

  // Dependants: each is kept once and dropped when it is freed.
  void AddClient(TComponent* client);
  void RemoveClient(TComponent* client);
  const std::vector<TComponent*>& Clients() const { return FClients; }
  // Tells every dependant that implements ILookUpClient, then the group.
  void Changed();
  TCustomLookUpItem* ItemById(int32_t id);
  // Each item's part n of IdStr ("|"-separated, the whole IdStr when that part is blank) equal to
  // text; a second pass compares plain texts. -1 when none.
  int32_t IndexOfIdStrPart(StringView text, int32_t n);
  TCustomLookUpItem* ItemByIdStrPart(StringView text, int32_t n);
  // Cuts every item's IdStr at its first "|".
  void TrimIdStrs();

  // Part n (from 0) of an item's IdStr or caption; empty when there are fewer (or no item).
  static String GetIdStrPart(TCustomLookUpItem* item, int32_t n);
  static String GetCaptionPart(TCustomLookUpItem* item, int32_t n);
  // The part read as a number without messages; the no-value marker when it does not read.
  static double GetIdStrPartAsFloat(TCustomLookUpItem* item, int32_t n);
  static int32_t GetIdStrPartAsInteger(TCustomLookUpItem* item, int32_t n);

  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void BeforeDestruction() override;
  // The picture width rule of the base, without the PictureWidth property.
  int32_t ComputedPictureWidth();
  int32_t ComputedItemHeight();
  // PictureWidth and ItemHeight properties MeasureItem falls back to (a sub-lookup's source's).
  virtual int32_t FallbackPictureWidth() { return 0; }
  virtual int32_t FallbackItemHeight() { return 0; }

 private:
  friend struct KvDeclare_TCustomLookUp;
  // Leaves the group and tells every dependant; does nothing the second time.
  void DetachAll();
  String GetDocumentation() const { return String(); }
  void SetDocumentation(const String&) {}

  TLookUpDrawStyle FDrawStyle = ldsStandard;
  TDisplayStyle FDisplayStyle = dsCaptionGlyph;
  bool FSlimRows = false;
  bool FAddEditItem = false;
  std::vector<TComponent*> FClients;
  TComponentRef<TCustomLookUpGroup> FLookUpGroup{this};
  TComponentRef<TCustomLookUp> FNextLookUp{this};
  TComponentRef<TComponent> FColumnsRecord{this};
};

// The text without markup when it holds a "!", else the text itself.
String LookUpPlainText(StringView text);

// The process-wide columns record answered by lookups that have none; the application sets it.
TComponent* DefaultColumnsRecord();
TComponent* SetDefaultColumnsRecord(TComponent* record);

}  // namespace kv
