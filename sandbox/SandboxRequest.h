#pragma once

#include "sandbox/SandboxFields.h"
#include "sandbox/SandboxMultipart.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class SandboxDeparture;

// One request as the stand-in bank saw it. The journal keeps these with every value as sent, secrets included.
struct SandboxRequest
{
    // Reads method, target (path and query, still encoded), headers and body as they came; the path is made
    // relative to basePath when it lies below it (otherwise it stays absolute, with its leading "/"), and each
    // segment is percent-decoded (SandboxTextLimits::fromPercentEncoding).
    static SandboxRequest fromHttp(const QByteArray &method, const QByteArray &target,
                                   QList<QPair<QByteArray, QByteArray>> headers, QByteArray body,
                                   const QString &basePath);

    // The header's value, its name compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    // The body's fields as one object: the JSON body, or the form fields as text.
    QJsonObject bodyFields() const;
    // One body field as text, from the form or the JSON body.
    QString field(const QString &key) const;
    // The copy the journal keeps: a body longer than bodyLimit is cut to it and marked, and its parsed
    // fields and the contents of its parts are dropped, so that large uploads do not pile up; the target, the
    // query values and the header values are cut to bodyLimit too.
    SandboxRequest journalEntry(qsizetype bodyLimit) const;
    // About the bytes the request holds in memory: its texts, raw bytes, parsed fields and parts, each with the
    // handle and the block that holds it (an empty query pair takes some 80 bytes for its 2 sent).
    qsizetype bytes() const;

    QByteArray method;            // "GET", "POST", ...
    QByteArray target;            // path and query as they came, still encoded
    QString path;                 // decoded, relative to the base path
    QStringList segments;         // path split at "/", each decoded on its own
    QHash<QString, QString> args; // placeholders of the matched route, e.g. "id" of "accounts/{id}"
    SandboxFields query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;            // raw bytes
    bool bodyTruncated = false; // in the journal: body holds only the first bytes of a longer one
    SandboxFields form;         // body fields of an application/x-www-form-urlencoded body
    QJsonObject json;           // body of an application/json body holding an object
    QList<SandboxPart> parts;   // of a multipart/form-data body
    // Why the request was refused (a body unreadable or too large, a text of the body, the query or the path's
    // placeholders too long or holding a refused character): the server answers 400; empty when read.
    QString bodyError;
    // Tells when the client that sent it has gone; none for a request that no connection carries.
    std::shared_ptr<SandboxDeparture> departure;
};
