// The in-place editors of the tree list: a text edit, a button edit (buttons in the right part of
// its frame) and a spin edit (Up and Down step the number inside its limits). Each holds its own
// copy of the properties it was made from. The tree list places an editor over the cell, hears
// the keys that end editing (OnEditKeyDown) and the loss of the focus (OnEditExit), and takes the
// value back with EditValue.
#pragma once

#include "platform/stdctrls/Edit.h"
#include "platform/treelist/EditProperties.h"

#include <functional>
#include <memory>

namespace kv {

class TcxCustomEdit;
using TcxEditKeyEvent = std::function<void(TcxCustomEdit* sender, uint16_t& key, TShiftState shift)>;

// The base of the in-place editors.
class TcxCustomEdit : public TCustomEdit {
  KV_CLASS(TcxCustomEdit, TCustomEdit)
 public:
  TcxCustomEdit(TComponent* owner, std::unique_ptr<TcxCustomEditProperties> properties);

  TcxCustomEditProperties* Properties() const { return FProperties.get(); }
  // The value shown: the text here; a spin edit answers a number.
  virtual TcxEditValue EditValue() const { return Text(); }
  virtual void SetEditValue(const TcxEditValue& value);

  // Asked first for every key; a handler that sets key to 0 keeps it from the edit.
  TcxEditKeyEvent OnEditKeyDown;
  // The editor lost the focus.
  TNotifyEvent OnEditExit;

 protected:
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void DoExit() override;
  void Dispatch(TMessage& message) override;
  // The properties' read-only flag and length limit taken over by the edit.
  virtual void ApplyProperties();

  std::unique_ptr<TcxCustomEditProperties> FProperties;
};

// The plain text editor (the default of a column).
class TcxTextEdit : public TcxCustomEdit {
  KV_CLASS(TcxTextEdit, TcxCustomEdit)
 public:
  explicit TcxTextEdit(TComponent* owner);
  TcxTextEditProperties* Properties() const { return static_cast<TcxTextEditProperties*>(FProperties.get()); }
};

// A text edit with the buttons of its properties at the right of its frame. A press on a button
// (or the click key for the default one) calls DoButtonClick.
class TcxCustomButtonEdit : public TcxCustomEdit {
  KV_CLASS(TcxCustomButtonEdit, TcxCustomEdit)
 public:
  explicit TcxCustomButtonEdit(TComponent* owner);

  TcxCustomButtonEditProperties* Properties() const {
    return static_cast<TcxCustomButtonEditProperties*>(FProperties.get());
  }
  // The rectangle of a visible button in window coordinates; empty for a hidden one.
  TRect ButtonRect(int index) const;
  // The button at a window point; -1 when none.
  int ButtonAt(TPoint windowPoint) const;
  // Presses a button as the mouse does.
  void ClickButton(int index) { DoButtonClick(index); }

 protected:
  // Subclasses with their own properties class.
  TcxCustomButtonEdit(TComponent* owner, std::unique_ptr<TcxCustomButtonEditProperties> properties);
  // Fires the properties' OnButtonClick.
  virtual void DoButtonClick(int buttonIndex);
  void WndProc(TMessage& message) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;
  intptr_t NCHitTest(TPoint screenPos) override;
  int ButtonsWidth() const;
};

class TcxButtonEdit : public TcxCustomButtonEdit {
  KV_CLASS(TcxButtonEdit, TcxCustomButtonEdit)
 public:
  using TcxCustomButtonEdit::TcxCustomButtonEdit;
};

// A number edit: Up and Down add and take away Increment, Page Up and Page Down LargeIncrement,
// always inside the limits; the value typed is brought inside them when it is read.
class TcxSpinEdit : public TcxCustomEdit {
  KV_CLASS(TcxSpinEdit, TcxCustomEdit)
 public:
  explicit TcxSpinEdit(TComponent* owner);
  TcxCustomSpinEditProperties* Properties() const {
    return static_cast<TcxCustomSpinEditProperties*>(FProperties.get());
  }
  // The number typed, inside the limits; nothing when the text is not a number.
  TcxEditValue EditValue() const override;
  void SetEditValue(const TcxEditValue& value) override;
  // Adds steps increments (negative: takes away) to the value.
  void Spin(double delta);

 protected:
  void KeyDown(uint16_t& key, TShiftState shift) override;
};

}  // namespace kv
