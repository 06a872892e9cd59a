#pragma once

#include <QString>
#include <QStringList>

class AddBeneficiaryViewController;
class AppFixture;
class BeneficiaryDetailViewController;
class BeneficiaryManagementViewController;
class QLineEdit;
class SchedulingViewController;
class SearchBar;
class SegmentedControl;
class ViewController;

// Drives the beneficiary and scheduled-transfer screens of the app fixture as a customer would: the side menu's
// leaves, the rows, cards and index, the search bar, the detail's fields and bar buttons.
namespace BeneficiaryDriver {

inline const QString beneficiariesLeaf = QStringLiteral("MENU_TRANSFERS_BENEFICIARIES");
inline const QString schedulingLeaf = QStringLiteral("MENU_TRANSFERS_SCHEDULING");

// The customer's beneficiaries in the stand-in replaced by new ones with these names (and a destination each).
void setBeneficiaries(AppFixture &app, const QString &user, const QStringList &names);

// Logs in when needed and opens the leaf of the side menu's transfers group (the group too, when its leaves do not
// show); null when it did not come.
BeneficiaryManagementViewController *openList(AppFixture &app, const QString &user, const QString &password);
SchedulingViewController *openScheduling(AppFixture &app, const QString &user, const QString &password);

// The names of the list's rows, section by section.
QStringList rowNames(BeneficiaryManagementViewController *list);
// Clicks the row of the beneficiary with that name (scrolled into view) and waits for the detail; null when the
// list does not show it.
BeneficiaryDetailViewController *tapRow(AppFixture &app, BeneficiaryManagementViewController *list,
                                        const QString &name);
// The names on the chooser's cards, in order.
QStringList cardNames(AddBeneficiaryViewController *chooser);
// Clicks the chooser's card; false when it is not there.
bool tapCard(AddBeneficiaryViewController *chooser, int item);

// Clicks the segment's button.
void chooseSegment(SegmentedControl *control, int segment);
// Clicks into the search field and types the text, one key at a time.
void search(SearchBar *searchBar, const QString &text);
// Clicks into the field, empties it and types the text.
void fill(QLineEdit *field, const QString &text);

// The screen of that class on top of the front stack with no loader left, waited for (null when it does not come).
ViewController *waitForTopScreen(AppFixture &app, const char *className);
template <class Screen>
Screen *waitForTop(AppFixture &app)
{
    return static_cast<Screen *>(waitForTopScreen(app, Screen::staticMetaObject.className()));
}
} // namespace BeneficiaryDriver
