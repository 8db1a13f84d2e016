// A wrapped markup hint as the Cairo device draws it, compared with the stored picture.
#include "controls/KVHint.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

const char* const PicturePath = KV_TEST_DATA_DIR "/controls/kvhint-wrapped.png";

// The headless backend measuring text as Cairo draws it, so that the hint is sized for the picture.
class TCairoMeasuringBackend : public THeadlessBackend {
 public:
  TPaintDevice& MeasureDevice() override { return FMeasure; }

 private:
  TCairoDevice FMeasure{1, 1};
};

TEST(KVHintPicture, AWrappedMarkupHintLooksAsStored) {
  THeadlessDriver ui;
  TCairoMeasuringBackend backend;
  TBackendScope scope(backend);
  {
    TKVHintWindow hint(nullptr);
    const String text =
        u"!BСумма заказа!b: цена !C255¤без скидки!c, умноженная на количество !LTerm_Count¤товара!l, в м!+2!= "
        u"площади склада";
    const int maxWidth = 500;
    const TRect r = hint.CalcHintRect(maxWidth, text, nullptr);
    // Wrapped at half of the maximum width: several lines, none wider than the half (a single
    // longer word could overflow; there is none here).
    EXPECT_LE(r.Width(), HalfHintWidth(maxWidth) + 6);
    EXPECT_GE(r.Height(), 3 * 13);
    hint.ActivateHint(Bounds(0, 0, r.Width(), r.Height()), text);
    TCairoDevice page(r.Width(), r.Height(), clWhite);
    TCanvas canvas(&page);
    hint.PaintWindowTree(canvas, {0, 0, r.Width(), r.Height()});
    test::ExpectLooksAsStored(page, PicturePath);
    hint.ReleaseHandle();
  }
}

}  // namespace
}  // namespace kv
