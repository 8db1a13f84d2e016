/*
 * Provides the base lookup. Items come from the virtual GetCount and GetItem, which this base
 * answers as empty, and the searches, measures and pop-up requests are built on those two.
 * Dependants registered by AddClient hear of changes through ILookUpClient::LookUpChanged and of
 * destruction through LookUpDestroying; a lookup group, when set, is told as well. Pop-up and help
 * lists go through a process-wide hook set by SetLookUpListHook and answer false when none is set.
 * Each search calls GetItem once per index, so it also works when one reusable item is filled per
 * call.
 */
#include "lookups/CustomLookUp.h"

#include "lookups/LookUpGroup.h"
#include "lookups/LookUpListHook.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "text/boxes/MessageBoxes.h"
#include "text/plain/MarkupPlain.h"
#include "text/plain/TextParts.h"
#include "text/verdicts/ValueParse.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomLookUp) {
  P.String(u"Caption", &TCustomLookUp::Caption).Default(u"");
  P.Enum(u"DrawStyle", &TCustomLookUp::DrawStyle, &TCustomLookUp::SetDrawStyle).Default(ldsStandard);
  P.Event(u"OnMeasureItem", &TCustomLookUp::OnMeasureItem);
  P.Event(u"OnDrawItem", &TCustomLookUp::OnDrawItem);
  P.Event(u"OnGetPicture", &TCustomLookUp::OnGetPicture);
  P.Event(u"OnGetGlyph", &TCustomLookUp::OnGetGlyph);
  P.Event(u"OnUpdateItems", &TCustomLookUp::OnUpdateItems);
  P.Event(u"OnBeforeLookUpSetText", &TCustomLookUp::OnBeforeLookUpSetText);
  P.Integer(u"Columns", &TCustomLookUp::Columns).Default(0);
  P.Boolean(u"SlimRows", &TCustomLookUp::SlimRows, &TCustomLookUp::SetSlimRows).Default(false);
  P.Integer(u"PictureWidth", &TCustomLookUp::PictureWidth).Default(0);
  P.Integer(u"ItemHeight", &TCustomLookUp::ItemHeight).Default(0);
  P.Component(u"NextLookUp", &TCustomLookUp::FNextLookUp);
  P.Component(u"KVDBColumnsRecord", &TCustomLookUp::StoredColumnsRecord, &TCustomLookUp::SetKVDBColumnsRecord);
  // Caption, Columns, PictureWidth and ItemHeight have no setter here, so changing them does not
  // call Changed. _Documentation is never written to a resource.
  P.String(u"_Documentation", &TCustomLookUp::GetDocumentation, &TCustomLookUp::SetDocumentation).Stored(false);
}

bool IsGlyphStyle(TDisplayStyle style) {
  return style == dsGlyph || style == dsCaptionGlyph || style == dsIdStrGlyph || style == dsIdGlyph;
}
// The range test takes every enum value from dsPicture through dsIdPicture, so it depends on the
// enum's order.
bool IsPictureStyle(TDisplayStyle style) { return style >= dsPicture && style <= dsIdPicture; }
// Every style except the pure glyph and pure picture styles shows text.
bool IsTextStyle(TDisplayStyle style) { return style != dsGlyph && style != dsPicture; }

// Walks the class chain comparing names case-insensitively, so a class can be tested without its
// declaration; a null object answers false.
bool InheritsFromName(const TObject* object, StringView className) {
  if (!object) return false;
  for (const TMetaClass* cls = &object->ClassType(); cls; cls = cls->ClassParent())
    if (SameText(cls->ClassName(), className)) return true;
  return false;
}

String LookUpPlainText(StringView text) {
  // Text without "!" is returned unchanged and skips the markup conversion.
  if (text.find(u'!') == StringView::npos) return String(text);
  return MarkupToPlainText(text, false);
}

namespace {
// Function-local statics are created on first use and hold the default columns record and the list
// hook for the whole process.
THook<TComponent*>& DefaultColumnsRecordSlot() {
  static THook<TComponent*> slot;
  return slot;
}
THook<TLookUpListHook>& ListHookSlot() {
  static THook<TLookUpListHook> slot;
  return slot;
}
}  // namespace

