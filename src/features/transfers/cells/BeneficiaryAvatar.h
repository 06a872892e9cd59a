#pragma once

#include <QWidget>

#include <memory>

class BeneficiaryWrapper;
class RemoteImageView;
class RemotePictures;

// A beneficiary's round picture, loaded from its address, with the empty avatar in brand green until it comes (and
// for a beneficiary without one); a green ring of 2 points only when the beneficiary has a picture address.
class BeneficiaryAvatar : public QWidget
{
    Q_OBJECT

public:
    explicit BeneficiaryAvatar(int side, QWidget *parent = nullptr);

    // Null shows the empty avatar without ring; the picture comes from the session's pictures (none without one).
    void setBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary, RemotePictures *pictures);
    bool hasBorder() const { return m_border; }
    RemoteImageView *imageView() const { return m_imageView; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RemoteImageView *m_imageView;
    bool m_border = false;
};
