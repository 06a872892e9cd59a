/*
 * Reads one signer through a template shared by both parse overrides, and can build a sample
 * signer without any parsing.
 */
#include "client/models/operations/OperationSigningMemberWrapper.h"

void OperationSigningMemberWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void OperationSigningMemberWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void OperationSigningMemberWrapper::read(const Object &object)
{
    name = text(object, QStringLiteral("name"));
    // The qualifier is needed because the field date hides the inherited function of that name.
    date = BaseWrapper::date(object, QStringLiteral("signDate"));
    weightDescription = text(object, QStringLiteral("weight"));
    // toFloat() gives 0 for text that is not a plain number: "20" becomes 20, "20%" becomes 0.
    weight = weightDescription.toFloat();
    user = boolean(object, QStringLiteral("me"));
}

std::shared_ptr<OperationSigningMemberWrapper> OperationSigningMemberWrapper::dummyWrapper()
{
    auto member = std::make_shared<OperationSigningMemberWrapper>();
    member->name = QStringLiteral("Ana Tembe");
    member->date = QDateTime::currentDateTime();
    member->weightDescription = QStringLiteral("20");
    member->weight = 20;
    return member;
}
