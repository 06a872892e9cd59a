#pragma once

#include "app/challenges/ChallengeScreen.h"
#include "ui/controls/ZELKeyPadDelegate.h"

#include <QList>
#include <QStringList>

class QLabel;
class ZELKeyPad;

// A challenge answered with three values on a keypad, one box each (the matrix card and the authentication key).
// The keys' titles are the values; delete takes the last one back and cancel all of them. The third value sends
// the three, joined with ",", after a short pause: they are frozen at the third key, and keys and delete do
// nothing from then on, so the answer is what the customer saw.
class KeypadChallengeViewController : public ChallengeScreen, public ZELKeyPadDelegate
{
    Q_OBJECT

public:
    static constexpr int valueCount = 3;
    static constexpr double sendDelaySeconds = 0.3;

    explicit KeypadChallengeViewController(QWidget *parent = nullptr);

    void numberPressed(const QString &key);
    void deleteBtnPressed();
    // Clears every value.
    void cancelBtnPressed();

    const QStringList &values() const { return m_values; }
    ZELKeyPad *keyPad() const { return m_keyPad; }
    QLabel *infoLabel() const { return m_infoLabel; }
    // Above each box: what the box asks for.
    const QList<QLabel *> &topLabels() const { return m_topLabels; }
    const QList<QLabel *> &images() const { return m_images; }

    bool didPressKey(ZELKeyPad *keyPad, const QString &key) override;
    bool didPressBackSpaceKey(ZELKeyPad *keyPad, const QString &key) override;
    bool didPressClearKey(ZELKeyPad *keyPad, const QString &key) override;

protected:
    void viewDidLoad() override;
    void keyPressEvent(QKeyEvent *event) override;

    // The box at the index (0 to 2) as empty or filled.
    virtual void paintBox(int index, bool filled) = 0;
    // Whether the three values may be sent; a screen that refuses them says why, and the values are cleared.
    virtual bool acceptsValues(const QStringList &values);
    // Empties every box.
    void clearAll();
    // The screen cannot be answered: the message instead of the boxes, and no key does anything.
    void refuseEntries(const QString &message);
    // The box's own view, for what a screen adds to it.
    QWidget *box(int index) const { return m_boxes.value(index); }
    void setImage(int index, const QString &name);

private:
    QList<QWidget *> m_boxes;
    QList<QLabel *> m_topLabels;
    QList<QLabel *> m_images;
    QLabel *m_infoLabel = nullptr;
    ZELKeyPad *m_keyPad = nullptr;
    QStringList m_values;
    bool m_frozen = false;
};
