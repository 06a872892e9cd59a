/*
 * Checks the rules of the transfer form's model: which rows it has, which accounts it offers, how
 * an edit reaches the record, and what stops the customer from going on. Tests with a _data twin
 * run once for each of its rows. Most of them build a fresh TransferForm on a bank clock, set its
 * type first, apply edits through its setters, then read the outcome back from rows(), record() or
 * readyToConfirm(). The account helpers make new records on each call, so two records with one id
 * stand for a reload. A null QString in the data means "none" and often selects the expected error
 * as well.
 */
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/models/TransferForm.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "support/HeardBankClock.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"

#include <QScopeGuard>
#include <QTest>

using Row = TransferForm::Row;

// QTest::addColumn and QFETCH carry the list through QVariant, which needs the type declared. The
// macro specialises a Qt template, so it must stay outside the namespace opened below.
Q_DECLARE_METATYPE(QList<TransferForm::Row>)

namespace TestTransferFormModelScope {

using TransferDriver::savedBeneficiary;
using TransferDriver::validNib;

// The number is derived from the id, so "A3" has the number "000A3"; the destination test compares
// against exactly that. The balance is left unset, and a test that needs one sets it on its own
// record.
std::shared_ptr<BankAccountWrapper> account(const QString &id, const QString &type = QStringLiteral("DO"),
                                            const QString &currency = QStringLiteral("MZN"))
{
    auto made = std::make_shared<BankAccountWrapper>();
    made->accountId = id;
    made->accountNumber = QStringLiteral("000") + id;
    made->accountType = type;
    made->currency = currency;
    return made;
}

// Keeps the order of the list, so comparing ids checks the order the form offers as well as the
// choice.
QStringList idsOf(const TransferForm::Accounts &accounts)
{
    QStringList ids;
    for (const auto &account : accounts)
        ids << account->accountId;
    return ids;
}

// All of these are current accounts in MZN, through the defaults of account(). Tests that fetch a
// column named "accounts" hide this function and must call it by its qualified name.
TransferForm::Accounts accounts(const QStringList &ids)
{
    TransferForm::Accounts made;
    for (const QString &id : ids)
        made.append(account(id));
    return made;
}

// Built before main and shared by the tests. The list is const but the records behind its pointers
// are not: changing one here would leak into later tests, so make a fresh account() for that.
const TransferForm::Accounts threeAccounts = accounts({"A1", "A2", "A3"});
// No reply heard: the device's clock, on the bank's calendar.
const BankClock deviceClock;

// A form of the type with a source and a valid amount: only what a row adds decides the outcome.
TransferForm filledForm(unsigned type)
{
    TransferForm form(deviceClock);
    // The type goes before the other fields because setting it also sets the day: a scheduled form
    // gets tomorrow, the intra-bank one none.
    form.setType(type);
    form.setSource(threeAccounts.first());
    form.setAmount(Decimal::fromString(u"10"));
    return form;
}

// The transfer form's model without any widget: its rows, its default source, what each edit leaves in the
// record the confirmation sends, and the checks of Continue.
class TestTransferFormModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The "head" column holds just the rows above the amount; the rows below are the same for each
    // type and are added by the test itself.
    void rowsFollowTypeOwnerAndBeneficiary_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("beneficiary");
        QTest::addColumn<QList<Row>>("head");
        // A destination typed by hand brings a second row for the payee's name. With a saved
        // beneficiary the name is already known, so those cases expect the destination row alone.
        const QList<Row> typed{Row::destination, Row::beneName};
        QTest::newRow("intra-bank, other holder")
            << TransferForm::intraBank << 0 << false << QList<Row>{Row::owner} + typed;
        // Owner 1 is the customer: a picker of own accounts replaces both typed rows. With the
        // tail this makes six rows: owner, ownDestination, amount, description, periodicity,
        // continueButton.
        QTest::newRow("intra-bank, own account")
            << TransferForm::intraBank << 1 << false << QList<Row>{Row::owner, Row::ownDestination};
        QTest::newRow("intra-bank, beneficiary")
            << TransferForm::intraBank << 0 << true << QList<Row>{Row::owner, Row::destination};
        // No owner row here: that choice is expected for intra-bank transfers alone.
        QTest::newRow("inter-bank") << TransferForm::interBank << 0 << false << typed;
        QTest::newRow("inter-bank, beneficiary")
            << TransferForm::interBank << 0 << true << QList<Row>{Row::destination};
        QTest::newRow("scheduled") << TransferForm::scheduled << 0 << false << QList<Row>{Row::sourceAccount} + typed;
    }
    void rowsFollowTypeOwnerAndBeneficiary()
    {
        QFETCH(unsigned, type);
        QFETCH(int, owner);
        QFETCH(bool, beneficiary);
        QFETCH(QList<Row>, head);
        TransferForm form(deviceClock);
        form.setType(type);
        form.setOwner(owner, threeAccounts);
        if (beneficiary)
            form.setBeneficiary(savedBeneficiary(validNib));
        // QCOMPARE on the joined lists checks order too, so a row moved from head to tail fails
        // just as a missing one does.
        const QList<Row> tail{Row::amount, Row::description, Row::periodicity, Row::continueButton};
        QCOMPARE(form.rows(), head + tail);
    }

    // The source is the form's own: the customer's first account unless one was given, whatever is drawn.
    void theSourceIsTheFirstAccountUnlessOneIsGiven_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("source");
        QTest::newRow("none given") << QString() << QStringList{"A1", "A2"} << "A1";
        // A3 is deliberately not among the accounts offered: a source already given must stay even
        // when the list does not hold it.
        QTest::newRow("given") << "A3" << QStringList{"A1", "A2"} << "A3";
        QTest::newRow("no accounts yet") << QString() << QStringList() << QString();
    }
    void theSourceIsTheFirstAccountUnlessOneIsGiven()
    {
        QFETCH(QString, given);
        QFETCH(QStringList, accounts);
        QFETCH(QString, source);
        TransferForm form(deviceClock);
        form.setType(TransferForm::scheduled);
        // Tests for null, not for empty: a null column means that no source is set before the
        // default is asked for.
        if (!given.isNull())
            form.setSource(account(given));
        form.takeDefaultSource(TestTransferFormModelScope::accounts(accounts));
        QCOMPARE(form.source() ? form.source()->accountId : QString(), source);
        // Compares pointers, so the record must hold the very object the form holds, not an equal
        // copy. Without accounts both are null.
        QCOMPARE(form.record()->sourceAcc, form.source());
        // Accounts known later still give a source to a form that has none.
        form.takeDefaultSource(threeAccounts);
        // Only the form left without a source takes A1 from the second list; in the other cases
        // the second call must change nothing.
        QCOMPARE(form.source()->accountId, source.isNull() ? QStringLiteral("A1") : source);
    }

    // The pickers offer what the bank takes: money leaves a current account ("DO") and reaches another of the
    // customer's current accounts or term deposits ("DP") in the source's currency, never a credit ("CRR").
    void thePickersOfferWhatTheBankTakes()
    {
        // Each account but A1 and A6 differs from a plain MZN current account in type or currency,
        // so a filter that forgets one of the two shows up in the ids below.
        const TransferForm::Accounts all{account("A1"),        account("A2", "DP"),        account("A3", "DO", "USD"),
                                         account("A4", "CRR"), account("A5", "DO", "EUR"), account("A6")};
        // The source filter looks at the type alone: the USD and EUR accounts stay, while the
        // deposit A2 and the credit A4 go.
        QCOMPARE(idsOf(TransferForm::sources(all)), (QStringList{"A1", "A3", "A5", "A6"}));
        TransferForm form(deviceClock);
        form.setType(TransferForm::scheduled);
        // Without A1 the list starts with the term deposit A2, so the default must skip it and
        // land on A3 rather than take the first entry blindly.
        form.takeDefaultSource(all.mid(1));
        QCOMPARE(form.source()->accountId, QStringLiteral("A3"));
        // A3 is the only USD account, and the source itself is not a destination, so nothing is
        // left to offer.
        QVERIFY(form.ownDestinations(all).isEmpty());
        // Another record of the source, as a reload of the session's accounts gives.
        form.setSource(account("A1"));
        // A1 drops out by its id, since the source is now a different object from the one in the
        // list. A3 and A5 fail on currency and A4 on type, which leaves A2 and A6.
        QCOMPARE(idsOf(form.ownDestinations(all)), (QStringList{"A2", "A6"}));
        form.setOwner(1, all);
        // Choosing the own-account side preselects the first destination offered, here the term
        // deposit A2, not the first current account.
        QCOMPARE(form.toAccount()->accountId, QStringLiteral("A2"));
    }

    void theAmountIsCheckedAgainstTheAvailableBalance_data()
    {
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("exceeds");
        QTest::newRow("more than it") << "120430.50"
                                      << "122000" << true;
        // The limit is inclusive, and the comparison is of numbers: 120430.50 and 120430.5 are
        // equal although the texts differ.
        QTest::newRow("all of it") << "120430.50"
                                   << "120430.5" << false;
        QTest::newRow("less") << "120430.50"
                              << "10" << false;
        QTest::newRow("no amount") << "120430.50" << QString() << false;
        // An unknown balance must not block the customer, so no amount counts as exceeding it.
        QTest::newRow("no balance known") << QString() << "10" << false;
    }
    void theAmountIsCheckedAgainstTheAvailableBalance()
    {
        QFETCH(QString, available);
        QFETCH(QString, amount);
        QFETCH(bool, exceeds);
        TransferForm form(deviceClock);
        // A record of its own, because the balance is written into it; threeAccounts would carry
        // that balance into other tests.
        auto source = account("A1");
        source->availableBalance = available;
        form.setSource(source);
        form.setAmount(Decimal::fromString(amount));
        QCOMPARE(form.exceedsAvailableBalance(), exceeds);
        // Decimal drops the trailing zero, so "120430.50" reads back as "120430.5". A missing
        // balance reads as NaN, which keeps it apart from a balance of zero.
        QCOMPARE(form.availableBalance().toString(),
                 available.isNull() ? QStringLiteral("NaN") : QStringLiteral("120430.5"));
    }

    // Covers the source at the head of the list, further down, and as the only account, where no
    // destination remains.
    void theOwnDestinationIsTheFirstAccountThatIsNotTheSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("destination");
        QTest::newRow("first is the source") << "A1" << QStringList{"A1", "A2", "A3"} << "A2";
        QTest::newRow("source further down") << "A2" << QStringList{"A1", "A2", "A3"} << "A1";
        QTest::newRow("one account") << "A1" << QStringList{"A1"} << QString();
    }
    void theOwnDestinationIsTheFirstAccountThatIsNotTheSource()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, accounts);
        QFETCH(QString, destination);
        TransferForm form = filledForm(TransferForm::intraBank);
        // Another record of the same account, as a reload of the session's accounts gives.
        form.setSource(account(source));
        // A name left over from a typed destination, set so that the switch to an own account has
        // something to clear.
        form.setBeneficiaryName(QStringLiteral("Ana"));
        form.setOwner(1, TestTransferFormModelScope::accounts(accounts));
        QCOMPARE(form.toAccount() ? form.toAccount()->accountId : QString(), destination);
        QCOMPARE(form.beneficiaryName(), QString());
        // With no second account the customer gets the message about own accounts instead of the
        // general one. Source and amount are valid already, so the destination alone decides.
        QCOMPARE(form.readyToConfirm(),
                 destination.isNull() ? NVLocalized("ERROR_TRANSFERS_NO_OWN_ACCOUNT") : QString());
        QCOMPARE(form.record()->destinyAcc, form.toAccount());
        QVERIFY(!form.record()->beneficiary);
    }

    // Each way of setting the destination leaves exactly one of account and beneficiary in the record.
    void theDestinationReachesTheRecordAsItWillBeSent_data()
    {
        // "steps" is a comma-separated list of edits applied in order; the other columns describe
        // the record after the last one. A null "sent" also means that the form must refuse to
        // continue.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<bool>("savedPayee");
        QTest::addColumn<QString>("sent");
        const QString typed = QStringLiteral("00045678901234");
        QTest::newRow("typed") << "type" << typed << QString() << false << typed;
        // A name moves the destination from the account to a beneficiary: the same number is sent,
        // but destinyAcc is empty and the payee carries it.
        QTest::newRow("typed with a payee") << "type,name" << QString() << "Ana" << false << typed;
        // A name of blanks counts as no name, so the destination stays in the account.
        QTest::newRow("blank name") << "type,blank name" << typed << QString() << false << typed;
        // The saved number is entered as "0004 5678 9012 34" and must go out without its blanks.
        QTest::newRow("saved beneficiary") << "saved" << QString() << "Graça Nhantumbo" << true << typed;
        QTest::newRow("saved, then typed over") << "saved,type" << typed << QString() << false << typed;
        QTest::newRow("saved, then cleared") << "saved,clear" << QString() << QString() << false << QString();
        // Going back to another holder forgets the own account, so money cannot go to a
        // destination that is no longer shown.
        QTest::newRow("own account, then another holder")
            << "own,other" << QString() << QString() << false << QString();
        // The third of the three accounts, A3, replaces the one preselected by the owner switch;
        // its number is "000" plus its id.
        QTest::newRow("own account chosen") << "own,chosen"
                                            << "000A3" << QString() << false << "000A3";
        QTest::newRow("emptied") << "type,empty" << QString() << QString() << false << QString();
    }
    void theDestinationReachesTheRecordAsItWillBeSent()
    {
        QFETCH(QString, steps);
        QFETCH(QString, account);
        QFETCH(QString, payee);
        QFETCH(bool, savedPayee);
        TransferForm form = filledForm(TransferForm::intraBank);
        // Each word used in "steps" needs a branch here; a word without one is passed over.
        for (const QString &step : steps.split(QLatin1Char(','))) {
            if (step == u"type")
                form.setDestinationText(QStringLiteral("00045678901234"));
            else if (step == u"name")
                form.setBeneficiaryName(QStringLiteral("Ana"));
            else if (step == u"blank name")
                form.setBeneficiaryName(QStringLiteral("  "));
            else if (step == u"saved")
                form.setBeneficiary(savedBeneficiary(QStringLiteral("0004 5678 9012 34")));
            else if (step == u"clear")
                form.clearDestination();
            else if (step == u"own")
                form.setOwner(1, threeAccounts);
            else if (step == u"other")
                form.setOwner(0, threeAccounts);
            else if (step == u"chosen")
                form.setOwnDestination(threeAccounts.at(2));
            else if (step == u"empty")
                form.setDestinationText(QStringLiteral("   "));
        }
        QFETCH(QString, sent);
        QCOMPARE(form.readyToConfirm(), sent.isNull() ? NVLocalized("ERROR_TRANSFERS") : QString());
        const NVTempTransfer &record = *form.record();
        QCOMPARE(record.destinyAcc ? record.destinyAcc->accountNumber : QString(), account);
        QCOMPARE(record.beneficiary ? record.beneficiary->name : QString(), payee);
        // A payee typed by hand has a name but no identifier, so the identifier is what tells a
        // saved beneficiary from a typed one.
        QCOMPARE(record.beneficiary && !record.beneficiary->identifier.isEmpty(), savedPayee);
        QCOMPARE(record.destinationText(), sent.isNull() ? QString() : sent);
    }

    // Every case starts from a valid form and departs from it in destination, amount or day. A
    // null "error" means that Continue lets it through.
    void continueChecksTheRecord_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("error");
        const QString transfers = NVLocalized("ERROR_TRANSFERS");
        const QString nib = NVLocalized("ERROR_TRANSFERS_NIB");
        const QString date = NVLocalized("ERROR_TRANSFERS_DATE");
        const unsigned intra = TransferForm::intraBank;
        const unsigned inter = TransferForm::interBank;
        const unsigned scheduled = TransferForm::scheduled;
        // Intra-bank destinations are not held to the NIB's form: free text passes here, while
        // inter-bank ones are checked below.
        QTest::newRow("intra-bank") << intra << "conta da Ana"
                                    << "10" << 0 << QString();
        QTest::newRow("cents") << intra << "conta da Ana"
                               << "0.01" << 0 << QString();
        // Amounts go down to the cent: 0.01 passes, but 0.015 has a third decimal and is refused
        // rather than rounded.
        QTest::newRow("tenths of a cent") << intra << "conta da Ana"
                                          << "0.015" << 0 << transfers;
        QTest::newRow("zero") << intra << "conta da Ana"
                              << "0" << 0 << transfers;
        QTest::newRow("negative") << intra << "conta da Ana"
                                  << "-5" << 0 << transfers;
        QTest::newRow("no amount") << intra << "conta da Ana" << QString() << 0 << transfers;
        QTest::newRow("a later day") << intra << "conta da Ana"
                                     << "10" << 3 << QString();
        QTest::newRow("a past day") << intra << "conta da Ana"
                                    << "10" << -1 << date;
        QTest::newRow("scheduled for tomorrow") << scheduled << "00045678901234"
                                                << "10" << 1 << QString();
        // Today is fine for an immediate transfer but too early for a scheduled one, whose first
        // day is tomorrow.
        QTest::newRow("scheduled for today") << scheduled << "00045678901234"
                                             << "10" << 0 << date;
        QTest::newRow("NIB") << inter << validNib << "10" << 0 << QString();
        QTest::newRow("IBAN") << inter << "MZ59" + validNib << "10" << 0 << QString();
        // Has the 21 digits of a NIB, so the length is right and only the check digits can refuse
        // it.
        QTest::newRow("NIB with wrong check digits") << inter << "123456789012345678967"
                                                     << "10" << 0 << nib;
        QTest::newRow("13 characters") << inter << "0004567890123"
                                       << "10" << 0 << nib;
    }
    void continueChecksTheRecord()
    {
        QFETCH(unsigned, type);
        QFETCH(QString, destination);
        QFETCH(QString, amount);
        QFETCH(int, daysAhead);
        TransferForm form = filledForm(type);
        form.setDestinationText(destination);
        form.setAmount(Decimal::fromString(amount));
        // Days are given as midnight in the bank's zone. For today that moment has already passed,
        // yet the form must accept it: the check goes by day.
        form.setDate(deviceClock.today().addDays(daysAhead).startOfDay(BankClock::zone()));
        // QTEST compares with the "error" column directly, which is why that column is not fetched
        // above.
        QTEST(form.readyToConfirm(), "error");
    }

    // A scheduled form starts on the first day the bank takes; the others on no day (now).
    void aScheduledFormStartsTomorrow()
    {
        TransferForm form = filledForm(TransferForm::scheduled);
        QCOMPARE(form.firstDay(), deviceClock.today().addDays(1));
        QCOMPARE(form.record()->periodicity.date.date(), form.firstDay());
        // Changing the type must also take back the day the scheduled form had set, or an
        // immediate transfer would go out as an order for tomorrow.
        form.setType(TransferForm::intraBank);
        QVERIFY(!form.record()->periodicity.date.isValid());
        QCOMPARE(form.firstDay(), deviceClock.today());
    }

    // The days of the form are the bank's, by its clock as heard and in its zone, whatever the device's zone and
    // clock: near midnight at the bank, with the device a day ahead of it (Tokyo) or behind (São Paulo), and its
    // clock right or two days ahead. The default is the bank's today and runs now; the bank's tomorrow is an order.
    void theDaysAreTheBanks_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QTime>("bankTime");
        QTest::addColumn<int>("deviceAheadDays");
        for (const char *zone : {"Asia/Tokyo", "America/Sao_Paulo"}) {
            // Twenty minutes either side of midnight. With the bank on Maputo time, 23:40 there is
            // 06:40 the next day in Tokyo, and 00:20 is 19:20 the day before in São Paulo, so
            // using the device's day gives a wrong date.
            for (const QTime &time : {QTime(23, 40), QTime(0, 20)}) {
                for (const int ahead : {0, 2})
                    QTest::addRow("%s, %s at the bank, the device %d days ahead", zone,
                                  qPrintable(time.toString(u"HH:mm")), ahead)
                        << QByteArray(zone) << time << ahead;
            }
        }
    }
    void theDaysAreTheBanks()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QTime, bankTime);
        QFETCH(int, deviceAheadDays);
        pinTimeZone(zone);
        // The zone belongs to the whole process, and a failing QCOMPARE returns early, so the
        // guard puts UTC back on each way out.
        const auto restore = qScopeGuard([] { pinTimeZone("UTC"); });
        // The bank's day, as many days behind the device's as its clock is.
        const QDate bankDay = QDateTime::currentDateTime().date().addDays(-deviceAheadDays);
        const BankClock bank = heardBankClock(QDateTime(bankDay, bankTime, BankClock::zone()));
        TransferForm form(bank);
        form.setType(TransferForm::intraBank);
        QCOMPARE(form.firstDay(), bankDay);
        QVERIFY(!form.record()->isScheduled(bank));
        form.setDate(bankDay.startOfDay(BankClock::zone()));
        QCOMPARE(form.record()->periodicity.date.toTimeZone(BankClock::zone()).date(), bankDay);
        // Midnight was set, but the record must hold the present moment: today means now, not a
        // time already past. One second is allowed between the two readings.
        QVERIFY(form.record()->periodicity.date >= bank.now().addSecs(-1));
        QVERIFY(!form.record()->isScheduled(bank));
        form.setDate(bankDay.addDays(1).startOfDay(BankClock::zone()));
        QVERIFY(form.record()->isScheduled(bank));
        form.setType(TransferForm::scheduled);
        QCOMPARE(form.firstDay(), bankDay.addDays(1));
        // Converted to the bank's zone first, because date() gives the day in the value's own
        // zone.
        QCOMPARE(form.record()->periodicity.date.toTimeZone(BankClock::zone()).date(), bankDay.addDays(1));
        QVERIFY(form.record()->isScheduled(bank));
        // Fills in everything else the form needs, so that the day alone can cause the refusal
        // below.
        form.setSource(threeAccounts.first());
        form.setAmount(Decimal::fromString(u"10"));
        form.setDestinationText(validNib);
        form.setDate(bankDay.startOfDay(BankClock::zone()));
        QCOMPARE(form.readyToConfirm(), NVLocalized("ERROR_TRANSFERS_DATE"));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestTransferFormModel)
} // namespace TestTransferFormModelScope
#include "TestTransferFormModel.moc"
