/*
 * Asks for the kinds of alert with neither a key path nor a model.
 */
#include "client/requests/messages/ListAlertTypes.h"

ListAlertTypes::ListAlertTypes() : Service({.path = QStringLiteral("alerts/alertTypes"), .token = true}) {}
