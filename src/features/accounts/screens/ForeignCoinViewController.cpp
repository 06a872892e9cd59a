/*
 * Shows the exchange rates against MZN and leads to the currency request form. The views are built
 * first with nothing to show, then the rate table is fetched, and its reply fills m_coinList with
 * the type-1 entries. setupViewForIndex turns one position of that list into the title, the two
 * rates and the enabled state of both buttons. The wheel and the request button work from the same
 * list and m_shownIndex, so the list has to be refilled before the index is set. A failed fetch
 * empties the list and covers the screen with the empty view, whose retry runs the fetch again.
 */
#include "features/accounts/screens/ForeignCoinViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/exchange/ForexTableWrapper.h"
#include "client/models/exchange/ForexWrapper.h"
#include "client/requests/exchange/ForexTableService.h"
#include "features/accounts/screens/ForeignCoinRequestViewController.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "ui/cells/NVLabelCell.h"
#include "ui/cells/PickerInput.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPalette>

namespace {

// Used both as the currency the table is requested for and as the code printed beside the two
// values.
const QString foreignCoinLocalCurrency = QStringLiteral("MZN");
constexpr int foreignCoinMargin = 20;
constexpr int foreignCoinCaptionHeight = 20;
constexpr int foreignCoinControlHeight = 44;
constexpr int valueViewHeight = 70;

QString formattedRate(const QString &value)
{
    return CurrencyFormat::money(Decimal::fromString(value));
}

} // namespace

ForeignCoinViewController::ForeignCoinViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void ForeignCoinViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    buildViews();
    // Comes after buildViews, because both outcomes of the fetch write to the labels, the buttons
    // and the empty view.
    getExchangeTableFor(foreignCoinLocalCurrency);
}

void ForeignCoinViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    // Done on each appearance and not once in viewDidLoad, so the bar is set up again after a
    // return from the request form.
    Mivra::setupNavigationBar(this);
}

void ForeignCoinViewController::buildViews()
{
    m_coinInfoLabel = View::plainLabel(this, 14, BrandPalette::captionGray());
    m_coinInfoLabel->setText(NVLocalized("COIN_LABEL"));
    m_coinBtn = new ChooserButton(this);
    m_coinBtn->setImage(imageNamed(QStringLiteral("arrow_rigth")));
    m_coinBtn->titleLabel()->setTextColor(BrandPalette::brandGreen());
    View::setBackgroundColor(m_coinBtn, Qt::white);
    connect(m_coinBtn, &QPushButton::clicked, this, &ForeignCoinViewController::onCoinBtn);
    // valueView also sets the label passed as its second argument, so both calls must come before
    // setupViewForIndex, which writes to those labels.
    m_sellingValueView = valueView("SELLING_VALUE", m_sellingValueLabel);
    m_buyingValueView = valueView("BUYING_VALUE", m_buyingValueLabel);

    m_infoLabel = new AttributedLabel(this);
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    m_infoLabel->setAttributedText(NVLabelCell::buildAttributedStringForInfoLabel(NVLocalized("FOREIGN_COIN_INFO")));

    m_requestCoinBtn = new ZELUIButton(this);
    m_requestCoinBtn->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_requestCoinBtn->setNormalBorderColor(BrandPalette::brandGreen());
    m_requestCoinBtn->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    m_requestCoinBtn->setHighlitedBorderColor(BrandPalette::lightBackground());
    m_requestCoinBtn->setTitleColor(BrandPalette::lightBackground());
    m_requestCoinBtn->setCornerRadius(7);
    m_requestCoinBtn->setText(View::buttonTitle(NVLocalized("REQUEST_COIN")));
    connect(m_requestCoinBtn, &QAbstractButton::clicked, this, &ForeignCoinViewController::onRequestCoinBtn);

    // The screen's own empty state, over everything, with the server's message and a retry.
    m_emptyView = new NVEmptyView(this);
    View::setBackgroundColor(m_emptyView, BrandPalette::lightBackground());
    QPalette labelColors = m_emptyView->emptyLabel()->palette();
    labelColors.setColor(QPalette::WindowText, BrandPalette::brandGreen());
    m_emptyView->emptyLabel()->setPalette(labelColors);
    RetryEmptyView::setup(m_emptyView, QStringLiteral("empty_coins"),
                          [this] { getExchangeTableFor(foreignCoinLocalCurrency); });
    ZELUIButton *retry = m_emptyView->emptyButton();
    retry->setNormalBackgroundColor(BrandPalette::brandGreen());
    retry->setHighlitedBorderColor(BrandPalette::lightBackground());
    retry->setTitleColor(Qt::white);
    m_emptyView->hide();

    // No list position is -1, so until the reply arrives the screen shows dashes and both buttons
    // stay disabled.
    setupViewForIndex(-1);
    layoutViews();
}

