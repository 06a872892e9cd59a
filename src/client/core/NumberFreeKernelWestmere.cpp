// The reader for CPUs with SSE 4.2, compiled for them (see NumberFreeListReader.h).
#define SIMDJSON_BUILTIN_IMPLEMENTATION westmere
#include "client/core/NumberFreeListReader.h"
