#pragma once

#include "client/core/BaseWrapper.h"
#include "platform/Decimal.h"

#include <optional>

// An amount in a currency, as the dashboard and the integrated position nest it.
class AssetWrapper : public BaseWrapper
{
public:
    AssetWrapper() = default;
    AssetWrapper(const QString &amount, const QString &currency);

    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // The amount read with "." as the decimal separator whatever the device's locale; read on first use and
    // kept, so that later changes of amount do not move it. NaN when the text is no number.
    Decimal amountDecimal() const;
    // Two decimals with the locale's decimal and group separators and no currency symbol; "-" when the amount
    // is no number. The locale's grouping may differ from the app's own money texts.
    QString formattedValueWithLocaleIdentifier(const QString &localeIdentifier) const;
    QString formattedValue() const; // with "pt_PT"
    QString description() const;    // the formatted value and the currency

    QString amount; // decimal text
    QString currency;

private:
    template <class Object>
    void read(const Object &object);

    mutable std::optional<Decimal> m_amountDecimal;
};
