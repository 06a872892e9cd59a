#pragma once

#include "sandbox/SandboxLedger.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// PDF documents that the stand-in bank serves (receipts, statements): real PDFs whose text is what they stand
// for, so that a test can read back the operation, amount, account or period. Needs a QGuiApplication.
namespace SandboxPdf {

// A4 pages: the title, then one line of text per entry, onto as many pages as the lines need.
QByteArray document(const QString &title, const QStringList &lines);
// The receipt of an operation: its identifier, type, description, beneficiary, amount and date.
QByteArray receipt(const SandboxOperation &operation);
// A statement: the account's number and description, the period, and the movements within it.
QByteArray statement(const SandboxAccount &account, const SandboxStatement &statement);

} // namespace SandboxPdf
