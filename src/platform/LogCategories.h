#pragma once

#include <QLoggingCategory>

// Every logging category of the app, so each can be switched on or off by name (QT_LOGGING_RULES).
// Nothing of the customer and no secret is ever written to them.
Q_DECLARE_LOGGING_CATEGORY(lcLists)        // "norvik.platform.lists": list views misused by their data source
Q_DECLARE_LOGGING_CATEGORY(lcViews)        // "norvik.platform.views": screens, pickers and layout strings
Q_DECLARE_LOGGING_CATEGORY(lcReplyDecoder) // "norvik.client.decoder": replies in an unexpected encoding
Q_DECLARE_LOGGING_CATEGORY(lcKeychain)     // "norvik.client.keychain": the system's secure store
