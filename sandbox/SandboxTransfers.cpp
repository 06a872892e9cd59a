/*
 * Loads the transfers, beneficiaries and favourites of the demo data and answers two questions
 * about them. read() fills each set of lists from its own file, so one that cannot be opened is
 * logged and leaves the others to load.
 */
#include "sandbox/SandboxTransfers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcSandbox)

namespace {

// Each owner's records of a file keyed by owner, read with Record::fromJson.
template <class Record>
void readTransferLists(const QString &path, SandboxKeyedLists<Record> &lists)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSandbox) << "cannot read" << path;
        return;
    }
    // Malformed JSON ends up as an empty object, and so as no lists.
    const QJsonObject owners = QJsonDocument::fromJson(file.readAll()).object();
    for (auto owner = owners.begin(); owner != owners.end(); ++owner) {
        // Records keep the file's order and are not sorted, so history.json itself has to list the
        // newest first.
        for (const QJsonValue &record : owner.value().toArray())
            lists.of(owner.key()).append(Record::fromJson(record.toObject()));
    }
}

} // namespace

SandboxTransfers SandboxTransfers::read(const QString &dataDirectory)
{
    const QDir folder(QDir(dataDirectory).filePath(QStringLiteral("transfers")));
    SandboxTransfers state;
    readTransferLists(folder.filePath(QStringLiteral("history.json")), state.transfers);
    readTransferLists(folder.filePath(QStringLiteral("beneficiaries.json")), state.beneficiaries);
    readTransferLists(folder.filePath(QStringLiteral("favorites.json")), state.favorites);
    return state;
}

qsizetype SandboxTransfers::scheduledOf(const QString &accessGroupId)
{
    const QList<SandboxTransfer> &list = transfers.of(accessGroupId);
    return std::count_if(list.cbegin(), list.cend(),
                         [](const SandboxTransfer &transfer) { return transfer.state == SandboxTransfer::scheduled; });
}

bool SandboxTransfers::isFavorite(const QString &username, const QString &operationId)
{
    const QList<SandboxFavorite> &list = favorites.of(username);
    // The empty identifier is ruled out first: a scheduled transfer has none, and would otherwise
    // match a favourite whose own is empty.
    return !operationId.isEmpty() && std::any_of(list.cbegin(), list.cend(), [&](const SandboxFavorite &favorite) {
        return favorite.operationId() == operationId;
    });
}