TComponent* DefaultColumnsRecord() { return DefaultColumnsRecordSlot().Get(); }
TComponent* SetDefaultColumnsRecord(TComponent* record) { return DefaultColumnsRecordSlot().Set(record); }
const TLookUpListHook& LookUpListHook() { return ListHookSlot().Get(); }
TLookUpListHook SetLookUpListHook(TLookUpListHook hook) { return ListHookSlot().Set(std::move(hook)); }

TCustomLookUp::TCustomLookUp(TComponent* owner) : TComponent(owner) {}

// Detaching here as well as in BeforeDestruction is harmless: DetachAll empties FClients and the
// group, so a second run does nothing.
TCustomLookUp::~TCustomLookUp() { DetachAll(); }

// --- Properties --------------------------------------------------------------------------------

void TCustomLookUp::SetDrawStyle(TLookUpDrawStyle value) {
  if (FDrawStyle == value) return;
  FDrawStyle = value;
  Changed();
}

void TCustomLookUp::SetDisplayStyle(TDisplayStyle value) {
  if (FDisplayStyle == value) return;
  FDisplayStyle = value;
  Changed();
}

void TCustomLookUp::SetSlimRows(bool value) {
  if (FSlimRows == value) return;
  FSlimRows = value;
  Changed();
}

void TCustomLookUp::SetAddEditItem(bool value) {
  if (FAddEditItem == value) return;
  FAddEditItem = value;
  Changed();
}

TCustomLookUpGroup* TCustomLookUp::LookUpGroup() const { return FLookUpGroup; }

void TCustomLookUp::SetLookUpGroup(TCustomLookUpGroup* value) {
  TCustomLookUpGroup* old = FLookUpGroup;
  // The old group is left before the new one is joined, so this path keeps the lookup in at most
  // one group.
  if (old == value) return;
  if (old) old->Remove(this);
  FLookUpGroup = value;
  if (value) value->Add(this);
  Changed();
}

TComponent* TCustomLookUp::KVDBColumnsRecord() const {
  // At design time the stored value is answered even when null. At run time a null value falls
  // back to DefaultColumnsRecord.
  if (FColumnsRecord || IsDesigning()) return FColumnsRecord;
  return DefaultColumnsRecord();
}

void TCustomLookUp::SetKVDBColumnsRecord(TComponent* value) {
  // The comparison uses the effective record, so at run time, with nothing stored, setting the
  // default record stores nothing.
  if (value == KVDBColumnsRecord()) return;
  // The record class lives in a folder above this one: it is known by name.
  if (value && !InheritsFromName(value, u"TCustomKVDBRecord")) {
    ShowErrorFmt(u"Wrong componet \"%S\" type \"%S\". The KVDBColumnsRecord field must be \"TCustomKVDBRecord\" type.",
                 {value->Name(), value->ClassName()});
    return;
  }
  FColumnsRecord = value;
  Changed();
}

// --- Virtual operations with empty bases -------------------------------------------------------

TCustomImageList* TCustomLookUp::GetImages() { return nullptr; }
// The base has no items. Subclasses override GetCount and GetItem, and every search and measure
// below goes through them.
int32_t TCustomLookUp::GetCount() { return 0; }
TCustomLookUpItem* TCustomLookUp::GetItem(int32_t) { return nullptr; }
void TCustomLookUp::SetImages(TCustomImageList*) {}
void TCustomLookUp::Clear() {}
bool TCustomLookUp::GetListAddEditItem() { return false; }
void TCustomLookUp::AssignItems(TCustomLookUp*) {}
void TCustomLookUp::AddStrings(const TStrings&, bool) {}
void TCustomLookUp::RemoveItem(TCustomLookUpItem*) {}
void TCustomLookUp::DeleteById(int32_t) {}
void TCustomLookUp::ItemKeyChanged(TCustomLookUpItem* item) {
  // Sub-lookups show this lookup's items and search them too: they drop what they built as well.
  for (TComponent* client : FClients)
    if (auto* lookUp = dynamic_cast<TCustomLookUp*>(client)) lookUp->ItemKeyChanged(item);
}

