#include "app/session/HeldPassword.h"

#include <string.h>

HeldPassword::~HeldPassword()
{
    forget();
}

void HeldPassword::hold(const QString &password)
{
    forget();
    m_text = QString(password.constData(), password.size());
}

QString HeldPassword::copy() const
{
    if (m_text.isEmpty())
        return {};
    return QString(m_text.constData(), m_text.size());
}

void HeldPassword::forget()
{
    if (m_text.isEmpty())
        return;
    // Not a plain fill, which a compiler may drop as a store before the buffer is freed.
    explicit_bzero(m_text.data(), size_t(m_text.size()) * sizeof(QChar));
    m_text = QString();
}
