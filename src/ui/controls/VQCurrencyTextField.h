#pragma once

#include "ui/controls/ForwardingTextField.h"
#include "ui/format/MoneyFormatter.h"

#include <optional>

// An amount field that follows the amount entry of the app's forms (AmountEntry): digits alone enter from the
// right as cents, a typed comma makes the digits so far the units, a pasted number is the amount as written, at
// most 12 digits before the comma, and deleting every digit empties it so its hint shows. Its user delegate is asked
// first.
class VQCurrencyTextField : public ForwardingTextField
{
    Q_OBJECT

public:
    explicit VQCurrencyTextField(QWidget *parent = nullptr);

    const MoneyFormatter &numberFormatter() const { return m_numberFormatter; }
    void setNumberFormatter(const MoneyFormatter &formatter) { m_numberFormatter = formatter; }
    qint64 padding() const { return m_padding; }
    void setPadding(qint64 padding);

    // None while the field is empty; 0 when the text is not an amount.
    std::optional<Decimal> numberValue() const;
    // Empty for none, zero or not a number; otherwise as the number formatter writes it.
    void setNumberValue(const std::optional<Decimal> &value);

protected:
    bool shouldChangeCharactersInRange(int start, int length, const QString &replacement) override;

private:
    MoneyFormatter m_numberFormatter;
    qint64 m_padding = 0;
};
