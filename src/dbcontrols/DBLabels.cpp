#include "dbcontrols/DBLabels.h"

#include "dbcontrols/DBPublish.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

namespace {
// The properties a framework label publishes besides its caption.
template <class T>
void PublishLabelProperties(TPublisher<T>& P) {
  PublishKVField(P);
  P.Enum(u"AddDotsStyle", &T::AddDotsStyle, &T::SetAddDotsStyle).Default(adsNo);
  P.Enum(u"Alignment", AlignmentEnumInfo(), &T::Alignment, &T::SetAlignment).Default(int64_t(TAlignment::taLeftJustify));
  P.Component(u"FocusControl", &T::FocusControl, &T::SetFocusControl);
  P.Enum(u"Layout", &T::Layout, &T::SetLayout).Default(tlTop);
  // Written always: a resource says the spacing it was drawn with.
  P.Float(u"LineSpaceing", &T::LineSpaceing, &T::SetLineSpaceing);
  P.Boolean(u"ShowAccelChar", &T::ShowAccelChar, &T::SetShowAccelChar).Default(true);
  P.Boolean(u"Transparent", &T::Transparent, &T::SetTransparent).Default(false);
  P.Boolean(u"WordWrap", &T::WordWrap, &T::SetWordWrap).Default(false);
}
}  // namespace

KV_REGISTER(TKVDBLabel) {
  PublishLabelProperties(P);
  P.String(u"Caption", &TKVDBLabel::Caption, &TKVDBLabel::SetCaption).Default(u"");
  // Hidden when made at run time: a fresh label is not shown.
  P.Boolean(u"Visible", &TKVDBLabel::Visible, &TKVDBLabel::SetVisible).Default(false);
}

KV_REGISTER(TCustomDBCaptionLabel) {}

KV_REGISTER(TKVDBCaptionLabel) { PublishLabelProperties(P); }

TKVDBLabel::TKVDBLabel(TComponent* owner) : TKVDBDisplayControl(owner) {
  if (!IsDesigning()) SetVisible(false);
}

void TCustomDBCaptionLabel::UpdateControl() {
  TCustomKVField* field = GetBoundField();
  if (IsDesigning()) {
    SetVisible(true);
    SetEnabled(true);
  } else if (field) {
    SetVisible(VisibleByField(*field));
    SetEnabled(field->Enabled());
  } else {
    SetVisible(false);
  }
  // The text comes from the field, not from Caption: measure and draw it again.
  TextChanged();
}

String TCustomDBCaptionLabel::GetLabelText() const {
  TCustomKVField* field = GetBoundField();
  String caption = field ? field->GetCaption() : String();
  if (IsDesigning() && IsBlank(caption)) return u"??";
  return caption;
}

}  // namespace kv
