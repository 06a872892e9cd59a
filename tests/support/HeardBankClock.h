#pragma once

#include "client/core/BankClock.h"

// A bank clock that has just heard a reply saying the bank's time is bankNow: the device's clock is as far from
// the bank's as the real clock is from that moment.
BankClock heardBankClock(const QDateTime &bankNow);
