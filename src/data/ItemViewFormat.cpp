/*
 * Implements the tree of view formats, where each format is a tree item whose children link to
 * further formats. The tree decides on which display device a format, record or field is shown and
 * which formats a format control lists. Walks recurse through children and share depth counters,
 * so a link back into the tree stops at MaxFormatDepth instead of recursing without end. A
 * format's device comes from itself or its nearest ancestor that has one. Visibility setters
 * normalize the set and announce changes down the tree; field formats can defer to a parent field.
 */
#include "data/ItemViewFormat.h"

#include "data/CustomField.h"
#include "data/KVDBRecord.h"
#include "data/ViewFormatLink.h"
#include "platform/classes/Component.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

namespace {
// Format trees are built by applications; a link that leads back into its own tree must not make
// the walks below run without end.
constexpr int MaxFormatDepth = 64;

// Counts the nesting of a walk for the lifetime of the scope.
class TDepthScope {
 public:
  // Incremented here and decremented in the destructor, so the counter is restored on every exit,
  // exceptions included.
  explicit TDepthScope(int& depth) : FDepth(depth) { ++FDepth; }
  ~TDepthScope() { --FDepth; }
  // Checked after the increment: nesting levels 1 to 64 proceed and the 65th returns.
  bool TooDeep() const { return FDepth > MaxFormatDepth; }
  TDepthScope(const TDepthScope&) = delete;
  TDepthScope& operator=(const TDepthScope&) = delete;

 private:
  int& FDepth;
};
// SetDevice, VisitFormats, BuildFormatTree and IterateItems share this counter, so walks of
// different kinds nested in each other count toward one limit; announcements count separately.
int gBuildDepth = 0;
int gAnnounceDepth = 0;
}  // namespace

KV_REGISTER_STREAMABLE(TCustomItemViewFormat) {}

KV_REGISTER_STREAMABLE_EX(TCustomItemViewVisibilityFormat, 160, 160, false) {
  using T = TCustomItemViewVisibilityFormat;
  // The IV switches read and write Visibility through their setters and are marked Stored(false);
  // Visibility itself is registered on the concrete classes below.
  P.Boolean(u"IVAll", &T::IVAll, &T::SetIVAll).Stored(false);
  P.Boolean(u"IVNo", &T::IVNo, &T::SetIVNo).Stored(false);
  P.Boolean(u"IVScreen", &T::IVScreen, &T::SetIVScreen).Stored(false);
  P.Boolean(u"IVPrinter", &T::IVPrinter, &T::SetIVPrinter).Stored(false);
  P.Boolean(u"IVFile", &T::IVFile, &T::SetIVFile).Stored(false);
  P.Boolean(u"IVExcel", &T::IVExcel, &T::SetIVExcel).Stored(false);
}

KV_REGISTER_STREAMABLE_EX(TCustomObjectViewVisibilityFormat, 160, 160, false) {}

KV_REGISTER_STREAMABLE_CODE(TDBRecordViewFormat, 168) {
  using T = TDBRecordViewFormat;
  P.Set(u"Visibility", DisplayDeviceInfo(), &T::Visibility, &T::SetVisibility).Default(AllDevices);
  P.Set(u"VisibilityInFormatControl", &T::VisibilityInFormatControl, &T::SetVisibilityInFormatControl)
      .Default(AllDevices);
}

KV_REGISTER_STREAMABLE_EX(TCustomKVFieldViewVisibilityFormat, 160, 160, false) {
  using T = TCustomKVFieldViewVisibilityFormat;
  P.Component(u"VisiblityParentKVField", &T::VisiblityParentKVField, &T::SetVisiblityParentKVField);
}

KV_REGISTER_STREAMABLE_CODE(TKVFieldViewVisibilityFormat, 167) {
  using T = TKVFieldViewVisibilityFormat;
  P.Set(u"Visibility", DisplayDeviceInfo(), &T::Visibility, &T::SetVisibility).Default(AllDevices);
  P.Set(u"VisibilityInFormatControl", &T::VisibilityInFormatControl, &T::SetVisibilityInFormatControl)
      .Default(AllDevices);
}

// ---- TCustomItemViewFormat -------------------------------------------------------------------------

TCustomItemViewFormat::TCustomItemViewFormat(TComponent* owner, int32_t captionId, int32_t hintId, int32_t id)
    : TCustomTreeItem(captionId, hintId), FOwner(owner) {
  // id may be UNDEFINED_INT, in which case GetPath appends no number.
  Id = id;
}

void TCustomItemViewFormat::SetVisibilityInFormatControl(TVisibilityInFormatControl value) {
  // Stores the result of NormalizeVisibilitySet applied to the old and requested sets, not the
  // requested set itself.
  FVisibilityInFormatControl = NormalizeVisibilitySet(FVisibilityInFormatControl, value);
}

