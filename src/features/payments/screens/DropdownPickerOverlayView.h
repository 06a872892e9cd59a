#pragma once

#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

class CollectionView;
class DropdownPickerOverlayViewDelegate;
class QPushButton;

// Picks one item of a list over the whole screen: the screen darkens, the list slides up from the bottom under a
// bar of Cancel and Done, a tap highlights a row and Done reports the highlighted item to the delegate. Items are
// texts, recharge options or packages, each shown by its own description cell. Escape cancels, as Cancel does. The
// overlay removes and deletes itself once closed.
class DropdownPickerOverlayView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT

public:
    static constexpr int toolBarHeight = 40;
    // The room always left above the list.
    static constexpr int topMargin = 150;
    static constexpr double slideSeconds = 0.5;

    explicit DropdownPickerOverlayView(QWidget *parent = nullptr);
    ~DropdownPickerOverlayView() override;

    // Covers the view, ends the editing in the delegate's view and slides in over the view with the items, the
    // one at the index highlighted.
    static DropdownPickerOverlayView *dropdownWithItems(const QVariantList &items, int selectedItem, QWidget *superView,
                                                        DropdownPickerOverlayViewDelegate *delegate);
    static DropdownPickerOverlayView *dropdownWithItems(const QVariantList &items, QWidget *superView,
                                                        DropdownPickerOverlayViewDelegate *delegate);

    void showInView(QWidget *view, const QVariantList &items, int selected, bool animated);
    void showInView(QWidget *view, const QVariantList &items);

    const QVariantList &items() const { return m_items; }
    // Sizes the list to its rows, within the room left above it, and reloads it.
    void setItems(const QVariantList &items);
    int selectedIndex() const { return m_selectedIndex; }
    // Highlights that row only.
    void setSelectedIndex(int index);
    // Held weakly; the delegate should be a QObject (a screen).
    DropdownPickerOverlayViewDelegate *delegate() const;
    void setDelegate(DropdownPickerOverlayViewDelegate *delegate);

    CollectionView *collection() const { return m_collection; }
    QWidget *toolBar() const { return m_toolBar; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *doneButton() const { return m_doneButton; }

    // Reports the highlighted item when there is one, then closes.
    void doneTouched();
    // Slides out, leaves the view and tells the delegate.
    void cancelTouched();

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *, int) override { return QMargins(); }
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    // The highlight moves there; nothing is reported until Done.
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void slideOut();

    QVariantList m_items;
    int m_selectedIndex = 0;
    QPointer<QObject> m_delegate;
    CollectionView *m_collection;
    QWidget *m_toolBar;
    QPushButton *m_cancelButton;
    QPushButton *m_doneButton;
    // The slide in or out under way.
    QPointer<QAbstractAnimation> m_animation;
    // From Done or Cancel on: the overlay answers nothing more.
    bool m_closing = false;
};
