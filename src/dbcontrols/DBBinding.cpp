#include "dbcontrols/DBBinding.h"

#include "data/LookUpField.h"
#include "platform/controls/Control.h"
#include "platform/controls/WinControl.h"

namespace kv {

String WithoutTrailingBlanks(String text) {
  if (text.empty() || text.back() > u' ') return text;
  return TrimRight(text);
}

bool VisibleByField(TCustomKVField& field) {
  if (!field.GetVisible()) return false;
  if (field.HideContrtolsIfEmpty() && field.IsEmptyOrDefault()) return false;
  if (field.HideContrtolsIfDefaultValue() && field.IsDefaultValue()) return false;
  return true;
}

TAlignment ControlAlignment(TAlignmentEx alignment) {
  switch (alignment) {
    case taRightJustify:
      return TAlignment::taRightJustify;
    case taCenter:
      return TAlignment::taCenter;
    default:
      return TAlignment::taLeftJustify;
  }
}

TValueMode ListValueMode(TCustomKVField& field) {
  return field.Is<TCustomLookUpField>() ? field.ValueMode() : vmDefault;
}

int ControlMaxLength(const TCustomKVField& field) { return field.MaxLength() == 0 ? 32768 : field.MaxLength(); }

TColor ScreenColor(TColor color) { return GetNearestColor(ColorToRGB(color)); }

TColor FieldColorOr(TColor color, TColor fallback) { return color == clDefault ? fallback : color; }

std::function<void()> SuspendParentHelpContext(TControl& control) {
  // A windowed control counts itself; a graphic one starts at its parent.
  TControl* at = dynamic_cast<TWinControl*>(&control) ? &control : control.Parent();
  TControl* top = nullptr;
  for (; at; at = at->Parent()) {
    top = at;
    if (at->HelpContext() != 0) break;
  }
  if (!top || top->HelpContext() == 0) return {};
  const int32_t saved = top->HelpContext();
  top->SetHelpContext(0);
  // The control may go before the field restores it: the restore only touches a live target
  // because the field runs it inside the request, while the control is still there.
  return [top, saved] { top->SetHelpContext(saved); };
}

}  // namespace kv
