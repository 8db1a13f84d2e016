/*
 * Loads the Person data module and the PersonForm form from embedded resources or from .kvr files,
 * binding the CheckFullName rule first so the module's resource can name it, and finds the record
 * Card. Free functions give a record's contents as text or as an object stream, both saved
 * atomically, and paint a form with any open lookup list or dropped combo box list over it; the
 * TPersonDemo methods hand them its record and form. The destructor closes an open lookup list,
 * then frees the form before the module.
 */
#include "PersonDemo.h"

#include "lookups/controls/CustomLookUpList.h"
#include "objects/ObjectCollection.h"
#include "objects/ObjectStream.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/graphics/Canvas.h"
#include "platform/io/AtomicSave.h"
#include "platform/resources/ComponentResource.h"
#include "platform/stdctrls/ComboBox.h"
#include "text/plain/MarkupPlain.h"
#include "text/verdicts/CheckResult.h"

#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

// With source.Dir "res", the module is read from "res/Person.kvr".
void Load(TComponent& root, const TPersonSource& source, const char16_t* name) {
  if (source.Dir.empty())
    ReadComponentResourceNamed(root, name);
  else
    ReadComponentResourceFile(root, source.Dir + u"/" + name + u".kvr");
}

// Latin A to Z, Cyrillic А to Я, and Ё, which lies outside the А to Я range.
bool IsCapital(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я') || c == u'Ё'; }

}  // namespace

// Words are runs between spaces; only the space character separates them, and repeated spaces are
// fine. "Anna Smith" is taken, "anna Smith" and "anna" get the capital-letter message, and "Anna"
// gets the two-parts message.
String FullNameRefusal(const String& text) {
  // A blank name is the required check's business, not the rule's.
  if (Trim(text).empty()) return u"";
  int words = 0;
  bool inWord = false;
  for (char16_t c : text) {
    if (c == u' ') {
      inWord = false;
      continue;
    }
    if (!inWord) {
      if (!IsCapital(c)) return u"Each part of the name starts with a capital letter";
      ++words;
    }
    inWord = true;
  }
  if (words < 2) return u"Give the name and the surname";
  return u"";
}

// On a refusal both the result and the shared CheckResult get code 8 and the message, which
// TPersonEdit reads back from CheckResult.
TKVFieldCehckTextEvent FullNameCheck() {
  return [](TCustomKVField*, bool, bool, const String& text, uint8_t& result, bool& useDefaultProc) {
    const String refusal = FullNameRefusal(text);
    if (refusal.empty()) {
      useDefaultProc = true;  // the string field's own checks (length, required) still apply
      return;
    }
    result = 8;
    CheckResult().SetCode(8);
    CheckResult().Message = refusal;
  };
}

// The handler is registered before either resource is read, so its name resolves in whichever
// order they load.
TPersonDemo::TPersonDemo(const TPersonSource& source)
    : FModule(std::make_unique<TDataModule>()), FForm(std::make_unique<TForm>(nullptr)) {
  // The rule is bound by name: the module's resource says OnCheckText = CheckFullName.
  FModule->RegisterHandler(u"CheckFullName", FullNameCheck());
  if (source.FormFirst) {
    Load(*FForm, source, u"PersonForm");
    Load(*FModule, source, u"Person");
  } else {
    Load(*FModule, source, u"Person");
    Load(*FForm, source, u"PersonForm");
  }
  FRecord = dynamic_cast<TKVDBRecord*>(FModule->FindComponent(u"Card"));
  // When this throws, the already built FModule and FForm free themselves.
  if (!FRecord) throw std::runtime_error("the module Person has no record Card");
}

TPersonDemo::~TPersonDemo() {
  // The open lookup list is closed before the form it covers is freed.
  if (TCustomLookUpList* list = TCustomLookUpList::CurrentPopup()) list->CloseList(false);
  FForm.reset();
  FModule.reset();
}

TCustomKVField& TPersonDemo::Field(const String& name) {
  TCustomKVField* field = FRecord->FieldByName(name);
  if (!field) throw std::runtime_error("no field " + StringToUtf8(name));
  return *field;
}

TWinControl& TPersonDemo::Control(const String& name) {
  auto* control = dynamic_cast<TWinControl*>(FForm->FindComponent(name));
  if (!control) throw std::runtime_error("no control " + StringToUtf8(name) + " on the form");
  return *control;
}