TCustomItemViewFormat* TCustomItemViewFormat::ChildFormat(TObject* child) {
  // A child is either a direct link to a format or a lines item whose linked object is a format;
  // anything else yields nullptr and the walks skip it.
  if (auto* link = ObjectAs<TViewFormatObjectLink>(child)) return link->GetFormat();
  auto* item = ObjectAs<TLinesItem>(child);
  return item ? ObjectAs<TCustomItemViewFormat>(item->GetLinkedObject()) : nullptr;
}

void TCustomItemViewFormat::SetDevice(TDisplayDevice device) {
  // The equality return also ends cycles: with A linking to B and B back to A, B's call into A
  // finds the device already set.
  if (device == FDevice) return;
  FDevice = device;
  // The device is stored before the depth check, so a format past the limit still takes it; only
  // its descendants are skipped. Only direct format links are followed here, not lines items.
  TDepthScope depth(gBuildDepth);
  if (depth.TooDeep()) return;
  for (TObject* child : Children())
    if (auto* link = ObjectAs<TViewFormatObjectLink>(child))
      if (TCustomItemViewFormat* format = link->GetFormat(); format && format != this) format->SetDevice(FDevice);
}

String TCustomItemViewFormat::GetPath() {
  String path;
  if (FOwner) {
    // An owner "Field1" owned by "Form1", with Id 3, gives "Form1.Field13": the id follows the
    // name with no separator.
    if (FOwner->Owner()) path = FOwner->Owner()->Name() + u".";
    path += FOwner->Name();
  }
  if (Id != UNDEFINED_INT) path += IntToStr(Id);
  return path;
}

void TCustomItemViewFormat::VisitFormats() {
  TDepthScope depth(gBuildDepth);
  if (depth.TooDeep()) return;
  for (TObject* child : Children())
    if (TCustomItemViewFormat* format = ChildFormat(child); format && format != this) format->VisitFormats();
}

TCustomItemViewFormat* TCustomItemViewFormat::BuildFormatTree(TCustomTreeItem* target, bool onlyShown,
                                                              bool forFormatControl) {
  TDepthScope depth(gBuildDepth);
  // nullptr here, versus the linked format in every other return, tells the caller the walk was
  // cut off by depth.
  if (depth.TooDeep()) return nullptr;
  TCustomItemViewFormat* f = ObjectAs<TCustomItemViewFormat>(GetLinkedObject());
  TCustomTreeItem* childTarget = target;
  if (f) {
    const TDisplayDevice device = GetCurrentDevice();
    // A hidden format returns at once: it gets no link, and none of its children are visited.
    if (forFormatControl && !f->IsShownInFormatControl(device)) return f;
    if (onlyShown && !f->IsShownOnDevice(device)) return f;
    // With iv_DontAddSelf in format-control mode, no link is added and the children go straight
    // under target.
    if (!(forFormatControl && f->VisibilityInFormatControl().Contains(iv_DontAddSelf))) {
      // Without a target the link would belong to nobody: only a target receives one.
      if (target) {
        // Children nest under the new link rather than under target.
        childTarget = AddFormatLinkTo(*target, f);
      }
    }
    // iv_DontAddChildren keeps this format's own link but drops its subtree.
    if (forFormatControl && f->VisibilityInFormatControl().Contains(iv_DontAddChildren)) return f;
  }
  // When this item links no format, its children go directly under target.
  for (TObject* child : Children()) {
    TCustomItemViewFormat* format = ChildFormat(child);
    if (!format || format == this) continue;
    try {
      format->BuildFormatTree(childTarget, onlyShown, forFormatControl);
    } catch (const std::exception&) {
      // One child that fails leaves the rest of the tree to be built.
    }
  }
  return f;
}

// The base format is shown on every device while GetVisible holds.
bool TCustomItemViewFormat::IsShownOnDevice(TDisplayDevice) { return GetVisible(); }

bool TCustomItemViewFormat::IsShownInFormatControl(TDisplayDevice device) {
  // FVisibilityInFormatControl mixes device members with switches such as iv_DontAddSelf; only its
  // device part is tested here.
  return GetVisible() && IsDeviceIn(DevicePart(FVisibilityInFormatControl), device);
}

TCustomItemViewFormat* TCustomItemViewFormat::GetParentFormat() const {
  return ObjectAs<TCustomItemViewFormat>(ViewFormat());
}

