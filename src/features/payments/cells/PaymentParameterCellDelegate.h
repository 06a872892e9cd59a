#pragma once

#include <QString>
#include <QVariant>

class PaymentParameterCell;

// The payment form, as its cells see it: it judges a value the customer gave and hears of every change.
class PaymentParameterCellDelegate
{
public:
    virtual ~PaymentParameterCellDelegate() = default;

    virtual bool parameterCellValidateValue(PaymentParameterCell *cell, const QVariant &value, const QString &key) = 0;
    // Not answered unless overridden.
    virtual void parameterCellValueChanged(PaymentParameterCell *cell, const QVariant &value, const QString &key)
    {
        Q_UNUSED(cell);
        Q_UNUSED(value);
        Q_UNUSED(key);
    }
};
