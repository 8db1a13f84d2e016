// The framework's extended check box: an owner-drawn box taken from the built-in glyph strip or
// from two glyphs of its own, a caption in markup, a hover state, radio-like groups by group
// index, and a read-only mode that still reports clicks.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/controls/CustomControl.h"
#include "platform/graphics/Bitmap.h"

#include <functional>
#include <memory>

namespace kv {

class TStream;

// Where the caption goes: left of the box (taLeftJustify) or right of it (taRightJustify). Scoped:
// the fields' TAlignmentEx has members of the same names, and a data-aware check box sees both.
enum class TKVCBAlignment { taLeftJustify, taRightJustify };
[[maybe_unused]] inline const TEnumInfo& KvEnumInfo(TKVCBAlignment) {
  static const TEnumInfo info(u"TKVCBAlignment", SplitEnumNames(u"taLeftJustify, taRightJustify"));
  return info;
}

// The new state after a click (OnChange of the extended check box).
using TCheckBoxChangeEvent = std::function<void(TObject* sender, bool checked)>;

class TKVCustomExtCheckBox : public TCustomControl {
  KV_CLASS(TKVCustomExtCheckBox, TCustomControl)
 public:
  explicit TKVCustomExtCheckBox(TComponent* owner);
  ~TKVCustomExtCheckBox() override;

  bool Checked() const { return FChecked; }
  // A change the group rules allow is stored and repainted, and a checked box of a positive
  // group unchecks its siblings. Any attempted change (allowed or not) fires OnClick, except
  // inside Click, which fires it itself.
  void SetChecked(bool value);
  void SetAutoSize(bool value) override;
  // While auto size is on, the box keeps the size its glyph and caption need.
  void SetBounds(int left, int top, int width, int height) override;
  TKVCBAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TKVCBAlignment value);
  // Boxes of one parent with the same positive index act as radio buttons; a negative index makes
  // a box that cannot be unchecked by setting Checked.
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value) { FGroupIndex = value; }
  // Whether the checked box of a positive group may be unchecked again.
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value) { FAllowAllUp = value; }
  // Own glyphs; an empty one falls back to the strip cell of Style.
  const TBitmap& GlyphChecked() const { return *FGlyphChecked; }
  void SetGlyphChecked(const TBitmap& value);
  const TBitmap& GlyphUnChecked() const { return *FGlyphUnChecked; }
  void SetGlyphUnChecked(const TBitmap& value);
  // The style of the built-in strip, kept within 1 .. the strip's style count.
  int Style() const { return FStyle; }
  void SetStyle(int value);
  // A read-only box does not toggle on a click, but still fires OnClick and OnChange.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  // True while the mouse is over the box.
  bool MouseOver() const { return FMouseOver; }

  // A click by the user (mouse, double click, Space released): toggles unless read-only, fires
  // OnClick once, takes the focus, then fires OnChange with the state now.
  void Click() override;

  TCheckBoxChangeEvent OnChange;

  // Sizes the box for what was read (auto size waits while loading).
  void Loaded() override;

 protected:
  void Dispatch(TMessage& message) override;
  void Paint() override;
  void EraseBackground(TCanvas& canvas) override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DoEnter() override;
  void DoExit() override;
  void EnabledChanged() override;
  void TextChanged() override;
  void FontChanged() override;
  void Resize() override;
  void HintShow(TMessage& message) override;
  // Draws the whole box on canvas, whose client area is width x height.
  void PaintBox(TCanvas& canvas, int width, int height);
  // The glyph box: the larger glyph width and height (the strip's cell for an empty glyph).
  TSize GlyphBox() const;
  // The glyph drawn now for the state, enabled state and style; nullptr when there is none.
  const TBitmap* ShownGlyph() const;

 private:
  friend struct KvDeclare_TKVCustomExtCheckBox;
  friend struct KvDeclare_TKVExtCheckBox;
  // Another box of the parent with the same group index was checked.
  void ButtonPressed(int groupIndex, const TKVCustomExtCheckBox* sender);
  void ReadGlyphChecked(TStream& stream);
  void WriteGlyphChecked(TStream& stream) const;
  void ReadGlyphUnChecked(TStream& stream);
  void WriteGlyphUnChecked(TStream& stream) const;
  void GlyphChanged();

  bool FChecked = false;
  TKVCBAlignment FAlignment = TKVCBAlignment::taRightJustify;
  int FGroupIndex = 0;
  bool FAllowAllUp = true;
  std::unique_ptr<TBitmap> FGlyphChecked;
  std::unique_ptr<TBitmap> FGlyphUnChecked;
  int FStyle = 3;
  bool FReadOnly = false;
  bool FMouseOver = false;
  // Whether a change of Checked fires OnClick; off inside Click, which fires it once itself.
  bool FClickNotify = true;
};

// The extended check box as forms declare it.
class TKVExtCheckBox : public TKVCustomExtCheckBox {
  KV_CLASS(TKVExtCheckBox, TKVCustomExtCheckBox)
 public:
  using TKVCustomExtCheckBox::TKVCustomExtCheckBox;
};

}  // namespace kv
