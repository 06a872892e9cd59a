#pragma once

#include <QByteArray>
#include <QNetworkRequest>

// A request ready to send: URL and headers, method and body.
struct HttpRequest
{
    QNetworkRequest request;
    QByteArray method;
    QByteArray body;
};
