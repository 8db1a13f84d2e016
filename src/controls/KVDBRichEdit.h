// The record-bound rich edit: a rich-text document used as a template. Tags written in the
// document are replaced by the display texts of a record's fields, tagged blocks are kept,
// removed or replaced, and the document prints with page margins in millimetres.
//
// Tags: a field's tag is its name in double braces ({{Name}}); a plain tag is a name in single
// braces ({Name}); a block is the text from {<<Name} to {Name>>}.
#pragma once

#include "platform/classes/Component.h"
#include "platform/richedit/RichEdit.h"

namespace kv {

class TCustomKVDBRecord;

// The framework's rich edit: the platform's, printing with margins.
class TCustomKVRichEdit : public TCustomRichEdit {
  KV_CLASS(TCustomKVRichEdit, TCustomRichEdit)
 public:
  using TCustomRichEdit::TCustomRichEdit;

  // The page rectangle in the printer's dots for margins in millimetres: each margin at the
  // printer's resolution, less the physical offset of its side. Margins that leave no room on
  // the paper raise EPrinter.
  static TRect PageRectForMargins(double left, double top, double right, double bottom);
  // Prints the document with caption as the document's title inside the margins; answers the
  // number of pages.
  int PrintWithMargins(const String& caption, double left, double top, double right, double bottom);
};

class TKVDBRichEdit : public TCustomKVRichEdit {
  KV_CLASS(TKVDBRichEdit, TCustomKVRichEdit)
 public:
  explicit TKVDBRichEdit(TComponent* owner);

  // The record whose fields fill the document; cleared when the record goes. Setting another
  // record fills the document from it (every field tag becomes the field's display text).
  TCustomKVDBRecord* KVDBRecord() const { return FKVDBRecord; }
  void SetKVDBRecord(TCustomKVDBRecord* value);
  // Replaces every field tag by its field's display text; nothing without a record.
  void FillFromRecord();
  void Loaded() override;

  // Replaces the tag {tagName} by replacement everywhere, searching on after each replacement to
  // the document's end as it is then. A tagName beginning with "<<" names a block: the text from
  // the tag to its closing tag is replaced, or with markersOnly only the two tags are removed
  // (each with its line when it stands alone there); a block without its closing tag is left as
  // it is. The replaced text takes the attributes given: fontSize or color below 0 and an empty
  // fontName leave that one as it was, bold adds bold.
  void ReplaceTag(const String& tagName, const String& replacement, const String& fontName = String(),
                  bool bold = false, int fontSize = -1, TColor color = -1, bool markersOnly = false);
  // Removes the block {<<name} .. {name>>} with the text between (name without the "<<").
  void RemoveBlock(const String& name);
  // Keeps the text of the block and removes its two tags.
  void KeepBlock(const String& name);

  // Events published for resources that name them; this control has no protected text, asks for
  // no size and owns no clipboard data, so they never fire.
  TNotifyEvent OnProtectChange;
  TNotifyEvent OnResizeRequest;
  TNotifyEvent OnSaveClipboard;

 protected:
  // While the left button is held the wheel is swallowed: it would scroll under a selection the
  // user is dragging.
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 private:
  void ReplaceBlock(int at, const String& tag, const String& tagName, const String& replacement,
                    const TRichAttrChange& change, bool markersOnly, int& next);
  // Removes count characters at pos, or the whole line holding them when that line is exactly them.
  void RemoveTagText(int pos, int count);

  TComponentRef<TCustomKVDBRecord> FKVDBRecord{this};
};

}  // namespace kv