// Builds one white strip with a caption, a value and the currency code, and hands the value label
// back through the reference. The caption keeps the fixed place given here. The other two depend
// on the screen's width, so layoutViews positions them and finds them by their object names;
// renaming one here without changing it there would leave a null pointer.
QWidget *ForeignCoinViewController::valueView(const char *captionKey, QLabel *&valueLabel)
{
    auto *view = new QWidget(this);
    View::setBackgroundColor(view, Qt::white);
    QLabel *caption = View::plainLabel(view, 14, BrandPalette::captionGray());
    caption->setText(NVLocalized(captionKey));
    caption->setGeometry(foreignCoinMargin, 8, 240, foreignCoinCaptionHeight);
    valueLabel = View::plainLabel(view, 20, BrandPalette::brandGreen());
    valueLabel->setObjectName(QStringLiteral("value"));
    QLabel *currency = View::plainLabel(view, 14, BrandPalette::captionGray());
    currency->setObjectName(QStringLiteral("currency"));
    currency->setText(foreignCoinLocalCurrency);
    return view;
}

void ForeignCoinViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can come before buildViews has run. The empty view is the last one created there,
    // so once it is set, every widget that layoutViews touches exists.
    if (m_emptyView)
        layoutViews();
}

// Stacks the views from the top with a running y. With the constants above, the caption stands at
// 20, the currency button at 44, the two strips at 108 and 179, and the note at 270; the request
// button follows the note's measured height.
void ForeignCoinViewController::layoutViews()
{
    const int width = this->width();
    const int inner = width - 2 * foreignCoinMargin;
    int y = foreignCoinMargin;
    m_coinInfoLabel->setGeometry(foreignCoinMargin, y, inner, foreignCoinCaptionHeight);
    y += foreignCoinCaptionHeight + 4;
    m_coinBtn->setGeometry(foreignCoinMargin, y, inner, foreignCoinControlHeight);
    y += foreignCoinControlHeight + foreignCoinMargin;
    for (QWidget *view : {m_sellingValueView, m_buyingValueView}) {
        view->setGeometry(0, y, width, valueViewHeight);
        // The value ends 80 pixels from the right edge and the currency code starts at 70, which
        // leaves 10 between them. Both are 70 - 20 - 16 = 34 high.
        view->findChild<QLabel *>(QStringLiteral("value"))
            ->setGeometry(foreignCoinMargin, 8 + foreignCoinCaptionHeight, inner - 60,
                          valueViewHeight - foreignCoinCaptionHeight - 16);
        view->findChild<QLabel *>(QStringLiteral("currency"))
            ->setGeometry(width - foreignCoinMargin - 50, 8 + foreignCoinCaptionHeight, 50,
                          valueViewHeight - foreignCoinCaptionHeight - 16);
        // The extra pixel lets the screen's background show as a thin line between the white
        // strips.
        y += valueViewHeight + 1;
    }
    y += foreignCoinMargin;
    // The width goes in first because the height of the wrapped text depends on it. The resize
    // afterwards sets the full width again and keeps only the fitted height.
    m_infoLabel->setGeometry(foreignCoinMargin, y, inner, 0);
    m_infoLabel->sizeToFit();
    m_infoLabel->resize(inner, m_infoLabel->height());
    y += m_infoLabel->height() + foreignCoinMargin;
    m_requestCoinBtn->setGeometry(foreignCoinMargin, y, inner, foreignCoinControlHeight);
    m_emptyView->setGeometry(rect());
}

