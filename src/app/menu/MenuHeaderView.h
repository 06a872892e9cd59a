#pragma once

#include <QWidget>

class MenuGroupArrow;
class QLabel;
class QPushButton;
class ZELUIButton;

// The side menu's header: the customer's photo and alias, the access group with its switcher arrow, the
// messages and alerts buttons, the session countdown, the exit button, and the two mode buttons under it.
class MenuHeaderView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int headerHeight = 190;
    static constexpr int photoSide = 60;

    explicit MenuHeaderView(QWidget *parent = nullptr);

    QLabel *photo() const { return m_photo; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QPushButton *profileBtn() const { return m_profileBtn; }
    QLabel *accountTypeLabel() const { return m_accountTypeLabel; }
    MenuGroupArrow *topArrowImageView() const { return m_topArrow; }
    QWidget *viewTimer() const { return m_viewTimer; }
    QLabel *expiresInInfoLabel() const { return m_expiresInInfoLabel; }
    QLabel *expiresInLabel() const { return m_expiresInLabel; }
    QPushButton *messagesBtn() const { return m_messagesBtn; }
    QPushButton *alertsBtn() const { return m_alertsBtn; }
    QPushButton *exitBtn() const { return m_exitBtn; }
    ZELUIButton *menuBtn() const { return m_menuBtn; }
    ZELUIButton *favoritesBtn() const { return m_favoritesBtn; }

    // The customer's alias and the access group, whole; the labels show them elided with "…" when they do not fit.
    void setName(const QString &name);
    const QString &name() const { return m_name; }
    void setAccountType(const QString &accountType);
    const QString &accountType() const { return m_accountType; }

    // The mode button of the mode shown stands out.
    void setMenuMode(bool menu);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTexts();

    QString m_name;
    QString m_accountType;
    QLabel *m_photo;
    QLabel *m_nameLabel;
    QPushButton *m_profileBtn;
    QLabel *m_accountTypeLabel;
    MenuGroupArrow *m_topArrow;
    QWidget *m_viewTimer;
    QLabel *m_expiresInInfoLabel;
    QLabel *m_expiresInLabel;
    QPushButton *m_messagesBtn;
    QPushButton *m_alertsBtn;
    QPushButton *m_exitBtn;
    ZELUIButton *m_menuBtn;
    ZELUIButton *m_favoritesBtn;
};
