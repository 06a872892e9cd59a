#pragma once

#include "sandbox/SandboxLedger.h"

#include <QJsonObject>
#include <QStringList>

// The payments history of the stand-in bank: older payments made up from a seed for the demo data, and the
// records that the payment replies carry.
namespace SandboxPaymentHistory {

// Appends count payments older than those the group holds, each one to three days before the one after it, from
// the group's first account, to operators of the demo tree, mostly "SUCCESS", some "ACTIVE" or "FAILED".
void generate(SandboxAccessGroup &group, int count, quint32 seed);

// Only a successful payment has a receipt; its identifier is not the payment's own.
bool hasReceipt(const SandboxPayment &payment);
QString receiptId(const SandboxPayment &payment);

// The payment as a row of the history; operatorNode is its operator's node of the tree.
QJsonObject item(const SandboxPayment &payment, const SandboxAccount &account, const QJsonObject &operatorNode);
// The payment as a payment's result and a past payment's detail give it.
QJsonObject result(const SandboxPayment &payment, const SandboxAccount &account, const QJsonObject &operatorNode);
// The lines of the receipt, as text and in the PDF.
QStringList receiptLines(const SandboxPayment &payment, const QJsonObject &operatorNode);

} // namespace SandboxPaymentHistory
