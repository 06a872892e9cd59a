#pragma once

#include "client/core/BankClock.h"
#include "ui/cells/TransferFormCells.h"
#include "ui/controls/TextFieldEditDelegate.h"

#include "platform/views/InputView.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

class ChooserButton;
class NVPeriocityCellDelegate;
class NVTextField;
class QLabel;
class QSpacerItem;

// The periodicity row of the transfer form: the periodicity (one-off, daily, monthly), the operation or first
// date and, for a periodic transfer, the regularity (until a last date, a number of payments, until further
// notice) with its last date or number. Each choice is made on a wheel or a calendar under a Cancel/Done bar and
// takes effect only on Done. An editor that does not offer periodic transfers keeps its periodicity button
// showing the one-off entry and opens no list.
class NVPeriocityCell : public TransferPeriodicityCell, public TextFieldEditDelegate
{
    Q_OBJECT

public:
    enum PickerTag { periodicityTag = 1, dateTag = 2, regularityTag = 3, bottomDateTag = 4 };
    static constexpr int oneOffHeight = 170;
    static constexpr int periodicHeight = 330;
    static constexpr int untilFurtherNoticeHeight = 240;
    static constexpr int maximumNumberLength = 3;

    explicit NVPeriocityCell(QWidget *parent = nullptr);

    void setDelegate(QObject *delegate) override;
    void setSelectedRegularity(qint64 index) override { m_selectedRegularity = index; }
    void setSelectedPeriodicity(qint64 index) override;
    void setLabelText(const QString &text) override;
    NVTextField *numberOfTimesTextField() const override { return m_numberOfTimesTextField; }

    // True by default; false keeps the periodicity on the one-off entry.
    bool offersPeriodic() const { return m_offersPeriodic; }
    void setOffersPeriodic(bool offers);
    // The earliest day the calendars offer, on the bank's calendar (its today, unless its owner sets another).
    QDate firstDay() const { return m_firstDay; }
    void setFirstDay(const QDate &day) { m_firstDay = day; }

    qint64 selectedPeriodicity() const { return m_selectedPeriodicity; }
    qint64 selectedRegularity() const { return m_selectedRegularity; }
    int viewHeight() const { return m_viewHeight; }

    QLabel *label() const { return m_label; }
    QLabel *dateLabel() const { return m_dateLabel; }
    ChooserButton *dateButton() const { return m_dateButton; }
    ChooserButton *periodicityBtn() const { return m_periodicityBtn; }
    QWidget *periodicityView() const { return m_periodicityView; }
    QLabel *regularityLabel() const { return m_regularityLabel; }
    ChooserButton *regularityBtn() const { return m_regularityBtn; }
    ChooserButton *bottomDateBtn() const { return m_bottomDateBtn; }
    QLabel *numberOfTimesLabel() const { return m_numberOfTimesLabel; }
    // The hidden field that carries the open picker; null before the first.
    QLineEdit *pickerTextField() const { return m_pickerTextField; }
    InputView *inputView() const { return m_inputView; }
    QWidget *picker() const { return m_picker; }

    void periodicityBtnPressed();
    void dateBtnPressed();
    void regularityBtnPressed();
    void bottomDateBtnPressed();

    // The number field, while the cell is its delegate: digits only, at most three.
    bool shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                       const QString &replacement) override;
    // The rule of the number field, which its owner applies too.
    static bool acceptsNumberEdit(const QLineEdit *textField, int start, int length, const QString &replacement);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NVPeriocityCellDelegate *delegate() const;
    void updateViewForPeriodicityAtRow(qint64 row);
    void operationFinale(qint64 regularity);
    void setViewHeight(int height);
    void pickerWithTag(int tag, bool isDatePicker);
    void doneTouched(int tag);
    QDateTime chosenDate() const;
    void layoutContent();

    QPointer<QObject> m_delegate;
    QLabel *m_label;
    QLabel *m_dateLabel;
    ChooserButton *m_dateButton;
    ChooserButton *m_periodicityBtn;
    QWidget *m_periodicityView;
    QLabel *m_regularityLabel;
    ChooserButton *m_regularityBtn;
    ChooserButton *m_bottomDateBtn;
    QLabel *m_numberOfTimesLabel;
    NVTextField *m_numberOfTimesTextField;
    QSpacerItem *m_height;
    QStringList m_periodicityArray;
    QStringList m_regularityArray;
    qint64 m_selectedPeriodicity = 0;
    qint64 m_selectedRegularity = 0;
    int m_viewHeight = oneOffHeight;
    bool m_offersPeriodic = true;
    QDate m_firstDay = BankClock().today();
    QPointer<QLineEdit> m_pickerTextField;
    QPointer<InputView> m_inputView;
    QPointer<QWidget> m_picker;
};
