#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class PendingOperationWrapper;

// A batch the bank refused to sign because an operation of it is no longer pending, and the bank's words, until the
// list read again says which of its operations the bank no longer holds. The bank signs none of a refused batch: the
// words name those gone and the others, which stay to sign; when none is gone, the refusal is said as it came.
class GoneOperations
{
public:
    // What to tell of the batch, and the operations of it the bank still holds, to select again.
    struct Refusal
    {
        QString text;
        QStringList kept;
    };

    void expect(const QList<std::shared_ptr<PendingOperationWrapper>> &batch, const QString &refusal);
    // A load failed: the list that would tell is not coming. The words name the whole batch as not signed; none
    // when no batch was waiting.
    std::optional<QString> forget();
    // What to tell of the batch by the list the load gave; none when no batch was waiting.
    std::optional<Refusal> take(const QVariant &result);

private:
    QList<std::shared_ptr<PendingOperationWrapper>> m_batch;
    QString m_refusal;
};
