#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class SearchBarDelegate;

// A search field with a Cancel button that shows while it edits. It reports to its delegate when editing
// begins and ends, on every text change, on the search key (Return) and on Cancel. It does not clear or
// hide anything by itself on Cancel: the delegate decides.
class SearchBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int height = 44;

    explicit SearchBar(QWidget *parent = nullptr);

    SearchBarDelegate *delegate() const { return m_delegate; }
    void setDelegate(SearchBarDelegate *delegate) { m_delegate = delegate; }

    QString text() const;
    // Reports the change as typing does.
    void setText(const QString &text);
    void setPlaceholder(const QString &placeholder);
    void setBarTintColor(const QColor &color);

    bool showsCancelButton() const;
    void setShowsCancelButton(bool shows);

    bool isEditing() const;
    // Ends the editing: the field gives up the focus.
    void resignFirstResponder();
    // The search key's usual answer: the cancel button goes and the editing ends; the text stays.
    void endEditing();
    // Cancel's usual answer: the text is emptied (reported), the editing ends and the cancel button goes.
    void endSearch();

    QLineEdit *textField() const { return m_field; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutField();

    SearchBarDelegate *m_delegate = nullptr;
    QLineEdit *m_field;
    QPushButton *m_cancel;
};
