/*
 * Ties a form cell to a values map and an error map that it shares with its form. The key and the
 * maps may arrive in any order: each setter redraws once the cell has what it needs. An edit
 * travels the other way through valueChanged, which updates both maps before the delegate hears of
 * it, so the delegate already finds the new value stored.
 */
#include "features/payments/cells/PaymentParameterCell.h"

#include "features/payments/cells/PaymentParameterCellDelegate.h"

PaymentParameterCell::PaymentParameterCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
{
}

void PaymentParameterCell::setKey(const QString &key)
{
    m_key = key;
    if (isBound())
        setup();
}

void PaymentParameterCell::setParameterValues(const PaymentParameters &values)
{
    m_parameterValues = values;
    if (isBound())
        setup();
}

void PaymentParameterCell::setInvalidParameters(const InvalidParameters &invalid)
{
    m_invalidParameters = invalid;
    // Error texts need just the key, not the values, so this test is looser than isBound.
    if (!m_key.isEmpty() && invalid)
        setup();
}

QString PaymentParameterCell::errorText() const
{
    const InvalidParameters invalid = invalidParameters();
    return invalid ? invalid->value(m_key) : QString();
}

void PaymentParameterCell::valueChanged(const QVariant &value)
{
    // The customer has answered the error under this key; the next validation judges the new value.
    if (const InvalidParameters invalid = invalidParameters())
        invalid->remove(m_key);
    if (m_parameterValues) {
        if (value.isValid())
            m_parameterValues->insert(m_key, value);
        else
            m_parameterValues->remove(m_key);
    }
    if (!m_validData && m_delegate && m_delegate->parameterCellValidateValue(this, value, m_key)) {
        // Acceptance is recorded before the redraw, and the value is already stored, so setup
        // draws the accepted state from the map.
        setValidData(true);
        setup();
    }
    if (m_delegate)
        m_delegate->parameterCellValueChanged(this, value, m_key);
}
