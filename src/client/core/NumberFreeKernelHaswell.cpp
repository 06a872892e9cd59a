// The reader for CPUs with AVX2, compiled for them (see NumberFreeListReader.h).
#define SIMDJSON_BUILTIN_IMPLEMENTATION haswell
#include "client/core/NumberFreeListReader.h"
