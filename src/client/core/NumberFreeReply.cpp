#include "client/core/NumberFreeReply.h"

#include "client/core/NumberFreeJson.h"
#include "client/core/NumberFreeKernel.h"

#include <mutex>

// A reply's list of values and buffer of texts.
struct NumberFreeReplyLists
{
    NumberFreeValue::Nodes nodes;
    NumberFreeValue::Texts texts;
};

namespace {

// Replies this small take their lists from the heap as they are; larger lists would be mapped afresh.
constexpr qsizetype spareListsFloor = 128 * 1024;

// The lists of the last large reply let go, kept (one set, of a reply within the reusable size) for the next.
class SpareLists
{
public:
    static SpareLists &instance()
    {
        // Never destroyed: replies may be let go while the program exits.
        static SpareLists *spare = new SpareLists;
        return *spare;
    }

    NumberFreeReplyLists take(qsizetype replySize)
    {
        if (!isReusable(replySize))
            return {};
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_lists, {});
    }

    void keep(NumberFreeReplyLists &&lists, qsizetype replySize)
    {
        if (!isReusable(replySize))
            return;
        const std::lock_guard lock(m_mutex);
        if (m_lists.nodes.capacity() < lists.nodes.capacity())
            m_lists = std::move(lists);
    }

private:
    static bool isReusable(qsizetype replySize)
    {
        return replySize >= spareListsFloor && replySize <= NumberFreeKernel::reusableReplyLimit;
    }

    std::mutex m_mutex;
    NumberFreeReplyLists m_lists;
};

} // namespace

struct NumberFreeReply::Data
{
    NumberFreeReplyLists lists;
    qsizetype replySize = 0;
    // Converted on first use; replies are read on one thread and may be converted on another.
    mutable std::once_flag converted;
    mutable QJsonValue json;
};

NumberFreeReply NumberFreeReply::read(const QByteArray &utf8, Error *error)
{
    std::shared_ptr<Data> data(new Data{SpareLists::instance().take(utf8.size()), utf8.size(), {}, {}},
                               [](Data *released) {
                                   SpareLists::instance().keep(std::move(released->lists), released->replySize);
                                   delete released;
                               });
    if (!NumberFreeJson::read(utf8, data->lists.nodes, data->lists.texts, error))
        return {};
    NumberFreeReply reply;
    reply.m_data = std::move(data);
    return reply;
}

NumberFreeValue NumberFreeReply::root() const
{
    if (!m_data)
        return {};
    return NumberFreeValue({&m_data->lists.nodes, &m_data->lists.texts}, 0);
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
    return m_data && other.m_data && m_data->lists.nodes == other.m_data->lists.nodes
        && m_data->lists.texts == other.m_data->lists.texts;
}
