#pragma once

#include "client/core/Service.h"

// Changes the customer's short name, e-mail and main phone number; each goes only when given and non-empty, so
// that a field the screen leaves alone is not cleared. Answers the whole reply, whose "data" is the record; an
// edit without any field is how the profile is read.
class EditProfileService : public Service
{
public:
    EditProfileService(const QString &name, const QString &email, const QString &phoneNumber);

    // How a password of the customer's own, asked for at the first login, is learned: the record's status says
    // whether the bank still waits for one, and reading it counts no password. A record without a status says
    // nothing. The texts are "Outcome.<stem>.*".
    static OutcomeResolution ownPasswordResolution(const QString &stem);
};
