#pragma once

#include "platform/lists/CollectionView.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QVariantMap>

class FloatingMenuDelegate;
class ViewController;

// A round floating button that unfolds a column of labelled round items, with a close row over the button,
// above a dimmed screen. Taps are ignored while it opens or closes. The host sets the delegate (a screen that
// is a FloatingMenuDelegate, and over whose navigation controller the menu lies), its looks and the items:
// each has "icon" (an image name) and "name".
class FloatingMenuButton : public QPushButton, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT

public:
    static constexpr const char *itemIdentifier = "cell-item";
    static constexpr int itemSpacing = 8;
    static constexpr int circleTag = 1;
    static constexpr int labelTag = 2;
    static constexpr double fadeSeconds = 0.2;
    static constexpr double emptyFadeSeconds = 0.5;
    static constexpr double slideSeconds = 0.25;

    explicit FloatingMenuButton(QWidget *parent = nullptr);
    ~FloatingMenuButton() override;

    ViewController *delegate() const { return m_delegate; }
    void setDelegate(ViewController *delegate) { m_delegate = delegate; }
    double buttonSize() const { return m_buttonSize; }
    void setButtonSize(double size);
    QColor buttonBgColor() const { return m_buttonBgColor; }
    void setButtonBgColor(const QColor &color);
    QColor labelBgColor() const { return m_labelBgColor; }
    void setLabelBgColor(const QColor &color);
    QColor labelTextColor() const { return m_labelTextColor; }
    void setLabelTextColor(const QColor &color);
    double labelFontSize() const { return m_labelFontSize; }
    void setLabelFontSize(double size);
    QList<QVariantMap> items() const { return m_items; }
    void setItems(const QList<QVariantMap> &items) { m_items = items; }

    // Open while the backdrop is there.
    QPushButton *backdrop() const { return m_buttonBg; }
    CollectionView *collection() const { return m_collection; }
    bool isSelected() const { return m_selected; }
    bool isUserInteractionEnabled() const { return m_userInteraction; }

    // Opens or closes the menu; a tap while it opens or closes does nothing.
    void buttonPressOpen();

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *, int) override { return {}; }
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return itemSpacing; }
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FloatingMenuDelegate *menuDelegate() const;
    void open();
    void close();
    void opened();
    // The backdrop and the column go; the menu is closed.
    void closed();
    void slideItems(bool in, std::function<void()> completion);
    void reloadColumn();

    QPointer<ViewController> m_delegate;
    double m_buttonSize = 44;
    QColor m_buttonBgColor = Qt::white;
    QColor m_labelBgColor = Qt::white;
    QColor m_labelTextColor = Qt::black;
    double m_labelFontSize = 12;
    QList<QVariantMap> m_items;
    QPointer<QPushButton> m_buttonBg;
    QPointer<CollectionView> m_collection;
    bool m_animatingDisplay = false;
    bool m_userInteraction = true;
    bool m_selected = false;
};
