// Pictures of the data-aware bevels and shapes, drawn with Cairo and compared with the stored PNG
// (KV_UPDATE_IMAGES=1 rewrites it; look at it before keeping it): every bevel shape in both styles,
// the spacer as the designer shows it, and a shape that draws only while bound. The edge colours,
// which do not depend on fonts, are asserted exactly.
#include "DBTestSupport.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Bitmap.h"
#include "platform/stdctrls/Panels.h"

#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

class DBPicturesTest : public DBControlTest {
 protected:
  DBPicturesTest() {
    Form->SetBounds(0, 0, 420, 200);
    Board = new TPanel(Form.get());
    Board->SetParent(Form.get());
    Board->SetBevelOuter(bvNone);
    Board->SetColor(clBtnFace);
    Board->SetBounds(0, 0, 400, 170);
    Shown = Field<TDataStringField>(u"Shown");
    Shown->SetText(u"here");
  }
  template <class T>
  T* Place(int x, int y, int w, int h, bool designing = false) {
    auto* c = new T(Form.get());
    c->SetParent(Board);
    c->SetBounds(x, y, w, h);
    c->SetDesigning(designing);
    return c;
  }
  // The board drawn on a Cairo page of its size.
  std::unique_ptr<TCairoDevice> Draw() {
    UI.ProcessMessages();
    auto page = std::make_unique<TCairoDevice>(Board->Width(), Board->Height(), clBtnFace);
    TCanvas canvas(page.get());
    Board->PaintWindowTree(canvas, {0, 0, page->Width(), page->Height()});
    return page;
  }
  static uint32_t Pixel(TColor color) { return ColorToPixel(ColorToRGB(color)) & 0xFFFFFF; }
  static uint32_t At(TCairoDevice& page, int x, int y) { return page.ScanLine(y)[x] & 0xFFFFFF; }

  TPanel* Board;
  TDataStringField* Shown;
};

const TBevelShape kShapes[] = {bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer};

TEST_F(DBPicturesTest, BevelsInEveryShapeAndStyleLookAsStored) {
  const int w = 44, h = 36;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 7; ++col) {
      auto* bevel = Place<TKVDBBevel>(8 + col * 56, 8 + row * 48, w, h);
      bevel->SetShape(kShapes[col]);
      bevel->SetStyle(row == 0 ? bsLowered : bsRaised);
      bevel->SetKVField(Shown);
    }
  // The designer's view: the spacer's dotted outline, and a box as at run time.
  auto* spacer = Place<TKVDBBevel>(8, 112, w, h, true);
  spacer->SetShape(bsSpacer);
  Place<TKVDBBevel>(64, 112, w, h, true);
  // A shape paints only while bound (or in the designer).
  auto* boundShape = Place<TKVDBShape>(120, 112, w, h);
  boundShape->Brush().SetColor(RGB(200, 220, 255));
  boundShape->SetKVField(Shown);
  auto* looseShape = Place<TKVDBShape>(176, 112, w, h);
  looseShape->Brush().SetColor(RGB(200, 220, 255));
  auto page = Draw();
  ExpectLooksAsStored(*page, KV_TEST_DATA_DIR "/dbcontrols/bevels.png");

  const uint32_t shadow = Pixel(clBtnShadow), light = Pixel(clBtnHighlight), face = Pixel(clBtnFace);
  // Box: left and top in the first colour (shadow when lowered), right and bottom in the second.
  for (int row = 0; row < 2; ++row) {
    const uint32_t first = row == 0 ? shadow : light, second = row == 0 ? light : shadow;
    const int x = 8, y = 8 + row * 48;
    SCOPED_TRACE(row == 0 ? "lowered" : "raised");
    EXPECT_EQ(At(*page, x, y + 10), first);
    EXPECT_EQ(At(*page, x + 10, y), first);
    EXPECT_EQ(At(*page, x + w - 1, y + 10), second);
    EXPECT_EQ(At(*page, x + 10, y + h - 1), second);
    EXPECT_EQ(At(*page, x + 10, y + 10), face);
    // Frame: the outer rectangle in the first colour, the inner one (shifted by one) in the second.
    const int fx = 8 + 56;
    EXPECT_EQ(At(*page, fx, y + 10), first);
    EXPECT_EQ(At(*page, fx + 1, y + 10), second);
    EXPECT_EQ(At(*page, fx + w - 2, y + 10), first);
    EXPECT_EQ(At(*page, fx + w - 1, y + 10), second);
    // Top line: y 0 and 1; bottom line: h - 2 and h - 1; left and right lines likewise.
    EXPECT_EQ(At(*page, 8 + 2 * 56 + 10, y), first);
    EXPECT_EQ(At(*page, 8 + 2 * 56 + 10, y + 1), second);
    EXPECT_EQ(At(*page, 8 + 3 * 56 + 10, y + h - 2), first);
    EXPECT_EQ(At(*page, 8 + 3 * 56 + 10, y + h - 1), second);
    EXPECT_EQ(At(*page, 8 + 4 * 56, y + 10), first);
    EXPECT_EQ(At(*page, 8 + 4 * 56 + 1, y + 10), second);
    EXPECT_EQ(At(*page, 8 + 5 * 56 + w - 2, y + 10), first);
    EXPECT_EQ(At(*page, 8 + 5 * 56 + w - 1, y + 10), second);
    // The spacer draws nothing at run time.
    for (int dx : {0, 1, w / 2, w - 1}) EXPECT_EQ(At(*page, 8 + 6 * 56 + dx, y), face);
  }
  // In the designer the spacer's outline is the face with its light blue mixed in by XOR.
  EXPECT_EQ(At(*page, 8, 112), face ^ (ColorToPixel(RGB(206, 216, 255)) & 0xFFFFFF));
  EXPECT_EQ(At(*page, 8 + 10, 112 + 10), face);
  // The bound shape is filled, the loose one left out.
  EXPECT_EQ(At(*page, 120 + w / 2, 112 + h / 2), ColorToPixel(RGB(200, 220, 255)) & 0xFFFFFF);
  EXPECT_EQ(At(*page, 176 + w / 2, 112 + h / 2), face);
}

}  // namespace
}  // namespace kv::test
