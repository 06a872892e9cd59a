#pragma once

#include <QCollator>
#include <QLocale>
#include <QStringList>

// The platform's indexed collation for sectioned lists: the section titles "A" to "Z" and "#", the section
// of a text (its first letter with accents and case set aside; "#" for anything else), and the locale's
// order of texts, case ignored.
class IndexedCollation
{
public:
    // The collation of the app's language, Portuguese.
    static IndexedCollation currentCollation();
    explicit IndexedCollation(const QLocale &locale);

    QStringList sectionTitles() const;
    int sectionForText(const QString &text) const;
    // Below zero when a sorts before b.
    int compare(const QString &a, const QString &b) const;

private:
    QCollator m_collator;
};
