/*
 * Answers from the replacement monitor when one is set, else from Qt's network information, where
 * only a definite Disconnected counts as unreachable.
 */
#include "client/core/Reachability.h"

#include <QNetworkInformation>

namespace {

std::function<bool()> &monitor()
{
    static std::function<bool()> monitor;
    return monitor;
}

// Loaded once; without NetworkManager the glib backend may still answer.
QNetworkInformation *networkInformation()
{
    // The initialiser runs once, so a null result, when no backend loads, is kept for the life of
    // the process.
    static QNetworkInformation *information = [] {
        if (!QNetworkInformation::loadDefaultBackend())
            QNetworkInformation::loadBackendByName(QStringLiteral("glib"));
        return QNetworkInformation::instance();
    }();
    return information;
}

} // namespace

bool Reachability::isReachable()
{
    if (monitor())
        return monitor()();
    const QNetworkInformation *information = networkInformation();
    return !information || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void Reachability::setMonitor(std::function<bool()> replacement)
{
    monitor() = std::move(replacement);
}
