#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <memory>

class PendingOperationGroupWrapper;
class QLabel;

// The header of one source account's group: its description and masked number, a round mark in the colour of
// the balance check, the selection tick (hidden while locked) and the disclosure arrow, turned while the group is
// open. It holds its group weakly and shows nothing once the group has gone.
class PendingOperationHeaderCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr int cellHeight = 88;

    explicit PendingOperationHeaderCell(QWidget *parent = nullptr);

    void setWrapper(const std::shared_ptr<PendingOperationGroupWrapper> &wrapper);
    void setup();
    bool lockedData() const { return m_lockedData; }
    void setLockedData(bool locked);
    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    QLabel *labelTitle() const { return m_labelTitle; }
    QLabel *labelSourceAccount() const { return m_labelSourceAccount; }
    QWidget *viewState() const { return m_viewState; }
    QLabel *imageViewSelectionState() const { return m_imageViewSelectionState; }
    QLabel *imageViewDisclosure() const { return m_imageViewDisclosure; }
    // The image name the selection tick shows.
    QString selectionStateImage() const { return m_selectionStateImage; }
    // Only the state mark's colour, as after a balance check.
    void setStateColor(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    std::weak_ptr<PendingOperationGroupWrapper> m_wrapper;
    QLabel *m_labelTitle;
    QLabel *m_labelSourceAccount;
    QWidget *m_viewState;
    QLabel *m_imageViewSelectionState;
    QLabel *m_imageViewDisclosure;
    QWidget *m_hairline;
    QString m_selectionStateImage;
    bool m_lockedData = false;
    bool m_open = false;
};
