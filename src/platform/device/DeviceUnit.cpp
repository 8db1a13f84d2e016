/*
 * Installs the Cairo bitmap device factory at start-up when no factory is set, and at shutdown
 * clears the factory only while the Cairo function is the one in force.
 */
#include "platform/device/DeviceUnit.h"

#include "platform/device/CairoDevice.h"

namespace kv {

namespace {
using TFactoryFunction = std::unique_ptr<TPaintDevice> (*)(TBitmap&);

bool CairoInForce() {
  const TBitmapDeviceFactory factory = BitmapDeviceFactory();
  // target yields null when the stored callable is not a plain function pointer, such as a lambda.
  const TFactoryFunction* function = factory.target<TFactoryFunction>();
  return function && *function == &CreateCairoBitmapDevice;
}
}  // namespace

void InitializeDeviceUnit() {
  if (!BitmapDeviceFactory()) SetBitmapDeviceFactory(CreateCairoBitmapDevice);
}

void FinalizeDeviceUnit() {
  if (CairoInForce()) SetBitmapDeviceFactory(nullptr);
}

}  // namespace kv