// --- Measures ----------------------------------------------------------------------------------

int32_t TCustomLookUp::ComputedPictureWidth() {
  const TDisplayStyle style = DisplayStyle();
  // Picture styles start at 30. Glyph styles take the image list's width when it is larger, or 16
  // when there is no list. For a glyph style that is not a picture style, images 24 wide give 24
  // and no images give 16; a style that is both keeps 30 for images 24 wide.
  int32_t result = IsPictureStyle(style) ? 30 : 0;
  if (IsGlyphStyle(style)) {
    TCustomImageList* images = GetImages();
    if (images && images->Width() > result)
      result = images->Width();
    else if (!images && result < 16)
      result = 16;
  }
  return result;
}

int32_t TCustomLookUp::GetPictureWidth() {
  // A PictureWidth above zero wins. At design time the stored value, even zero, is answered
  // instead of the computed one.
  if (PictureWidth > 0 || IsDesigning()) return PictureWidth;
  return ComputedPictureWidth();
}

int32_t TCustomLookUp::ComputedItemHeight() {
  const TDisplayStyle style = DisplayStyle();
  int32_t result = 0;
  // Text styles measure sample text on a 1×1 bitmap. Picture styles raise the result to at least
  // 30, and glyph styles to the image height, or 16 without images.
  if (IsTextStyle(style)) {
    // The platform has no main form to ask yet: the default font's height on a bitmap canvas.
    TBitmap probe(1, 1);
    result = probe.Canvas().TextHeight(u"\u015Ay");
  }
  if (IsPictureStyle(style)) result = std::max(result, 30);
  if (IsGlyphStyle(style)) {
    TCustomImageList* images = GetImages();
    result = std::max(result, images ? images->Height() : 16);
  }
  return result;
}

int32_t TCustomLookUp::GetItemHeight() {
  if (ItemHeight > 0 || IsDesigning()) return ItemHeight;
  return ComputedItemHeight();
}

// --- Refresh and dependants --------------------------------------------------------------------

void TCustomLookUp::Update() {
  // Refresh runs first so HasHiddenItems is current when clients react to Changed.
  Refresh();
  Changed();
}

void TCustomLookUp::Refresh() {
  // The event fires before counting, so a handler's changes to the items are counted. The scan
  // stops at the first invisible item.
  FireEvent(OnUpdateItems, this);
  bool hidden = false;
  const int32_t count = GetCount();
  for (int32_t i = 0; i < count && !hidden; ++i)
    if (TCustomLookUpItem* item = GetItem(i)) hidden = !item->GetVisible();
  HasHiddenItems = hidden;
}

void TCustomLookUp::AddClient(TComponent* client) {
  // Null, self and already-registered clients are ignored. FreeNotification makes the client's
  // destruction reach Notification, which removes it.
  if (!client || client == this) return;
  if (std::find(FClients.begin(), FClients.end(), client) != FClients.end()) return;
  FClients.push_back(client);
  FreeNotification(client);
}

void TCustomLookUp::RemoveClient(TComponent* client) { std::erase(FClients, client); }

void TCustomLookUp::Changed() {
  if (IsDestroying()) return;
  // A copy: a dependant may add or remove dependants while it is told.
  const std::vector<TComponent*> clients = FClients;
  for (TComponent* client : clients) {
    // A client removed by an earlier callback in this loop is skipped.
    if (std::find(FClients.begin(), FClients.end(), client) == FClients.end()) continue;
    // Clients that do not implement ILookUpClient stay registered but are never told.
    if (auto* c = dynamic_cast<ILookUpClient*>(client)) c->LookUpChanged(this);
  }
  // The group is told after all clients.
  if (TCustomLookUpGroup* group = FLookUpGroup) group->LookUpChanged(this);
}

void TCustomLookUp::Notification(TComponent* component, TOperation operation) {
  // A freed client is removed so that Changed never reaches it.
  if (operation == opRemove) std::erase(FClients, component);
  TComponent::Notification(component, operation);
}

