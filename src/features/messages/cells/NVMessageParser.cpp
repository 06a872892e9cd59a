/*
 * Copies a server message's date, direction and text into the fields behind the TKMessage getters.
 */
#include "features/messages/cells/NVMessageParser.h"

#include "client/models/messages/MessageWrapper.h"

NVMessageParser::NVMessageParser(const std::shared_ptr<MessageWrapper> &message, bool withMedia)
{
    parseNVMessage(message, withMedia);
}

// Parsing again resets type, date, sender and text, but leaves the attributes, media and thumbnail
// as they were.
void NVMessageParser::parseNVMessage(const std::shared_ptr<MessageWrapper> &message, bool)
{
    m_type = 0;
    if (!message) {
        m_date = QDateTime::currentDateTime();
        m_fromMe = false;
        m_text.clear();
        return;
    }
    m_date = message->creationDate;
    m_fromMe = message->direction == QStringLiteral("2");
    m_text = message->text;
}
