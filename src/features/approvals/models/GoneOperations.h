#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class PendingOperationWrapper;

// A batch the bank refused to sign, and its words, until the list read again says which of its operations the
// bank no longer holds: those are named, else the refusal is said as it came.
class GoneOperations
{
public:
    void expect(const QList<std::shared_ptr<PendingOperationWrapper>> &batch, const QString &refusal);
    // A load failed: the list that would tell is not coming.
    void forget() { m_batch.clear(); }
    // What to tell of the batch by the list the load gave; none when no batch was waiting.
    std::optional<QString> take(const QVariant &result);

private:
    QList<std::shared_ptr<PendingOperationWrapper>> m_batch;
    QString m_refusal;
};