void TCustomLookUp::BeforeDestruction() {
  // Detaching before destruction begins lets clients receive LookUpDestroying while this lookup is
  // still whole.
  DetachAll();
  TComponent::BeforeDestruction();
}

void TCustomLookUp::DetachAll() {
  if (TCustomLookUpGroup* group = FLookUpGroup) {
    group->Remove(this);
    FLookUpGroup = nullptr;
  }
  // Moving the list out first means a client that calls RemoveClient during the callback does not
  // alter what is being iterated. A moved-from vector is only valid but unspecified, hence the
  // explicit clear.
  const std::vector<TComponent*> clients = std::move(FClients);
  FClients.clear();
  for (TComponent* client : clients)
    if (auto* c = dynamic_cast<ILookUpClient*>(client)) c->LookUpDestroying(this);
}

// --- Pop-up lists ------------------------------------------------------------------------------

bool TCustomLookUp::PullDown(int32_t x, int32_t y, int32_t w, int32_t h, TReturnStr returnStr,
                             const TSetTextEvent& onSetText) {
  // Items are refreshed before the request is built, so the list sees changes made by
  // OnUpdateItems.
  Refresh();
  const TLookUpListHook hook = LookUpListHook();
  if (!hook) return false;
  TLookUpListRequest request;
  request.LookUp = this;
  request.ReturnStr = returnStr;
  request.Bounds = TRect{x, y, x + w, y + h};
  request.OnSetText = onSetText;
  request.DisplayStyle = DisplayStyle();
  request.AddEditItem = GetListAddEditItem();
  request.Columns = Columns;
  const TDisplayStyle style = DisplayStyle();
  // Hints are shown for every style except dsCaption and its glyph and picture variants.
  request.ShowHints = style != dsCaption && style != dsCaptionGlyph && style != dsCaptionPicture;
  return hook(request);
}

bool TCustomLookUp::ShowHelpList(TComponent* form, TReturnStr returnStr, const TSetTextEvent& onSetText) {
  Refresh();
  const TLookUpListHook hook = LookUpListHook();
  if (!hook) return false;
  TLookUpListRequest request;
  request.LookUp = this;
  request.Form = form;
  request.Help = true;
  request.ReturnStr = returnStr;
  request.OnSetText = onSetText;
  request.DisplayStyle = DisplayStyle();
  request.AddEditItem = GetListAddEditItem();
  request.Columns = Columns;
  const TDisplayStyle style = DisplayStyle();
  request.ShowHints = style != dsCaption && style != dsCaptionGlyph && style != dsCaptionPicture;
  // Unlike PullDown, the help list request also carries the picture width and item height.
  request.PictureWidth = GetPictureWidth();
  request.ItemHeight = GetItemHeight();
  return hook(request);
}

bool TCustomLookUp::EditItems(TObject* sender, const TSetTextEvent& onSetText) {
  return FireEvent(OnEditItems, sender, onSetText);
}

// --- Searches (the base versions, used by sub-lookups and action lookups) ----------------------

int32_t TCustomLookUp::IndexOfCaption(StringView text) {
  // Three passes, each taking precedence over the next: exact caption ignoring case; then, for a
  // single-character text, the first item whose plain short caption starts with that character,
  // ignoring case; then the caption with markup stripped. Empty captions are skipped in the second
  // pass.
  const int32_t count = GetCount();
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && SameText(item->GetCaption(), text)) return i;
  if (text.size() == 1)
    for (int32_t i = 0; i < count; ++i) {
      TCustomLookUpItem* item = GetItem(i);
      if (!item) continue;
      const String caption = item->GetCaption();
      if (caption.empty()) continue;
      const String shortText = LookUpPlainText(GetShortText(caption));
      if (!shortText.empty() && UpCase(shortText[0]) == UpCase(text[0])) return i;
    }
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && SameText(LookUpPlainText(item->GetCaption()), text)) return i;
  return -1;
}

