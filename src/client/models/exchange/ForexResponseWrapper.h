/*
 * Declares the simulation result, made of plain texts plus four separately parsed views that share
 * one type.
 */
#pragma once

#include "client/core/BaseWrapper.h"

class ForexViewWrapper;

// The simulation of a foreign-currency purchase. Amounts are decimal text.
class ForexResponseWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString comission; // the server's spelling
    QString destinationCurrency;
    QString originCurrency;
    QString originValue;
    QString totalOperationValue;
    // This pointer and the three below start out null and are set by read(), so test them before
    // use on an object that was not parsed.
    std::shared_ptr<ForexViewWrapper> sellBanknoteExchangeView;
    std::shared_ptr<ForexViewWrapper> sellCurrencyExchangeView;
    std::shared_ptr<ForexViewWrapper> buyBanknoteExchangeView;
    std::shared_ptr<ForexViewWrapper> buyCurrencyExchangeView;

private:
    template <class Object>
    void read(const Object &object);
};
