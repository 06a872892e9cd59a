#pragma once

#include <QString>

class AppFixture;

// The bank's records that would tell a lost answer cannot be read: a read of the route fails with a server error,
// which the network does not send again as it does a request whose connection was cut.
namespace LostCheck {

// Only the next read fails (the app's check of the answer); those after it are answered.
void failNextRead(AppFixture &app, const QString &path);
// Every read fails from now on.
void failEveryRead(AppFixture &app, const QString &path);

} // namespace LostCheck
