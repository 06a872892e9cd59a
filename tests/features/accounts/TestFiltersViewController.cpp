#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/MovementWrapper.h"
#include "features/accounts/FiltersViewController.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "platform/Decimal.h"
#include "platform/lists/TableView.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/BrandLook.h"
#include "support/FiltersDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/Screenshots.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString a1001Path = u"accounts/A1001/movements"_s;
using Tag = FiltersViewController::Tag;

} // namespace

// The filter form, filled through its widgets over the account movements, and what the list then asks for.
class TestFiltersViewController : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    QPointer<AccountMovementsListViewController> m_list;

    FiltersViewController *openForm()
    {
        if (!MenuDriver::logInWithMenu(*m_app, LoginDriver::maria, LoginDriver::mariaPassword)
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        m_list = AccountsDriver::openScreen<AccountMovementsListViewController>(
            *m_app, {u"MENU_ACCOUNTS"_s, u"MENU_ACCOUNTS_MOVEMENTS"_s});
        if (!m_list || !AppFixture::waitForRequestsDone() || !LoginDriver::waitForNoLoader()
            || !AccountsDriver::clickBarItem(m_list, m_list->filterBarBtn()))
            return nullptr;
        return FiltersDriver::shownForm(m_app->window());
    }

private Q_SLOTS:
    void initTestCase()
    {
        pinTimeZone("UTC");
        applyBrandLook();
        m_app = std::make_unique<AppFixture>();
    }
    void init() { m_app->reset(); }
    void cleanupTestCase() { m_app.reset(); }

    void theFormSendsWhatWasChosen_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QJsonObject>("query");

        QTest::newRow("untouched") << QString() << QString() << QDate() << QDate() << QString()
                                   << QJsonObject{{"movementTransferType", "0"}};
        QTest::newRow("comma") << "100,5" << QString() << QDate() << QDate() << QString()
                               << QJsonObject{{"minValue", "100.50"}, {"movementTransferType", "0"}};
        QTest::newRow("point") << "100.5"
                               << "2000" << QDate() << QDate() << "Débito"
                               << QJsonObject{
                                      {"minValue", "100.50"}, {"maxValue", "2000.00"}, {"movementTransferType", "1"}};
        QTest::newRow("cleared maximum") << QString() << "" << QDate() << QDate() << "Crédito"
                                         << QJsonObject{{"movementTransferType", "2"}};
        QTest::newRow("whole days") << QString() << QString() << QDate(2024, 4, 1) << QDate(2024, 4, 30) << QString()
                                    << QJsonObject{{"beginDate", "2024-04-01T00:00:00.000Z"},
                                                   {"endDate", "2024-04-30T23:59:59.999Z"},
                                                   {"movementTransferType", "0"}};
    }

    void theFormSendsWhatWasChosen()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, direction);
        QFETCH(QJsonObject, query);
        FiltersViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(form->title(), u"Filtros"_s);
        if (!minimum.isNull())
            QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, minimum));
        if (!maximum.isNull()) {
            QVERIFY(FiltersDriver::type(form, Tag::MaxValueTag, u"75"_s));
            QVERIFY(FiltersDriver::type(form, Tag::MaxValueTag, maximum));
        }
        if (from.isValid())
            QVERIFY(FiltersDriver::chooseDate(form, Tag::FromTag, from));
        if (to.isValid())
            QVERIFY(FiltersDriver::chooseDate(form, Tag::ToTag, to));
        if (!direction.isNull())
            QVERIFY(FiltersDriver::chooseText(form, Tag::DebitCreditTag, direction));
        m_app->server().clearJournal();
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(m_app->requestsTo(a1001Path), 1);
        QJsonObject sent = m_app->sandbox().last(a1001Path).query.toJson();
        for (const char *common : {"appVersion", "clientApp", "token"})
            sent.remove(QLatin1String(common));
        QCOMPARE(sent, query);
    }

    void theFieldsTakeOnlyWhatADecimalPadTypes()
    {
        FiltersViewController *form = openForm();
        QVERIFY(form);
        QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, u"1a2,5x6.7"_s));
        QCOMPARE(FiltersDriver::amountField(form, Tag::MinValueTag)->text(), u"12,56"_s);
        saveScreenshot(m_app->window(), u"filters-movements-amounts"_s);
    }

    void cleanAllEmptiesTheForm()
    {
        FiltersViewController *form = openForm();
        QVERIFY(form);
        QVERIFY(FiltersDriver::chooseDate(form, Tag::FromTag, QDate(2024, 4, 1)));
        QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, u"10"_s));
        QVERIFY(FiltersDriver::press(form, Tag::CleanAllTag));
        QCOMPARE(qobject_cast<NVPickerCell *>(FiltersDriver::cellOf(form, Tag::FromTag))->dateBtn()->title(),
                 u"Escolher data"_s);
        QCOMPARE(FiltersDriver::amountField(form, Tag::MinValueTag)->text(), QString());
        QCOMPARE(form->filters(), (QVariantMap{{u"movementTransferType"_s, 0}}));
    }

    void appliedFiltersListTheMatchingRows_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QDate>("from");
        QTest::newRow("debit only") << QString() << QString() << "Débito" << QDate();
        QTest::newRow("amount band") << "1000"
                                     << "2000" << QString() << QDate();
        QTest::newRow("nothing matches") << QString() << QString() << QString() << QDate::currentDate();
    }

    void appliedFiltersListTheMatchingRows()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, direction);
        QFETCH(QDate, from);
        FiltersViewController *form = openForm();
        QVERIFY(form);
        if (!minimum.isNull()) {
            QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, minimum));
            QVERIFY(FiltersDriver::type(form, Tag::MaxValueTag, maximum));
        }
        if (!direction.isNull())
            QVERIFY(FiltersDriver::chooseText(form, Tag::DebitCreditTag, direction));
        if (from.isValid())
            QVERIFY(FiltersDriver::chooseDate(form, Tag::FromTag, from));
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        if (from.isValid()) {
            QVERIFY(m_list->movements().isEmpty());
            QVERIFY(!m_list->tableView()->isEmptyDataSetVisible());
            return;
        }
        QVERIFY(!m_list->movements().isEmpty());
        for (const auto &movement : m_list->movements()) {
            const Decimal amount = Decimal::fromString(movement->amount);
            if (!direction.isNull())
                QVERIFY(amount.isNegative());
            else
                QVERIFY(amount.abs() >= Decimal(1000) && amount.abs() <= Decimal(2000));
        }
    }

    void withoutADelegateApplyOnlyCloses()
    {
        FiltersViewController *shown = openForm();
        QVERIFY(shown);
        shown->dismissViewController(false);
        auto *form = qobject_cast<FiltersViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::filtersViewController));
        QVERIFY(form);
        QPointer<FiltersViewController> guard(form);
        m_list->presentViewController(form, false);
        QCOMPARE(form->tableView()->numberOfRowsInSection(0), 7);
        m_app->server().clearJournal();
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitFor([&guard] { return !guard; }));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->server().journal().size(), 0);
    }
};

QTEST_MAIN(TestFiltersViewController)
#include "TestFiltersViewController.moc"
