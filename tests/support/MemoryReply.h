#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// A reply of the in-memory network (MemoryNetwork): open until the test answers it, fails it or the client aborts it.
class MemoryReply : public QNetworkReply
{
    Q_OBJECT

public:
    MemoryReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent);

    // The server's answer: the status, a JSON body and any headers besides its Content-Type.
    void answer(int status, const QByteArray &json, const QList<QPair<QByteArray, QByteArray>> &headers = {});
    // The connection failed with the error, before any answer.
    void fail(NetworkError error);
    bool wasAborted() const { return m_aborted; }

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void end();

    QByteArray m_body;
    qint64 m_offset = 0;
    bool m_aborted = false;
};
