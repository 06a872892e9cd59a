// The reader for any x86-64 CPU (see NumberFreeListReader.h).
#define SIMDJSON_BUILTIN_IMPLEMENTATION fallback
#include "client/core/NumberFreeListReader.h"
