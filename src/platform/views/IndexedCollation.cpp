#include "platform/views/IndexedCollation.h"

namespace {
constexpr int letters = 26;
}

IndexedCollation IndexedCollation::currentCollation()
{
    // The app speaks Portuguese whatever the machine's locale, and sorts as its texts read ("Álvaro" with the "A"s).
    return IndexedCollation(QLocale(QLocale::Portuguese, QLocale::Mozambique));
}

IndexedCollation::IndexedCollation(const QLocale &locale) : m_collator(locale)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QStringList IndexedCollation::sectionTitles() const
{
    QStringList titles;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        titles.append(QString(QLatin1Char(letter)));
    titles.append(QStringLiteral("#"));
    return titles;
}

int IndexedCollation::sectionForText(const QString &text) const
{
    // The first letter without its marks: "É" is an "E".
    const QString decomposed = text.left(2).normalized(QString::NormalizationForm_KD);
    if (!decomposed.isEmpty()) {
        const QChar first = decomposed.at(0).toUpper();
        if (first >= QLatin1Char('A') && first <= QLatin1Char('Z'))
            return first.unicode() - 'A';
    }
    return letters;
}

int IndexedCollation::compare(const QString &a, const QString &b) const
{
    return m_collator.compare(a, b);
}
