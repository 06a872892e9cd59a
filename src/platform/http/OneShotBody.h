#pragma once

#include <QByteArray>
#include <QIODevice>

#include <functional>

// A request body that goes out once. The network layer sends a request again on its own when a kept-alive
// connection drops before the reply; for a request that is not idempotent (a payment, a transfer) the server may
// already have acted on the first one, so that second send must fail instead. A rewind is allowed only when the
// given check says the server itself asked for the request again (a redirect that keeps the body). An empty body
// (a DELETE's) is never rewound otherwise.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(const QByteArray &data, QObject *parent = nullptr);

    void setRewindCheck(const std::function<bool()> &check) { m_rewindCheck = check; }

    bool isSequential() const override { return true; }
    bool reset() override;
    qint64 bytesAvailable() const override;
    bool atEnd() const override { return m_position >= m_data.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_position = 0;
    std::function<bool()> m_rewindCheck;
};