TDisplayDevice TCustomItemViewFormat::GetCurrentDevice() const {
  TDisplayDevice device = FDevice;
  // Parents are followed iteratively, at most as deep as any walk goes.
  const TCustomItemViewFormat* format = this;
  // Climbs while the device is iv_No. A format with iv_No under a parent set to iv_Printer answers
  // iv_Printer. With no device found within 64 steps, the answer is iv_Screen.
  for (int depth = 0; device == iv_No && depth < MaxFormatDepth; ++depth) {
    format = format->GetParentFormat();
    if (!format) break;
    device = format->FDevice;
  }
  return device == iv_No ? iv_Screen : device;
}

TViewFormatObjectLink* TCustomItemViewFormat::AddFormatLink(TCustomItemViewFormat* format) {
  return AddFormatLinkTo(*this, format);
}

TCustomKVDBRecord* TCustomItemViewFormat::GetColumnsRecord() {
  TCustomKVDBRecord* record = nullptr;
  if (OnGetColumnsRecord) {
    TGetColumnsRecordEvent handler = OnGetColumnsRecord;
    // With no handler, or one that leaves record untouched, the result is nullptr.
    handler(this, record);
  }
  return record;
}

void TCustomItemViewFormat::Clear() {
  // Only lines-item children are cleared; direct format links are left as they are.
  for (TObject* child : Children())
    if (auto* item = ObjectAs<TLinesItem>(child)) item->Clear();
}

void TCustomItemViewFormat::IterateItems(int32_t level, int32_t param, void* data, TIterateItemsProc visitor,
                                         bool skipSelf) {
  // A format hidden in the format control skips itself and its whole subtree, before the depth
  // counter is raised.
  if (!IsShownInFormatControl(GetCurrentDevice())) return;
  TDepthScope depth(gBuildDepth);
  if (depth.TooDeep()) return;
  // skipSelf applies only to the first call; children always pass false.
  if (!skipSelf && !FVisibilityInFormatControl.Contains(iv_DontAddSelf)) visitor(data, level, this);
  if (FVisibilityInFormatControl.Contains(iv_DontAddChildren)) return;
  for (TObject* child : Children())
    if (TCustomItemViewFormat* format = ChildFormat(child); format && format != this)
      format->IterateItems(level + GetLevelBase() + 1, param, data, visitor, false);
}

void TCustomItemViewFormat::CopyDataTo(TStreamableObject& dest) {
  TCustomTreeItem::CopyDataTo(dest);
  // dest must be a TCustomItemViewFormat or derived from it. The owner pointer is copied, so both
  // formats name the same owner.
  auto& target = static_cast<TCustomItemViewFormat&>(dest);
  target.FDevice = FDevice;
  target.FVisibilityInFormatControl = FVisibilityInFormatControl;
  target.FOwner = FOwner;
}

// ---- TCustomItemViewVisibilityFormat ---------------------------------------------------------------

void TCustomItemViewVisibilityFormat::SetVisibility(TVisibility value) {
  const TVisibility normal = NormalizeVisibilitySet(FVisibility, value);
  // Setting a set that normalizes to the current one announces nothing.
  if (normal == FVisibility) return;
  FVisibility = normal;
  AnnounceVisibility();
}

void TCustomItemViewVisibilityFormat::AnnounceVisibility() {
  TDepthScope depth(gAnnounceDepth);
  if (depth.TooDeep()) return;
  // Each format in the subtree fires VisibilityChanged only when shown on its current device; a
  // hidden one still passes the announcement on to its children.
  if (IsShownOnDevice(GetCurrentDevice())) VisibilityChanged();
  for (TObject* child : Children())
    if (auto* format = ObjectAs<TCustomItemViewVisibilityFormat>(ChildFormat(child)); format && format != this)
      format->AnnounceVisibility();
}

namespace {
// The members above the devices: the editor switches.
TVisibility Above(TVisibility set) { return set - DevicePart(set); }
}  // namespace

void TCustomItemViewVisibilityFormat::SetIVAll(bool value) {
  // With iv_ReadOnly in VisibilityInFormatControl, this setter and the other switch setters do
  // nothing.
  if (VisibilityInFormatControl().Contains(iv_ReadOnly)) return;
  // Turning on keeps the non-device members and adds AllDevices; turning off removes only iv_All.
  SetVisibility(value ? Above(FVisibility) + AllDevices : FVisibility - TVisibility{iv_All});
}

void TCustomItemViewVisibilityFormat::SetIVNo(bool value) {
  if (VisibilityInFormatControl().Contains(iv_ReadOnly)) return;
  // Turning iv_No on drops every device member, leaving iv_No as the only one.
  SetVisibility(value ? Above(FVisibility) + TVisibility{iv_No} : FVisibility - TVisibility{iv_No});
}

void TCustomItemViewVisibilityFormat::SetIVDevice(TDisplayDevice device, bool value) {
  if (VisibilityInFormatControl().Contains(iv_ReadOnly)) return;
  // Turning a device on removes iv_No; turning one off removes iv_All with it, so iv_Printer
  // switched off in a set holding iv_All loses both.
  SetVisibility(value ? (FVisibility - TVisibility{iv_No}) + TVisibility{device}
                      : FVisibility - TVisibility{iv_All, device});
}

