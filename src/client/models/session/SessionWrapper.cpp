/*
 * Spreads a login reply over the session record: nested wrappers for the account, contacts and
 * customer, flat fields for the session block and counters, and the list of companies. The
 * starting company is worked out from that list once it is parsed. Degraded mode is separate state
 * that parsing does not touch; it changes through its setter, which also announces it.
 */
#include "client/models/session/SessionWrapper.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/ContactsWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>

void SessionWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void SessionWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void SessionWrapper::read(const Object &object)
{
    // Without an "ad" the previous adURL stays as it was.
    if (object.contains(QStringLiteral("ad")))
        adURL = text(object, QStringLiteral("ad.url"));
    account = parse<BankAccountWrapper>(object.value(QStringLiteral("bankAccount")));
    contacts = parse<ContactsWrapper>(object.value(QStringLiteral("contacts")));
    customer = parse<CustomerWrapper>(object.value(QStringLiteral("customer")));
    // The dotted keys reach into the nested "session" object of the reply.
    creationDate = date(object, QStringLiteral("session.creationDate"));
    expiryDate = date(object, QStringLiteral("session.expiryDate"));
    lastActiveDate = date(object, QStringLiteral("session.lastActiveDate"));
    suspensionDate = date(object, QStringLiteral("session.suspensionDate"));
    remainingSecondsForSessionExpire = integer(object, QStringLiteral("session.remainingSecondsForSessionExpire"));
    expires = boolean(object, QStringLiteral("session.expires"));
    token = text(object, QStringLiteral("session.token"));
    // The key is "newUsername" although the member is plain username.
    username = text(object, QStringLiteral("session.newUsername"));
    activeTransactions = boolean(object, QStringLiteral("hasActiveTransactions"));
    unreadMessages = integer(object, QStringLiteral("unreadMessages"));
    unreadAlerts = integer(object, QStringLiteral("unreadAlerts"));
    profilePicUrl = text(object, QStringLiteral("session.profilePicUrl"));
    deviceToken = text(object, QStringLiteral("rememberMeToken"));
    companies = parseArray<AccountGroupWrapper>(object.value(QStringLiteral("accountGroups")));

    // Must follow the parsing of companies. Flags false, true, true give index 1. When no flag is
    // set the index is not written, so it is 0 only if nothing changed it before.
    for (qsizetype i = 0; i < companies.size(); ++i) {
        if (companies.at(i)->selected) {
            selectedCompanyIndex = i;
            break;
        }
    }
}

void SessionWrapper::setInDegradedMode(bool inDegradedMode)
{
    // Only the change from off to on posts; repeating true is silent, and turning the mode off
    // re-arms it. The post precedes the assignment, so code run during it still reads the old
    // flag.
    if (inDegradedMode && !m_inDegradedMode)
        NotificationCenter::defaultCenter()->post(inDegradedModeNotification);
    m_inDegradedMode = inDegradedMode;
}
