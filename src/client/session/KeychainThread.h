#pragma once

#include <functional>

// The one thread that talks to the platform's keychain. The keychain library runs its jobs one after another, from
// the thread where its first job started; with every job of the process made here, a read can be waited for
// without an event loop, and writes keep the order they were asked in. It lives until the process ends.
namespace KeychainThread {

// Runs the work on the keychain's thread, after what was posted before it.
void post(std::function<void()> work);

} // namespace KeychainThread
