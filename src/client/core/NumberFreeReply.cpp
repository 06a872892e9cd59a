#include "client/core/NumberFreeReply.h"

#include "client/core/NumberFreeJson.h"

#include <mutex>

struct NumberFreeReply::Data
{
    std::vector<NumberFreeValue::Node> nodes;
    std::string texts;
    // Converted on first use; replies are read on one thread and may be converted on another.
    mutable std::once_flag converted;
    mutable QJsonValue json;
};

NumberFreeReply NumberFreeReply::read(const QByteArray &utf8, Error *error)
{
    auto data = std::make_shared<Data>();
    if (!NumberFreeJson::read(utf8, data->nodes, data->texts, error))
        return {};
    NumberFreeReply reply;
    reply.m_data = std::move(data);
    return reply;
}

NumberFreeValue NumberFreeReply::root() const
{
    if (!m_data)
        return {};
    return NumberFreeValue({&m_data->nodes, &m_data->texts}, 0);
}

const QJsonValue &NumberFreeReply::toJson() const
{
    static const QJsonValue undefined(QJsonValue::Undefined);
    if (!m_data)
        return undefined;
    std::call_once(m_data->converted, [this] { m_data->json = root().toJson(); });
    return m_data->json;
}

bool NumberFreeReply::operator==(const NumberFreeReply &other) const
{
    if (m_data == other.m_data)
        return true;
    return m_data && other.m_data && m_data->nodes == other.m_data->nodes && m_data->texts == other.m_data->texts;
}
