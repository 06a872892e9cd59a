#pragma once

#include <QByteArray>
#include <QDateTime>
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
    QDateTime receivedAt; // the device's time when the headers arrived

    // Splits a Content-Type value into its MIME type and charset.
    void setContentType(const QByteArray &contentType);
};
