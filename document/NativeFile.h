#pragma once
// Opening files by native path is a platform service; this name is kept for
// the document sources that include it from here.
#include "platform/files/NativeFile.h"
