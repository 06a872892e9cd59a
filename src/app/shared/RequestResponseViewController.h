#pragma once

#include "app/base/GenericViewController.h"

#include <QPointer>
#include <QVariant>

class NavigationBar;
class RequestResponseDelegate;
class SessionCalls;
class ZELUIButton;

// Closes a customer's request once the server has answered: a success or failure icon with a fixed comment,
// the server's message, and one button for a new request, which tells the opener and then pops the screen
// (or dismisses it when presented; a presented screen has a bar of its own with a close item). Left by the back
// button, it tells the opener the same, once. The opener sets the delegate, the response and the button title
// before the screen loads.
class RequestResponseViewController : public GenericViewController
{
    Q_OBJECT

public:
    static constexpr int ownBarHeight = 64;
    static constexpr int buttonCornerRadius = 7;

    explicit RequestResponseViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // The decoded reply, an Error, or nothing.
    QVariant responseObject() const { return m_responseObject; }
    void setResponseObject(const QVariant &response) { m_responseObject = response; }
    // Held weakly; the delegate must be a QObject.
    RequestResponseDelegate *delegate() const;
    void setDelegate(RequestResponseDelegate *delegate);
    // Null: "NEW_REQUEST".
    QString btnTitle() const { return m_btnTitle; }
    void setBtnTitle(const QString &title) { m_btnTitle = title; }

    QLabel *imageView() const { return m_imageView; }
    QLabel *commentLabel() const { return m_commentLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    ZELUIButton *requestButton() const { return m_requestButton; }
    // Only when presented.
    NavigationBar *ownBar() const { return m_ownBar; }
    bool isFailure() const;

    void onNewRequestButton();
    void closeBtnPressed();

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupBar();
    void setupButton();
    void showOutcome();
    // Tells the opener, once, that the screen is done with.
    void tellOpener();
    void layoutViews();

    QVariant m_responseObject;
    QPointer<QObject> m_delegate;
    QString m_btnTitle;
    bool m_openerTold = false;
    QLabel *m_imageView = nullptr;
    QLabel *m_commentLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    ZELUIButton *m_requestButton = nullptr;
    NavigationBar *m_ownBar = nullptr;
};
