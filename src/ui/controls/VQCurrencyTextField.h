#pragma once

#include "ui/controls/ForwardingTextField.h"
#include "ui/format/MoneyFormatter.h"

#include <optional>

// An amount field typed from the right: the digits typed so far are the amount in cents, so the last digit
// typed is the last decimal ("1", "2", "3" show 0,01, 0,12, 1,23). It re-formats its text on every edit with
// the money formatter and keeps a leading minus. A deletion that leaves no digit empties it; other text without a
// digit is refused. Deleting a separator deletes the digit before it; a pasted amount as the customer writes one
// ("1.000,50") is that amount.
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
    // Empty for none, zero or not a number.
    void setNumberValue(const std::optional<Decimal> &value);

    // The decimal digits of the text, after a minus sign when the text starts with one.
    static QString stringByRemovingNonNumericCharacters(const QString &text);

protected:
    bool shouldChangeCharactersInRange(int start, int length, const QString &replacement) override;

private:
    MoneyFormatter m_numberFormatter;
    qint64 m_padding = 0;
};
