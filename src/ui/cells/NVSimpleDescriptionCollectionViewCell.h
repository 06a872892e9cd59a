#pragma once

#include "platform/lists/CollectionViewCell.h"

class QLabel;

// A collection item with a gray title over a description in brand green.
class NVSimpleDescriptionCollectionViewCell : public CollectionViewCell
{
    Q_OBJECT

public:
    explicit NVSimpleDescriptionCollectionViewCell(QWidget *parent = nullptr);

    QLabel *title() const { return m_title; }
    QLabel *descr() const { return m_descr; }

private:
    QLabel *m_title;
    QLabel *m_descr;
};
