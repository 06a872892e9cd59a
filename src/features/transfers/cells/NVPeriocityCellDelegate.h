#pragma once

#include <QDateTime>
#include <QString>

class QLineEdit;

// Told by the periodicity editor of the choices made with Done; every operation is optional.
class NVPeriocityCellDelegate
{
public:
    virtual ~NVPeriocityCellDelegate() = default;

    virtual void didSelectPeriodicity(qint64 index) { Q_UNUSED(index); }
    virtual void didPressRegularityBtn(qint64 index) { Q_UNUSED(index); }
    virtual void didPressNumberTextField(QLineEdit *textField) { Q_UNUSED(textField); }
    virtual void didSelectPeriodicityDate(const QDateTime &date) { Q_UNUSED(date); }
    virtual void didSelectRegularityDate(const QDateTime &date) { Q_UNUSED(date); }
    virtual void textFieldDidEndEdit(const QString &text) { Q_UNUSED(text); }
};
