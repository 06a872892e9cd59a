#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

// What arrived of an HTTP reply besides its body.
struct HttpResponse
{
    QUrl url;
    int statusCode = 0;
    QByteArray reasonPhrase;
    QByteArray mimeType; // lower case, without parameters
    QByteArray charset;  // lower case; empty when the reply names none
    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 receivedAt = 0; // the device's time when the headers arrived, in milliseconds since the epoch

    // Splits a Content-Type value into its MIME type and charset.
    void setContentType(const QByteArray &contentType);
};
