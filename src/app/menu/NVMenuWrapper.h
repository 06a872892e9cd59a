#pragma once

#include <QList>
#include <QString>

#include <memory>

class MenuWrapper;

// One item of the side menu, built from the server's menu entry: its screen comes from the fixed action table.
class NVMenuWrapper
{
public:
    using Ptr = std::shared_ptr<NVMenuWrapper>;

    enum ActionType : unsigned { leaf = 1, parent = 2 };

    NVMenuWrapper(const QString &title, qint64 identifier, const QString &action, unsigned actionType,
                  const QList<Ptr> &subItems, bool subItem);

    // One item per entry, in order, children built the same way.
    static QList<Ptr> parseMenuItem(const QList<std::shared_ptr<MenuWrapper>> &entries, bool isSubItem);
    // A single entry instead of a list: a list of one; none gives one blank item.
    static QList<Ptr> parseMenuItem(const std::shared_ptr<MenuWrapper> &entry, bool isSubItem);
    // The screen identifier of a server action key; null for a key the table lacks.
    static QString parseMenuAction(const QString &key);

    qint64 identifier() const { return m_identifier; }
    // A string-table key.
    const QString &title() const { return m_title; }
    const QString &action() const { return m_action; }
    unsigned actionType() const { return m_actionType; }
    // Empty for an item without children.
    const QList<Ptr> &subItems() const { return m_subItems; }
    bool isSubItem() const { return m_subItem; }

private:
    static Ptr parseEntry(const MenuWrapper *entry, bool isSubItem);

    QString m_title;
    qint64 m_identifier = 0;
    QString m_action;
    unsigned m_actionType = leaf;
    QList<Ptr> m_subItems;
    bool m_subItem = false;
};
