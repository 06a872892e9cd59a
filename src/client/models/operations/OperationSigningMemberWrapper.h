#pragma once

#include "client/core/BaseWrapper.h"

// One signer of a pending operation, with their share of the signing power in percent.
class OperationSigningMemberWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // A sample signer: a fixed name, signed now, weight 20.
    static std::shared_ptr<OperationSigningMemberWrapper> dummyWrapper();

    bool isUser() const { return user; }

    QString name;
    QDateTime date; // of the signature; invalid while the member has not signed
    QString weightDescription;
    float weight = 0;  // the numeric value of weightDescription
    bool user = false; // the member is the logged-in customer

private:
    template <class Object>
    void read(const Object &object);
};
