#pragma once

#include "platform/lists/TableView.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/controls/AddContactMailCellDelegate.h"
#include "ui/controls/ZELUIButton.h"

#include <QPointer>
#include <memory>

class AddContactMailBtnDelegate;
class TintedImageView;
struct ContactMailObj;

// A button that opens a list of recipients under itself, in its parent, so that the owner can move what lies
// below: an input row and the entries typed into it, newest first. The entries last as long as the button.
// It holds its arrow and its list itself; the tags are only for owners that look them up.
class AddContactMailBtn : public ZELUIButton,
                          public TableViewDataSource,
                          public TableViewDelegate,
                          public AddContactMailCellDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 70;
    static constexpr int listGap = 2;
    // How long the list takes to grow, shrink or close, in seconds.
    static constexpr double resizeSeconds = 0.3;

    explicit AddContactMailBtn(QWidget *parent = nullptr);
    ~AddContactMailBtn() override;

    // 0 e-mail addresses, 1 phone numbers.
    uint type() const { return m_type; }
    void setType(uint type) { m_type = type; }
    // 0 leaves the view untagged.
    int arrowTag() const { return m_arrowTag; }
    void setArrowTag(int tag);
    int tableTag() const { return m_tableTag; }
    void setTableTag(int tag);
    // Held weakly; the owner should be a QObject.
    void setDelegate(AddContactMailBtnDelegate *delegate);

    const QList<std::shared_ptr<ContactMailObj>> &tableData() const { return m_tableData; }
    // The open list, null while closed (also while a closing list shrinks away).
    TableView *tableView() const { return m_tableView; }
    TintedImageView *arrow() const { return m_arrow; }
    // The open list's height once it has finished growing or shrinking: (entries + 1) rows; 0 while closed.
    int tableHeight() const;

    // Opens the list, or closes the open one.
    void pressedButton();
    // What the open list's input row holds, typed but not yet an entry; empty while the list is closed.
    QString typedText() const;
    // Makes the typed text an entry, as Return does. False, with the customer told, when it is not one of its
    // type; true with nothing typed.
    bool addTypedText();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didTryToValidadeText(const QString &text, AddContactMailCell *cell) override;
    void didClearView(AddContactMailCell *cell) override;
    void didChangeText(AddContactMailCell *cell) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openList();
    AddContactMailCell *inputCell() const;
    bool addEntry(const QString &text, AddContactMailCell *cell);
    void closeList();
    void updateTableViewSize();
    QRect listFrame(int height) const;
    void tellHeight(int height);

    uint m_type = 0;
    int m_arrowTag = 0;
    int m_tableTag = 0;
    QPointer<QObject> m_delegate;
    TintedImageView *m_arrow;
    QPointer<TableView> m_tableView;
    QList<std::shared_ptr<ContactMailObj>> m_tableData;
};
