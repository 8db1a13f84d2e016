// The data-aware containers: a group box and a panel that appear and disappear with their field,
// taking with them everything they hold. They follow the field's visibility and enabled state, may
// take its caption (FieldCaption) and, the panel, its colours (FieldColors). They never write.
#pragma once

#include "controls/KVGroupBox.h"
#include "controls/KVPanel.h"
#include "dbcontrols/DBDisplayControl.h"

namespace kv {

// The refresh both containers share. Bound: the visibility rule (with VisibleAsField), enabled
// from the field, with FieldCaption the field's caption, then the class's own look. Unbound: in
// design mode visible and enabled, at run time hidden. A visible container repaints.
template <class TBase>
class TKVDBContainer : public TKVDBDisplayControl<TBase> {
 public:
  explicit TKVDBContainer(TComponent* owner) : TKVDBDisplayControl<TBase>(owner) {}

  // Never asked to commit: a container holds no input of its own.
  TBoundControlKind BoundKind() const override { return TBoundControlKind::Container; }
  void UpdateControl() override {
    if (TCustomKVField* field = this->GetBoundField()) {
      this->ApplyFieldVisibility(*field);
      this->ApplyFieldEnabled(*field);
      if (this->FieldCaption()) this->SetCaption(field->GetCaption());
      ApplyFieldLook(*field);
    } else if (this->IsDesigning()) {
      this->SetVisible(true);
      this->SetEnabled(true);
    } else {
      this->SetVisible(false);
    }
    if (this->Visible()) this->Invalidate();
  }

 protected:
  // What a container takes from its field besides visibility, enabled state and caption.
  virtual void ApplyFieldLook(TCustomKVField&) {}
};

class TCustomKVDBGroupBox : public TKVDBContainer<TCustomKVGroupBox> {
  KV_CLASS(TCustomKVDBGroupBox, TKVDBContainer<TCustomKVGroupBox>)
 public:
  using TKVDBContainer::TKVDBContainer;
};

// The data-aware group box as forms declare it (with the group box's own properties).
class TKVDBGroupBox : public TCustomKVDBGroupBox {
  KV_CLASS(TKVDBGroupBox, TCustomKVDBGroupBox)
 public:
  using TCustomKVDBGroupBox::TCustomKVDBGroupBox;
};

// The data-aware panel. Its options are not published: a program sets them in code.
class TCustomKVDBPanel : public TKVDBContainer<TKVPanel> {
  KV_CLASS(TCustomKVDBPanel, TKVDBContainer<TKVPanel>)
 public:
  using TKVDBContainer::TKVDBContainer;

  // On: the field's background and font colours become the panel's, each unless clDefault.
  bool FieldColors() const { return FFieldColors; }
  void SetFieldColors(bool value) {
    FFieldColors = value;
    RefreshProperties();
  }

 protected:
  void ApplyFieldLook(TCustomKVField& field) override;

 private:
  bool FFieldColors = false;
};

}  // namespace kv
