/*
 * Defines the destructor out of line; the header need only declare it.
 */
#include "client/core/SecureStore.h"

SecureStore::~SecureStore() = default;
