/*
 * Defaults for stores: whenReadable calls back before it returns, using neither key nor context.
 */
#include "client/session/SecureStore.h"

SecureStore::~SecureStore() = default;

void SecureStore::whenReadable(const QString &, QObject *, std::function<void()> then)
{
    then();
}
