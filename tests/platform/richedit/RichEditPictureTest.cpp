// The picture of a rich edit with mixed attributes (fonts, sizes, bold, italic, underline,
// colours, a selection and a wrapped paragraph), drawn with Cairo and compared with the stored
// picture (KV_UPDATE_IMAGES=1 rewrites it; look at it before keeping it).
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/Rtf.h"

#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RichEditPicture, MixedAttributesLookAsStored) {
  THeadlessDriver ui;
  TForm form(nullptr);
  form.SetBounds(0, 0, 360, 200);
  form.SetColor(clBtnFace);
  auto* edit = new TRichEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(8, 8, 330, 150);
  edit->Font().SetName(u"Tahoma");
  edit->Font().SetSize(10);
  edit->LoadFromBytes(
      "{\\rtf1{\\fonttbl{\\f0 Tahoma;}{\\f1 Times New Roman;}{\\f2 Courier New;}}"
      "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green110\\blue0;\\red0\\green0\\blue170;}"
      "\\f0\\fs20 Plain, \\b bold\\b0 , \\i italic\\i0 , \\ul underlined\\ulnone .\\par"
      "\\cf1 Red\\cf0 , \\cf2 green\\cf0  and \\cf3\\b\\i blue bold italic\\b0\\i0\\cf0 .\\par"
      "\\f1\\fs32 Large serif \\f2\\fs16 small mono\\f0\\fs20\\par "
      "A long paragraph that wraps inside the edit, because it is wider than the control is. "
      "\\u1058?\\u1077?\\u1082?\\u1089?\\u1090? too.}");
  form.Show();
  edit->SetFocus();
  edit->SetSelStart(7);
  edit->SetSelLength(4);  // "bold", shown selected
  ui.ProcessMessages();
  TCairoDevice page(form.Width(), form.Height(), clBtnFace);
  TCanvas canvas(&page);
  form.PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  test::ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/richedit/rich-edit.png");
}

}  // namespace
}  // namespace kv