String TPersonDemo::RecordText() { return kv::RecordText(*FRecord); }

// A line reads "  Name (Full name): Anna Smith  [default]".
String RecordText(TKVDBRecord& record) {
  String text = MarkupToPlainText(record.Caption(), true) + u"\n";
  for (int i = 0; i < record.GetFieldCount(); ++i) {
    TCustomKVField* field = record.GetField(i);
    if (!field) continue;
    String value = field->GetDisplayText();
    // Memo lines on one line of the record text.
    std::replace(value.begin(), value.end(), u'\r', u' ');
    std::replace(value.begin(), value.end(), u'\n', u' ');
    text += u"  " + field->Name() + u" (" + MarkupToPlainText(field->GetCaption(), true) + u"): " + value;
    if (field->IsDefaultValue()) text += u"  [default]";
    text += u"\n";
  }
  return text;
}

void TPersonDemo::WriteRecordText(const String& fileName) { SaveFileAtomically(fileName, StringToUtf8(RecordText())); }

void TPersonDemo::WriteRecordStream(const String& fileName) { kv::WriteRecordStream(*FRecord, fileName); }

void WriteRecordStream(TKVDBRecord& record, const String& fileName) { WriteRecordStream({&record}, fileName); }

// Formats follow record order, then field order. Each field is left with
// SetStoreDefaultValue(false) after the call.
void WriteRecordStream(const std::vector<TKVDBRecord*>& records, const String& fileName) {
  // One value format per field, each describing its field; values only (a reader without the
  // module cannot tell where a stored default would end).
  TObjectCollection formats;
  for (TKVDBRecord* record : records)
    for (int i = 0; i < record->GetFieldCount(); ++i) {
      TCustomKVField* field = record->GetField(i);
      if (!field) continue;
      field->SetStoreDefaultValue(false);
      auto format = std::make_unique<TKVFieldObjectValueViewFormat>(field);
      format->SetDescribedObject(field);
      format->SetDataObject(record->GetLinkObject());
      formats.Insert(std::move(format));
    }
  // The object stream ends with its block, flushed, before Commit, which is reached only when
  // writing did not throw.
  TAtomicFileStream file(fileName);
  {
    TObjectStream stream(file);
    stream.WriteHeader(*StandardVerInfo(), 0);
    stream.PutObject(formats);
    stream.Flush();
  }
  file.Commit();
}

void TPersonDemo::Paint(THeadlessDriver& ui, TCairoDevice& page) { PaintWithPopups(ui, *FForm, page); }

namespace {
// The lists of the combo boxes under control (at any depth) that are dropped down.
void AddDroppedLists(const TWinControl& control, std::vector<TWinControl*>& popups) {
  // Depth first: a combo box's own children are searched as well.
  for (int i = 0; i < control.ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(control.Controls(i));
    if (!child) continue;
    if (auto* combo = dynamic_cast<TCustomComboBox*>(child); combo && combo->DroppedDown())
      popups.push_back(combo->ListWindow());
    AddDroppedLists(*child, popups);
  }
}
}  // namespace

void PaintWithPopups(THeadlessDriver& ui, TForm& form, TCairoDevice& page) {
  ui.ProcessMessages();
  TCanvas canvas(&page);
  form.PaintWindowTree(canvas, {0, 0, form.Width(), form.Height()});
  std::vector<TWinControl*> popups;
  // The lookup list goes first, so the combo box lists found in the tree are painted over it.
  if (TCustomLookUpList* list = TCustomLookUpList::CurrentPopup()) popups.push_back(list);
  AddDroppedLists(form, popups);
  const TPoint origin = form.ClientOrigin();
  for (TWinControl* popup : popups) {
    if (!popup || !popup->Visible()) continue;
    canvas.SetOrigin({popup->Left() - origin.X, popup->Top() - origin.Y});
    popup->PaintWindowTree(canvas, {0, 0, popup->Width(), popup->Height()});
    canvas.SetOrigin({0, 0});
  }
}

std::string TPersonDemo::RenderPng(THeadlessDriver& ui) {
  // At least 1 by 1, so a zero-size form still gets a page.
  TCairoDevice page(std::max(FForm->Width(), 1), std::max(FForm->Height(), 1), clWhite);
  Paint(ui, page);
  return page.EncodePng();
}

}  // namespace kv
