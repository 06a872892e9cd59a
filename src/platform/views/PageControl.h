#pragma once

#include <QColor>
#include <QWidget>

// A row of dots, one per page, the current one in its own tint. Hidden while there is a single page (or none).
class PageControl : public QWidget
{
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);

    // Kept within the pages.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

    QColor pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(const QColor &color);
    QColor currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    QColor m_tint;
    QColor m_currentTint;
};
