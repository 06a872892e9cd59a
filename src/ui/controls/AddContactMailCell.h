#pragma once

#include "platform/lists/TableViewCell.h"
#include "platform/views/PanGestureRecognizer.h"

#include <QPointF>
#include <QPointer>
#include <memory>

class AddContactMailCellDelegate;
class NVTextField;
class QLabel;
class TintedImageView;
class ZELUIButton;
struct ContactMailObj;

// A row of a recipient drop-down: the input row (no entry), or an entry shown over the input. Sliding the
// entry to the left uncovers its clear button.
class AddContactMailCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "addContactMailCell";
    // Where the entry view stands while the row is closed (both sides).
    static constexpr int closedInset = 25;

    explicit AddContactMailCell(QWidget *parent = nullptr);

    AddContactMailCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(AddContactMailCellDelegate *delegate) { m_delegate = delegate; }

    const std::shared_ptr<ContactMailObj> &data() const { return m_data; }
    // An entry fades in over the input; null shows the input row.
    void setData(const std::shared_ptr<ContactMailObj> &data);
    // The input's placeholder follows the type of the entries typed into it.
    void setInputType(uint type);

    NVTextField *textField() const { return m_textField; }
    QWidget *foundView() const { return m_foundView; }
    TintedImageView *foundImgView() const { return m_foundImgView; }
    QLabel *foundLabel() const { return m_foundLabel; }
    ZELUIButton *clearBtn() const { return m_clearBtn; }
    // The entry view's left and right insets: closedInset both when closed.
    int leftConstraint() const { return m_left; }
    int rightConstraint() const { return m_right; }
    // How far the entry slides to uncover the clear button: its width + 20.
    int buttonWidth() const;
    bool isOpen() const;

    void openRow(bool animated);
    void closeRow(bool animated);

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void clearBtnPressed();
    void pan(PanGestureRecognizer::State state, const QPointF &translation);
    // Places the entry view at the insets, sliding there over 0.1 s when animated.
    void setConstraints(int left, int right, bool animated);
    QRect foundRect(int left, int right) const;
    void layoutRow();

    AddContactMailCellDelegate *m_delegate = nullptr;
    std::shared_ptr<ContactMailObj> m_data;
    NVTextField *m_textField;
    QWidget *m_foundView;
    TintedImageView *m_foundImgView;
    QLabel *m_foundLabel;
    ZELUIButton *m_clearBtn;
    int m_left = closedInset;
    int m_right = closedInset;
    int m_initialRightConstraint = closedInset;
    QPointF m_centerInitial;
};
