#pragma once

#include "features/payments/PaymentParameterKey.h"
#include "platform/lists/CollectionViewCell.h"
#include "platform/lists/IndexPath.h"

class PaymentParameterCellDelegate;

// A cell of a payment form that stands for one value by its key: it shows the value stored in the form's
// values, writes a changed one back there itself and shows the error text that the form's last validation
// left under its key. It redraws (setup) once it has both a key and the values.
class PaymentParameterCell : public CollectionViewCell
{
    Q_OBJECT

public:
    explicit PaymentParameterCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    QString key() const { return m_key; }
    void setKey(const QString &key);
    // The screen's values themselves, not a copy.
    const PaymentParameters &parameterValues() const { return m_parameterValues; }
    void setParameterValues(const PaymentParameters &values);
    // Held weakly: once the screen has replaced its error texts, the old ones are gone and show nothing.
    InvalidParameters invalidParameters() const { return m_invalidParameters.lock(); }
    void setInvalidParameters(const InvalidParameters &invalid);

    // Not owned: the form the cell reports to.
    PaymentParameterCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(PaymentParameterCellDelegate *delegate) { m_delegate = delegate; }
    IndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const IndexPath &indexPath) { m_indexPath = indexPath; }
    // Off until the delegate first accepts a value; the cell never turns it off.
    bool validData() const { return m_validData; }
    virtual void setValidData(bool valid) { m_validData = valid; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

    bool isBound() const { return !m_key.isEmpty() && m_parameterValues; }
    // The error text under the key, or an empty text.
    QString errorText() const;

    // Redraws the cell from its properties; nothing in the base.
    virtual void setup() {}
    // Stores the value under the key (an invalid one removes it) and clears the key's error text, asks the
    // delegate to accept it while no value was accepted yet, and tells the delegate.
    void valueChanged(const QVariant &value);

private:
    QString m_key;
    PaymentParameters m_parameterValues;
    std::weak_ptr<QHash<QString, QString>> m_invalidParameters;
    PaymentParameterCellDelegate *m_delegate = nullptr;
    IndexPath m_indexPath;
    bool m_validData = false;
    bool m_editable = false;
};
