// fixture
#include "platform/io/File.h"
#include "FileLocal.h"  // beside the file
  #  include   "platform/rtl/Text.h"