void ForeignCoinViewController::getExchangeTableFor(const QString &currency)
{
    showLoader();
    call(
        std::make_shared<ForexTableService>(currency),
        [this](const QVariant &result) {
            m_emptyView->hide();
            // Cleared before filling, so a reload replaces the currencies instead of adding to
            // them.
            m_coinList.clear();
            if (const auto table = ResultModels::modelOf<ForexTableWrapper>(result)) {
                for (const auto &item : std::as_const(table->items)) {
                    // The type is text: "1" and " 1 " both count, while text that is not a number
                    // converts to 0 and is left out. Null entries are dropped here, so the rest of
                    // the screen can use the list's items unchecked.
                    if (item && item->type.trimmed().toInt() == 1)
                        m_coinList.append(item);
                }
            }
            // Shows the first currency kept. If none was kept, the screen falls back to dashes and
            // disabled buttons, not to the empty view, which is for a failed fetch.
            setupViewForIndex(0);
            hideLoader();
        },
        [this](const Error &) {
            // Rates from an earlier load go too, so shownCoin is null after a failure.
            m_coinList.clear();
            setupViewForIndex(-1);
            // The screen base says the reason in the empty view.
            m_emptyView->show();
            m_emptyView->raise();
            hideLoader();
        });
}

// Position lookup with value() gives null outside the list, so such an index is stored as -1. With
// three currencies, 2 shows the third, while 3 or -1 shows dashes.
void ForeignCoinViewController::setupViewForIndex(int index)
{
    // Without a type-1 currency there is nothing to show or to request.
    const std::shared_ptr<ForexWrapper> coin = m_coinList.value(index);
    m_shownIndex = coin ? index : -1;
    const QString dash = QStringLiteral("-");
    m_coinBtn->setTitle(coin ? coin->currency : dash);
    m_sellingValueLabel->setText(coin ? formattedRate(coin->sellValue) : dash);
    m_buyingValueLabel->setText(coin ? formattedRate(coin->buyValue) : dash);
    m_coinBtn->setEnabled(bool(coin));
    m_requestCoinBtn->setEnabled(bool(coin));
}

void ForeignCoinViewController::onCoinBtn()
{
    QStringList rows;
    // Rows keep the order of m_coinList, so the wheel's row number serves directly as the index
    // for setupViewForIndex.
    for (const auto &coin : std::as_const(m_coinList))
        rows << coin->currency;
    PickerView *picker = PickerInput::brandWheel(rows, coinPickerTag);
    // Held in a QPointer, as is the input view, so it turns null by itself when the wheel is
    // destroyed.
    m_coinPicker = picker;
    // Scrolling alone changes nothing; Done shows the row the wheel stands on.
    m_inputView = PickerInput::bringUpOnScreen(this, picker, m_inputView, [this, picker] {
                      setupViewForIndex(picker->selectedRow());
                      View::endEditing(this);
                  }).inputView;
}

void ForeignCoinViewController::onRequestCoinBtn()
{
    const std::shared_ptr<ForexWrapper> coin = shownCoin();
    auto *form = qobject_cast<ForeignCoinRequestViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::foreignCoinRequestViewController));
    if (!coin || !form || !navigationController())
        return;
    // The currency the screen shows, wherever a wheel was last left.
    form->setCoinList(m_coinList);
    // List and currency are handed over before the push. The form has its own copy of the list, so
    // a later reload here does not empty it, though the two share the currency objects.
    form->setSelectedCoin(coin->currency);
    navigationController()->pushViewController(form, true);
}
