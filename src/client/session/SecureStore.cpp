#include "client/session/SecureStore.h"

SecureStore::~SecureStore() = default;