void TCustomItemViewVisibilityFormat::SetShownOnCurrentDevice(bool value) {
  if (VisibilityInFormatControl().Contains(iv_ReadOnly)) return;
  const TDisplayDevice device = GetCurrentDevice();
  // Unlike SetIVDevice, turning a device on here leaves iv_No in the requested set.
  SetVisibility(value ? FVisibility + TVisibility{device} : FVisibility - TVisibility{device, iv_All});
}

bool TCustomItemViewVisibilityFormat::IsShownOnDevice(TDisplayDevice device) {
  return GetVisible() && IsDeviceIn(FVisibility, device);
}

void TCustomItemViewVisibilityFormat::CopyDataTo(TStreamableObject& dest) {
  TCustomItemViewFormat::CopyDataTo(dest);
  static_cast<TCustomItemViewVisibilityFormat&>(dest).FVisibility = FVisibility;
}

// ---- TCustomObjectViewVisibilityFormat -------------------------------------------------------------

String TCustomObjectViewVisibilityFormat::GetCaption() {
  // A field owner is checked before a record owner; any other owner falls back to the base
  // caption.
  if (auto* field = dynamic_cast<TCustomKVField*>(Owner())) return field->GetCaption();
  if (auto* record = dynamic_cast<TCustomKVDBRecord*>(Owner())) return record->Caption();
  return TCustomItemViewVisibilityFormat::GetCaption();
}

String TCustomObjectViewVisibilityFormat::GetHint() {
  if (auto* field = dynamic_cast<TCustomKVField*>(Owner())) return field->GetHint();
  if (auto* record = dynamic_cast<TCustomKVDBRecord*>(Owner())) return record->GetHint();
  return TCustomItemViewVisibilityFormat::GetHint();
}

// ---- TDBRecordViewFormat ---------------------------------------------------------------------------

TCustomKVDBRecord* TDBRecordViewFormat::Record() const { return dynamic_cast<TCustomKVDBRecord*>(Owner()); }

bool TDBRecordViewFormat::GetVisible() {
  TCustomKVDBRecord* record = Record();
  // A format owned by no record counts as visible.
  return !record || record->Visible();
}

// ---- TCustomKVFieldViewVisibilityFormat ------------------------------------------------------------

TCustomKVField* TCustomKVFieldViewVisibilityFormat::Field() const { return dynamic_cast<TCustomKVField*>(Owner()); }

void TCustomKVFieldViewVisibilityFormat::SetVisiblityParentKVField(TCustomKVField* value) {
  if (value == FVisiblityParentKVField) return;
  FVisiblityParentKVField = value;
  // The owning field hears of the parent's going and clears the reference (ViewFormatNotification).
  if (value && Owner()) value->FreeNotification(Owner());
}

namespace {
// A chain of parent fields that comes back to a field it started from is followed once: the
// format asked again inside its own answer answers as if it had no parent.
int gParentDepth = 0;
}  // namespace

bool TCustomKVFieldViewVisibilityFormat::IsShownOnDevice(TDisplayDevice device) {
  // The device argument is not passed on: the parent field answers for its own format's current
  // device. A parent that is the owning field itself is ignored.
  if (FVisiblityParentKVField && FVisiblityParentKVField != Field() && gParentDepth < MaxFormatDepth) {
    TDepthScope depth(gParentDepth);
    return FVisiblityParentKVField->IsShown();
  }
  return TCustomItemViewVisibilityFormat::IsShownOnDevice(device);
}

bool TCustomKVFieldViewVisibilityFormat::GetVisible() {
  TCustomKVField* field = Field();
  const bool own = !field || field->GetVisible();
  // Both the parent field and the owning field must be visible; with no owning field, only the
  // parent decides.
  if (FVisiblityParentKVField) return FVisiblityParentKVField->GetVisible() && own;
  return own;
}

String TCustomKVFieldViewVisibilityFormat::GetName() {
  if (TCustomKVField* field = Field()) return field->Name();
  return TCustomObjectViewVisibilityFormat::GetName();
}

String TCustomKVFieldViewVisibilityFormat::GetPlainCaption() {
  TCustomKVField* field = Field();
  if (!field) return TLinesItem::GetPlainCaption();
  const String caption = field->GetTabCaption();
  const String hint = GetPlainHint();
  // Caption "Name" with hint "Full name" gives "!BName!b!_ - Full name"; when the two match, the
  // caption is returned alone.
  if (caption == hint) return caption;
  return u"!B" + caption + u"!b!_ - " + hint;
}

}  // namespace kv
