// The class of docs/DECLARING.md, declared, loaded from a resource and checked, so that the page
// stays true.
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/DataModule.h"
#include "platform/resources/ComponentResource.h"

#include <gtest/gtest.h>

#include <memory>

namespace gauges {
using namespace kv;

// --- Gauges.h
KV_ENUM(TGaugeStyle, gsBar, gsDial, gsText)

class TGaugeMark;

// Shows a value against a limit; marks declared inside it in a resource nest in it.
class TGauge : public TComponent {
  KV_CLASS(TGauge, TComponent)
 public:
  explicit TGauge(TComponent* owner) : TComponent(owner) {}

  int32_t Limit() const { return FLimit; }
  void SetLimit(int32_t value);  // a negative limit is refused
  TGaugeStyle Style = gsBar;
  String Caption;
  TGauge* Source() const { return FSource; }  // cleared when the source goes
  TNotifyEvent OnChange;

  bool AcceptsChild(const TComponent* child) const override;

 private:
  int32_t FLimit = 100;
  TComponentRef<TGauge> FSource{this};
};

class TGaugeMark : public TComponent {
  KV_CLASS(TGaugeMark, TComponent)
 public:
  using TComponent::TComponent;
  int32_t At = 0;
};

// --- Gauges.cpp
KV_REGISTER(TGauge) {
  P.Integer(u"Limit", &TGauge::Limit, &TGauge::SetLimit).Default(100);
  P.Enum(u"Style", &TGauge::Style).Default(gsBar);
  P.String(u"Caption", &TGauge::Caption).Default(u"");
  P.Component(u"Source", &TGauge::FSource);
  P.Event(u"OnChange", &TGauge::OnChange);
}

KV_REGISTER(TGaugeMark) { P.Integer(u"At", &TGaugeMark::At).Default(0); }

KV_UNIT_CLASSES(KeepGaugeClasses, TGauge, TGaugeMark)

void TGauge::SetLimit(int32_t value) {
  if (value < 0) throw EPropertyError(u"A gauge's limit cannot be negative");
  FLimit = value;
  FireEvent(OnChange, this);
}

bool TGauge::AcceptsChild(const TComponent* child) const { return child->Is<TGaugeMark>(); }

}  // namespace gauges

namespace {
using namespace kv;
using namespace gauges;

const char16_t* const PanelText = uR"(object Panel: TDataModule
  object Main: TGauge
    Limit = 250
    Style = gsDial
    Caption = 'Pressure'
    OnChange = MainChange
    object Low: TGaugeMark
      At = 50
    end
  end
  object Copy: TGauge
    Source = Main
  end
end
)";

TEST(DeclaringTest, TheGaugeOfTheGuideLoadsFromItsResource) {
  KeepGaugeClasses();
  int changes = 0;
  auto panel = std::make_unique<TDataModule>();
  panel->RegisterHandler(u"MainChange", TNotifyEvent([&](TObject*) { ++changes; }));
  ReadComponentResource(*panel, PanelText, u"Panel.kvr");

  auto* main = static_cast<TGauge*>(panel->FindComponent(u"Main"));
  auto* copy = static_cast<TGauge*>(panel->FindComponent(u"Copy"));
  EXPECT_EQ(main->Limit(), 250);
  EXPECT_EQ(main->Style, gsDial);
  EXPECT_EQ(main->ChildComponents().size(), 1u);
  EXPECT_EQ(copy->Source(), main);
  EXPECT_EQ(WriteComponentResource(*panel), PanelText);
  main->SetLimit(300);
  EXPECT_EQ(changes, 1);
  delete main;
  EXPECT_EQ(copy->Source(), nullptr);
}

}  // namespace
