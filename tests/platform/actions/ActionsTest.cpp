// Actions, action lists, action links and the image list component.
#include "platform/actions/Actions.h"
#include "platform/graphics/Bitmap.h"
#include "platform/io/Stream.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

TEST(Actions, ExecuteRunsTheHandlerOnlyWhenEnabled) {
  TAction action(nullptr);
  // Without an OnExecute handler, Execute reports false.
  EXPECT_FALSE(action.Execute());  // no handler
  int runs = 0;
  action.OnExecute = [&](TObject* sender) {
    EXPECT_EQ(sender, &action);
    ++runs;
  };
  EXPECT_TRUE(action.Execute());
  action.Enabled = false;
  // While the action is disabled, the handler is not run and Execute reports false.
  EXPECT_FALSE(action.Execute());
  EXPECT_EQ(runs, 1);
  // Without OnUpdate, Update reports false; a handler can set Enabled back.
  EXPECT_FALSE(action.Update());
  action.OnUpdate = [&](TObject*) { action.Enabled = true; };
  EXPECT_TRUE(action.Update());
  EXPECT_TRUE(action.Enabled);
}

TEST(Actions, AListHoldsItsActionsAndTheirImages) {
  TActionList list(nullptr);
  auto images = std::make_unique<TImageListComponent>(nullptr);
  list.SetImages(images.get());
  TAction a(nullptr), b(nullptr);
  a.SetParentComponent(&list);
  b.SetParentComponent(&list);
  TComponent notAnAction(nullptr);
  // Only actions are counted among the list's children, so this component is ignored. An index
  // past the count gives nullptr.
  notAnAction.SetParentComponent(&list);
  EXPECT_EQ(list.ActionCount(), 2);
  EXPECT_EQ(list.Actions(1), &b);
  EXPECT_EQ(list.Actions(2), nullptr);
  EXPECT_EQ(a.ActionList(), &list);
  // Freeing the image list clears the action list's reference to it.
  images.reset();
  EXPECT_EQ(list.Images(), nullptr);
}

TEST(Actions, ALinkForgetsAFreedAction) {
  TActionLink link(nullptr);
  auto action = std::make_unique<TAction>(nullptr);
  link.SetAction(action.get());
  EXPECT_EQ(link.CustomAction(), action.get());
  // Freeing the action clears both of the link's references to it.
  action.reset();
  EXPECT_EQ(link.Action(), nullptr);
  EXPECT_EQ(link.CustomAction(), nullptr);
}

TEST(ImageListComponent, TheBitmapStripRoundTripsAndBadSizesAreRefused) {
  TImageListComponent images(nullptr);
  images.SetWidth(4);
  images.SetHeight(2);
  TBitmap strip(8, 2);
  strip.SetPixel(0, 0, clRed);
  strip.SetPixel(5, 1, clBlue);
  // An 8-by-2 strip at a 4-by-2 image size gives two images; pixel (5,1) becomes (1,1) in the
  // second image.
  images.Images().Add(strip);
  ASSERT_EQ(images.Count(), 2);
  TMemoryStream data;
  images.WriteBitmap(data);

  TImageListComponent copy(nullptr);
  copy.SetWidth(4);
  copy.SetHeight(2);
  data.SetPosition(0);
  copy.ReadBitmap(data);
  ASSERT_EQ(copy.Count(), 2);
  TBitmap second;
  copy.Images().GetBitmap(1, second);
  EXPECT_EQ(second.Pixel(1, 1), clBlue);

  const uint8_t tooLong[] = {0xFF, 0xFF, 0xFF, 0x7F, 0x42};
  TReadOnlyMemoryStream bad(tooLong, sizeof tooLong);
  // A failed read throws EReadError and keeps the images already held.
  EXPECT_THROW(copy.ReadBitmap(bad), EReadError);
  EXPECT_EQ(copy.Count(), 2);  // unchanged
  // A zero width is refused, while a valid new size empties the list.
  EXPECT_THROW(copy.SetWidth(0), Exception);
  copy.SetWidth(5);
  EXPECT_EQ(copy.Count(), 0);  // a new size clears the list
}

}  // namespace
}  // namespace kv
