#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

class ZELStepperViewDataSource;

// A one-line step header: the step number in a disc, a text placing the step among three, and the step's
// description; or, once the operation succeeded, a success icon and text on green. Its parts are found again by tag.
class ZELStepperView : public QWidget
{
    Q_OBJECT

public:
    enum Tag {
        StepNumberTag = 1,
        StepInContextTag = 2,
        HairlineTag = 3,
        DescriptionTag = 4,
        SuccessIconTag = 5,
        SuccessTextTag = 6
    };

    // As wide as the phone, in its first-step look.
    explicit ZELStepperView(QWidget *parent = nullptr);

    qint64 currentStep() const { return m_currentStep; }
    // Step 1 rebuilds the header; step 3 without a title from the data source shows the success look.
    void setCurrentStep(qint64 step);

    ZELStepperViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(ZELStepperViewDataSource *dataSource) { m_dataSource = dataSource; }

    // Null in the success look.
    QLabel *currentStepLabel() const { return m_currentStepLabel; }
    QLabel *currentStepInContext() const { return m_currentStepInContext; }
    QLabel *currentStepDescription() const { return m_currentStepDescription; }

    // The header in its first-step look, built again from nothing.
    void setup();
    void becomeSucessView();

private:
    void clear();
    void showDescription(const QString &text);

    qint64 m_currentStep = 0;
    ZELStepperViewDataSource *m_dataSource = nullptr;
    QPointer<QLabel> m_currentStepLabel;
    QPointer<QLabel> m_currentStepInContext;
    QPointer<QLabel> m_currentStepDescription;
};
