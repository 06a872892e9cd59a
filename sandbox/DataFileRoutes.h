#pragma once

#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class SandboxBank;

// One read-only endpoint served from a data file: a row of the DataFileRoutes table.
struct DataFileRoute
{
    QByteArray method;
    QString pathPattern; // relative to the base path, with "{name}" placeholders, e.g.
                         // "transfers/categories/{categoryId}/motives"
    QString dataFile;    // relative to the data folder, e.g. "transfers/motives.json"
};

// Read-only endpoints, each one data file and one row. A data file is a JSON object keyed by the demo
// customer's user name ("*": every customer without a key of their own). Under it is the payload, or, when the
// path has placeholders, an object keyed by the first placeholder's value, then the next, down to the payload.
// A call within a session gets the payload in the reply envelope, with every "{name}" in its texts replaced
// by the path's value; an identifier not under the customer's own key answers 404 "not_found", so that no
// customer ever reads another's data.
class DataFileRoutes : public SandboxRoutes
{
public:
    // The endpoints served from the demo data folder.
    static const QList<DataFileRoute> &table();

    // The files are read once, when the routes are registered.
    DataFileRoutes(std::shared_ptr<SandboxBank> bank, QString dataDirectory, QList<DataFileRoute> rows = table());
    void registerRoutes(SandboxServer &server) override;

private:
    // The file's data for the session's customer (or for every customer), down the path's placeholders.
    SandboxResponse answer(const QJsonObject &file, const QStringList &placeholders, const SandboxRequest &request,
                           const SandboxSession &session, const SandboxEnvelopeOptions &options);

    std::shared_ptr<SandboxBank> m_bank;
    QString m_dataDirectory;
    QList<DataFileRoute> m_rows;
};
