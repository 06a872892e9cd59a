#pragma once

#include <QString>

// One recipient collected by a drop-down: an e-mail address (type 0) or a phone number (type 1), as typed.
struct ContactMailObj
{
    uint type = 0;
    QString text;
};
