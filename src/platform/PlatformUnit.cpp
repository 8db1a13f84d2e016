#include "platform/PlatformUnit.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Strings.h"
#include "platform/controls/DataModule.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Pen.h"

namespace kv {

namespace {
KV_UNIT_CLASSES(KeepPlatformClasses, TPersistent, TComponent, TCollection, TOwnedCollection, TCollectionItem,
                TStrings, TStringList, TDataModule, TGraphicsObject, TFont, TPen, TBrush, TBitmap, TCanvas,
                TImageList)
}  // namespace

void InitializePlatformUnit() { KeepPlatformClasses(); }

void FinalizePlatformUnit() {}

}  // namespace kv
