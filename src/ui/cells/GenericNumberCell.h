#pragma once

#include "platform/lists/CollectionViewCell.h"
#include "platform/views/AttributedString.h"

#include <QVariant>

class AttributedLabel;
class QLabel;

// A number line of a detail screen: a gray label over the number in brand green, given as any value or as an
// attributed amount.
class GenericNumberCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "genericCellNumber";

    explicit GenericNumberCell(QWidget *parent = nullptr);

    QVariant number() const { return m_number; }
    // A text is shown unchanged, any other value by its plain description (12.5 stays "12.5", unformatted).
    void setNumber(const QVariant &number);
    AttributedString attribNumber() const { return m_attribNumber; }
    void setAttribNumber(const AttributedString &number);

    // The plain description of a value: a text as it is, a decimal or a number by its digits, anything else by
    // the name of its type; nothing gives an empty text.
    static QString description(const QVariant &value);

    QLabel *lineLabel() const { return m_lineLabel; }
    AttributedLabel *lineNumber() const { return m_lineNumber; }

private:
    QLabel *m_lineLabel;
    AttributedLabel *m_lineNumber;
    QVariant m_number;
    AttributedString m_attribNumber;
};
