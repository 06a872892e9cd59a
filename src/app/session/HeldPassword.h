#pragma once

#include <QString>

// The password the customer typed at login, kept in memory only until the device association sends it. It
// lives in a buffer of its own, which is overwritten when it goes; it is never logged or stored.
class HeldPassword
{
public:
    HeldPassword() = default;
    ~HeldPassword();
    HeldPassword(const HeldPassword &) = delete;
    HeldPassword &operator=(const HeldPassword &) = delete;

    void hold(const QString &password);
    // A separate copy for one request, so that the held buffer stays the only one to overwrite.
    QString copy() const;
    bool isEmpty() const { return m_text.isEmpty(); }
    // Overwrites the held characters, then lets them go.
    void forget();

private:
    QString m_text;
};
