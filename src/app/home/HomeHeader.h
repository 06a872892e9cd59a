#pragma once

#include <QWidget>

class QLabel;

// The title over the home screen's last movements, in the brand green on the light background.
class HomeHeader : public QWidget
{
    Q_OBJECT

public:
    explicit HomeHeader(const QString &title, QWidget *parent = nullptr);

    QLabel *cellLabel() const { return m_cellLabel; }

private:
    QLabel *m_cellLabel;
};