int32_t TCustomLookUp::IndexOfHint(StringView text) {
  const int32_t count = GetCount();
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && SameText(item->GetHint(), text)) return i;
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && SameText(LookUpPlainText(item->GetHint()), text)) return i;
  // A miss answers UNDEFINED_INT, not the -1 the other searches answer.
  return UNDEFINED_INT;
}

int32_t TCustomLookUp::IndexOfIdStr(StringView text) {
  const int32_t count = GetCount();
  // IdStr matching is case-sensitive: raw text first, then markup-stripped text.
  // IndexOfIdStrIgnoreCase compares lowered text instead.
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && item->GetIdStr() == text) return i;
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && LookUpPlainText(item->GetIdStr()) == text) return i;
  return -1;
}

int32_t TCustomLookUp::IndexOfIdStrIgnoreCase(StringView text) {
  // The search text is lowered once, outside both loops.
  const String lower = LowerCase(text);
  const int32_t count = GetCount();
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && LowerCase(item->GetIdStr()) == lower) return i;
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && LowerCase(LookUpPlainText(item->GetIdStr())) == lower) return i;
  return -1;
}

int32_t TCustomLookUp::IndexOfId(int32_t id) {
  const int32_t count = GetCount();
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i); item && item->GetLookUpId() == id) return i;
  return -1;
}

int32_t TCustomLookUp::IndexOfIdText(StringView text) {
  int32_t id = UNDEFINED_INT;
  // Text that does not parse as an integer answers -1 without searching.
  if (!TryTextToIntMsg(text, false, id)) return -1;
  return IndexOfId(id);
}

bool TCustomLookUp::HasId(int32_t id) { return IndexOfId(id) >= 0; }

TCustomLookUpItem* TCustomLookUp::ItemById(int32_t id) {
  const int32_t index = IndexOfId(id);
  return index >= 0 ? GetItem(index) : nullptr;
}

String TCustomLookUp::GetIdStrPart(TCustomLookUpItem* item, int32_t n) {
  return item ? GetTextPart(item->GetIdStr(), n) : String();
}

String TCustomLookUp::GetCaptionPart(TCustomLookUpItem* item, int32_t n) {
  return item ? GetTextPart(item->GetCaption(), n) : String();
}

double TCustomLookUp::GetIdStrPartAsFloat(TCustomLookUpItem* item, int32_t n) {
  // A null item gives an empty part, so both a missing item and unparsable text answer
  // UNDEFINED_FLOAT; the integer variant below answers UNDEFINED_INT the same way.
  double value = UNDEFINED_FLOAT;
  if (!TryTextToFloatMsg(GetIdStrPart(item, n), false, value)) return UNDEFINED_FLOAT;
  return value;
}

int32_t TCustomLookUp::GetIdStrPartAsInteger(TCustomLookUpItem* item, int32_t n) {
  int32_t value = UNDEFINED_INT;
  if (!TryTextToIntMsg(GetIdStrPart(item, n), false, value)) return UNDEFINED_INT;
  return value;
}

int32_t TCustomLookUp::IndexOfIdStrPart(StringView text, int32_t n) {
  const int32_t count = GetCount();
  // Pass 0 compares raw parts and pass 1 compares markup-stripped ones, so a raw match anywhere
  // beats a plain-text match earlier in the list.
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t i = 0; i < count; ++i) {
      TCustomLookUpItem* item = GetItem(i);
      if (!item) continue;
      String part = GetIdStrPart(item, n);
      // A blank part n falls back to the whole IdStr.
      if (IsBlank(part)) part = item->GetIdStr();
      if (pass == 1) part = LookUpPlainText(part);
      if (part == text) return i;
    }
  return -1;
}

TCustomLookUpItem* TCustomLookUp::ItemByIdStrPart(StringView text, int32_t n) {
  const int32_t index = IndexOfIdStrPart(text, n);
  return index >= 0 ? GetItem(index) : nullptr;
}

void TCustomLookUp::TrimIdStrs() {
  const int32_t count = GetCount();
  // Each non-null item trims its own IdStr; null items are skipped.
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = GetItem(i)) item->TrimIdStr();
}

}  // namespace kv
