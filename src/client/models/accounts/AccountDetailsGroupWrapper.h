#pragma once

#include "client/core/BaseWrapper.h"

class AccountDetailsGroupHeaderWrapper;
class AccountDetailsLineWrapper;

// A group of an older account detail reply. No request yields it; its header and lines have no key mapping of
// their own, so a reply that carries them raises NotAllowedException.
class AccountDetailsGroupWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    std::shared_ptr<AccountDetailsGroupHeaderWrapper> header;
    QList<std::shared_ptr<AccountDetailsLineWrapper>> detail;

private:
    template <class Object>
    void read(const Object &object);
};
