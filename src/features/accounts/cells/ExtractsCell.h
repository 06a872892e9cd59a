/*
 * Declares a statement row of fixed height that shares ownership of the extract it shows and gives
 * access to its labels.
 */
#pragma once

#include "platform/lists/TableViewCell.h"

#include <memory>

class ExtractWrapper;
class QLabel;

// A statement row: its emission date, its file name and the grey PDF icon.
class ExtractsCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("extractsCell");
    // Hides QWidget::height() inside the class, so a plain height there means this constant and
    // not the widget's current height.
    static constexpr int height = 60;

    explicit ExtractsCell(QWidget *parent = nullptr);

    // Null until setExtract is given an extract, and again after it is given null.
    const std::shared_ptr<ExtractWrapper> &extract() const { return m_extract; }
    void setExtract(const std::shared_ptr<ExtractWrapper> &extract);

    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *filenameLabel() const { return m_filenameLabel; }
    QLabel *extractImageView() const { return m_extractImageView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<ExtractWrapper> m_extract;
    QLabel *m_dateLabel;
    QLabel *m_filenameLabel;
    QLabel *m_extractImageView;
};
