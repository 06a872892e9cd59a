#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class SandboxBank;

// The remembered devices of the stand-in bank, and each customer's password and status, kept in a file across
// runs, so that a demo can quit and start again with its quick login and a password it changed. Owner-only
// (0600); tokens are kept as their hashes and passwords and PINs as salted digests, never in clear.
class SandboxStateFile
{
public:
    SandboxStateFile(QString path, std::shared_ptr<SandboxBank> bank);

    // Puts the devices of the file into the bank, and the passwords and statuses of the customers it knows; a
    // missing file is an empty state. False for a file that cannot be read as a state.
    bool load();
    // Writes the bank's state when it changed since the last load or save.
    void saveIfChanged();

private:
    QByteArray serialized() const;

    QString m_path;
    std::shared_ptr<SandboxBank> m_bank;
    QByteArray m_written;
};
