/*
 * Builds an error and attaches details or a cause later.
 */
#include "platform/Error.h"

Error::Error(QString domain, qint64 code, QString description, QVariantMap userInfo)
    : m_domain(std::move(domain)),
      m_code(code),
      m_description(std::move(description)),
      m_userInfo(std::move(userInfo))
{
}

void Error::setUserInfoValue(const QString &key, const QVariant &value)
{
    m_userInfo.insert(key, value);
}

void Error::setUnderlyingError(const Error &error)
{
    // Stores a copy, so the caller's error may go away; copies of this one share that cause.
    m_underlying = std::make_shared<const Error>(error);
}
