/*
 * Starts and stops the platform layer. Initialising references the platform and control classes
 * through two keep-lists and then installs the control layer; finalising does nothing.
 */
#include "platform/PlatformUnit.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Strings.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/HintWindow.h"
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
KV_UNIT_CLASSES(KeepControlClasses, TControl, TWinControl, TGraphicControl, TCustomControl, TForm, THintWindow,
                TFontProps)
}  // namespace

void InitializePlatformUnit() {
  KeepPlatformClasses();
  KeepControlClasses();
  // The control layer is installed last, after both class lists have been referenced.
  controls_internal::InstallControlLayer();
}

void FinalizePlatformUnit() {}

}  // namespace kv
