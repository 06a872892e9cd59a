#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <QStringList>

class QLabel;

// A field that looks like a picker: a title over a selection line that shows a placeholder or the chosen value,
// with an arrow on a white background while the field can be changed. Subclasses redraw themselves in setup().
class UIPickerCollectionViewCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "pickerCollectionViewCell";
    static constexpr int editableInset = 15;

    explicit UIPickerCollectionViewCell(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // Placeholder and value share the selection label: the last one set is shown.
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder);
    QString value() const { return m_value; }
    void setValue(const QString &value);

    // The choices, for subclasses that offer them.
    QStringList items() const { return m_items; }
    void setItems(const QStringList &items) { m_items = items; }
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }

    bool isEditable() const { return m_editable; }
    // Runs setup().
    void setEditable(bool editable);

    // The editable look: the label background white or clear, the arrow shown or hidden, the selection label
    // 15 points in or at the left edge (its y, width and height kept).
    virtual void setup();

    QLabel *infoLabel() const { return m_infoLabel; }
    QLabel *selectionLabel() const { return m_selectionLabel; }
    QWidget *separatorView() const { return m_separatorView; }
    QWidget *viewLabelBg() const { return m_viewLabelBg; }
    QLabel *imageViewArrow() const { return m_imageViewArrow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showSelection(const QString &text, const QColor &color);

    QLabel *m_infoLabel;
    QWidget *m_viewLabelBg;
    QLabel *m_selectionLabel;
    QLabel *m_imageViewArrow;
    QWidget *m_separatorView;
    QString m_title;
    QString m_placeholder;
    QString m_value;
    QStringList m_items;
    qint64 m_index = 0;
    bool m_editable = false;
};
