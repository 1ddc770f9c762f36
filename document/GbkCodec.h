#pragma once
// The GBK conversion is a platform service; this name is kept for the
// document sources that include it from here.
#include "platform/gbk/GbkCodec.h"
