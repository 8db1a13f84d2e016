/*
 * Keeps the process-wide bitmap device factory in a hook and builds devices from it. Creating a
 * device raises EInvalidGraphic when no factory is installed or when the factory returns null.
 */
#include "platform/graphics/PaintDevice.h"

#include "platform/graphics/Bitmap.h"

#include <utility>

namespace kv {

namespace {
// A function-local static is constructed on first use, so the hook exists whatever order other
// units' statics are initialized in.
THook<TBitmapDeviceFactory>& Factory() {
  static THook<TBitmapDeviceFactory> factory;
  return factory;
}
}  // namespace

TBitmapDeviceFactory BitmapDeviceFactory() { return Factory().Get(); }

TBitmapDeviceFactory SetBitmapDeviceFactory(TBitmapDeviceFactory factory) { return Factory().Set(std::move(factory)); }

std::unique_ptr<TPaintDevice> CreateBitmapPaintDevice(TBitmap& bitmap) {
  // Works on a copy of the factory, so one installed during the call does not affect it.
  const TBitmapDeviceFactory factory = BitmapDeviceFactory();
  if (!factory)
    throw EInvalidGraphic(u"No paint device for bitmaps is installed: InitializeUnits installs the Cairo device, "
                          u"SetBitmapDeviceFactory another");
  std::unique_ptr<TPaintDevice> device = factory(bitmap);
  if (!device) throw EInvalidGraphic(u"The bitmap device factory made no device");
  return device;
}

}  // namespace kv
