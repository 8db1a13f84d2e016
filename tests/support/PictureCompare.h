// Comparing a page drawn on the Cairo device with the picture stored for it in the repository.
#pragma once

#include "platform/device/CairoDevice.h"

namespace kv::test {

// Fails the test unless page looks as the PNG at path: at most one pixel in 200 may differ by more
// than 64 in a colour channel (anti-aliasing may change, glyphs or text moved or missing may not).
// With KV_UPDATE_IMAGES set the page is written to path instead and the test is skipped.
void ExpectLooksAsStored(TCairoDevice& page, const char* path);

}  // namespace kv::test
