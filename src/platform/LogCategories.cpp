/*
 * Defines the category objects declared in the header; logging rules match the quoted names.
 */
#include "platform/LogCategories.h"

Q_LOGGING_CATEGORY(lcLists, "norvik.platform.lists")
Q_LOGGING_CATEGORY(lcViews, "norvik.platform.views")
Q_LOGGING_CATEGORY(lcReplyDecoder, "norvik.client.decoder")
Q_LOGGING_CATEGORY(lcKeychain, "norvik.client.keychain")
