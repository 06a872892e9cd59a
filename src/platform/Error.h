#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

// A failure as it travels to callbacks: where it comes from (domain), its code, a readable text and
// further details. A failed call puts the server's decoded error body under responseObjectKey.
class Error
{
public:
    static inline const QString responseObjectKey = QStringLiteral("responseObject");

    Error() = default;
    Error(QString domain, qint64 code, QString description, QVariantMap userInfo = {});

    const QString &domain() const { return m_domain; }
    qint64 code() const { return m_code; }
    const QString &localizedDescription() const { return m_description; }
    const QVariantMap &userInfo() const { return m_userInfo; }
    void setUserInfoValue(const QString &key, const QVariant &value);

    // The decoded error body, when the failed reply had one.
    QVariant responseObject() const { return m_userInfo.value(responseObjectKey); }

    // The failure that caused this one, when there is one.
    const Error *underlyingError() const { return m_underlying.get(); }
    void setUnderlyingError(const Error &error);

    bool isNull() const { return m_domain.isEmpty(); }

private:
    QString m_domain;
    qint64 m_code = 0;
    QString m_description;
    QVariantMap m_userInfo;
    std::shared_ptr<const Error> m_underlying;
};
