/*
 * Draws the outcome of a payment as sections of a collection view and runs the two calls that may
 * follow it, the receipt download and the favourite. setResult puts the result in; counts, sizes,
 * cells and bar actions are worked out from it whenever they are asked for, with the form
 * supplying the account, the detail values and a fallback operator. registerCells has to run
 * before a cell is asked for. The row height and the card inside it rest on one shared text
 * measurement. The host makes the calls, and its view is the parent of the section and of the
 * options overlay.
 */
#include "features/payments/screens/PaymentResultSection.h"

#include "app/base/GenericViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "client/requests/payments/PaymentReceiptService.h"
#include "client/requests/transfers/AddFavoriteService.h"
#include "client/session/Call.h"
#include "features/payments/cells/NVOperationResultCollectionViewCell.h"
#include "features/payments/models/PaymentForm.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/DocumentInteractionController.h"
#include "platform/views/IconNamed.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/TextMeasure.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/cells/NVAccCollectionViewCell.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace {

// The receipt card: the text is laid out 16 points in from each side of the card, below 98 points of header,
// amount and dashed line; the row adds the card's margins.
constexpr int receiptSideInsets = 32;
// The text starts 98 below the card's top and 8 are left under it: 98 + 8 = 106. A text 200 high
// gives a card of 306.
constexpr int receiptCardChrome = 106;
// The card's 106 plus a margin of 8 above and 8 below, so the same text of 200 takes a row of 322.
// It has to change together with the card's geometry in receiptCell.
constexpr int receiptRowChrome = 122;
constexpr double overlayFadeSeconds = 0.5;
constexpr double overlayCloseSeconds = 0.3;
constexpr double buttonDropDelaySeconds = 0.3;
constexpr int optionsButtonHeight = 50;
constexpr int optionsButtonInset = 48;

struct DetailRow
{
    // Null in the default row that QList::value returns for an index past the end; infoCell takes
    // that as having nothing to show.
    const char *titleKey;
    QString parameterKey; // the amount key is shown as money
};

// The rows below the receipt card, from section 3 on, by flow type.
QList<DetailRow> detailRows(PaymentOperatorWrapper::PaymentFlowType flowType)
{
    namespace K = PaymentParameterKey;
    // The place in the list decides the section: the first entry is section 3, so the six
    // multichoice rows take sections 3 to 8. Adding or moving an entry shifts those after it, and
    // sectionCount has to leave room for the longest index used here.
    switch (flowType) {
    case PaymentOperatorWrapper::InterbancosReference:
        return {{"Payments.Entity", K::entity},
                {"Payments.Reference", K::reference},
                {"Payments.Manual.Amount", K::amount}};
    case PaymentOperatorWrapper::InterbancosMultichoice:
        return {{"Payments.MultiChoice.IspType", K::ispType},
                {"Payments.MultiChoice.CardNumber", K::cardNumber},
                {"Payments.Entity", K::entity},
                {"Payments.Reference", K::reference},
                {"Payments.Manual.Amount", K::amount},
                {"OPERATION_DATE", K::date}};
    case PaymentOperatorWrapper::InterbancosRecharge:
        return {{"Payments.Entity", K::entity},
                {"Payments.Reference", K::reference},
                {"Payments.Manual.Amount", K::amount},
                {"OPERATION_DATE", K::date}};
    case PaymentOperatorWrapper::SysappJueReference:
    case PaymentOperatorWrapper::SysappInssReference:
        return {{"Payments.Reference", K::reference}, {"Payments.Manual.Amount", K::amount}};
    default:
        return {};
    }
}

// Used both to measure the text in receiptTextHeight and to draw it in receiptCell. With two
// different fonts the lines would wrap differently and the card would no longer fit its text.
QFont receiptFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

// The tag is how a later call finds the label again in a reused cell; the label is returned so
// that creation and setup can be chained.
QLabel *tagged(QLabel *label, int tag)
{
    View::setTag(label, tag);
    return label;
}

} // namespace

// The base class is initialised before the members, so host.view is read before the host is moved
// from. The form is kept by reference and has to outlive the section. Both actions are children of
// the section and go with it.
PaymentResultSection::PaymentResultSection(Host host, const PaymentForm &form)
    : QObject(host.view),
      m_host(std::move(host)),
      m_form(form),
      m_optionsAction(new QAction(iconNamed(QStringLiteral("icon-moreOptions")), QString(), this)),
      m_favoritesAction(new QAction(iconNamed(QStringLiteral("icon-menu-favorites")), QString(), this))
{
    connect(m_optionsAction, &QAction::triggered, this, [this] { openOptionsButtonPressed(); });
    connect(m_favoritesAction, &QAction::triggered, this, [this] { addToFavoritesButtonPressed(); });
}

void PaymentResultSection::setResult(const std::shared_ptr<PaymentOperationResultWrapper> &result)
{
    m_result = result;
    // Dropped before the update below, which reads it: with no favourite call the action is
    // enabled again for the new result.
    m_favorite.reset();
    updateFavoriteAction();
}

int PaymentResultSection::sectionCount(FlowType flowType, bool isSigned, int keyCount)
{
    // keyCount is the caller's count for the flow; the number added covers the sections beyond the
    // keys. With three keys an unsigned InterbancosReference result has 3 + 3 = 6 sections:
    // message, account and receipt at 0 to 2, and its three detail rows at 3 to 5. The same keys
    // signed give 5.
    switch (flowType) {
    case PaymentOperatorWrapper::InterbancosReference:
    case PaymentOperatorWrapper::SysappJueReference:
    case PaymentOperatorWrapper::SysappInssReference:
        return keyCount + (isSigned ? 2 : 3);
    case PaymentOperatorWrapper::InterbancosMultichoice:
        return keyCount + (isSigned ? 5 : 6);
    case PaymentOperatorWrapper::InterbancosRecharge:
        return keyCount + (isSigned ? 2 : 5);
    default:
        return 0;
    }
}

int PaymentResultSection::sectionCount(int keyCount) const
{
    return m_result ? sectionCount(flowType(), isSigned(), keyCount) : 0;
}

QString PaymentResultSection::operatorName() const
{
    const auto &given = m_result ? m_result->paymentsOperator : nullptr;
    // The same test as in flowType, so that name and flow are taken from the same operator. One
    // that comes with NoFlow is passed over as if it were absent, and the form's operator stands
    // in.
    if (given && given->flowType != PaymentOperatorWrapper::NoFlow)
        return given->name;
    return m_form.paymentOperator() ? m_form.paymentOperator()->name : QString();
}

PaymentResultSection::FlowType PaymentResultSection::flowType() const
{
    const auto &given = m_result ? m_result->paymentsOperator : nullptr;
    if (given && given->flowType != PaymentOperatorWrapper::NoFlow)
        return given->flowType;
    // Money has moved: the result is shown as the operator paid's.
    return m_form.paymentOperator() ? m_form.paymentOperator()->flowType : PaymentOperatorWrapper::NoFlow;
}

bool PaymentResultSection::isSigned() const
{
    // False without a result. The answer picks the section count, decides whether section 2 is
    // sized as a receipt, and blanks the detail rows.
    return m_result && m_result->responseCode() == PaymentParameterKey::signedOperationCreated;
}

QString PaymentResultSection::message() const
{
    const QString text = m_result ? m_result->responseMessage() : QString();
    // size measures this same string for the height of section 0, so a change of wording here
    // carries over to the row.
    return text.isEmpty() ? NVLocalized("Generic.SucessOnOperation") : text;
}

// The rows.

void PaymentResultSection::registerCells(CollectionView *collectionView)
{
    // Both kinds are plain cells that infoCell and receiptCell fill with tagged subviews on first
    // use. They need separate identifiers because CardTag and InfoTitleTag are both 1: in a shared
    // pool a title label would be taken for a card.
    const QString info = QString::fromLatin1(infoIdentifier);
    const QString receipt = QString::fromLatin1(receiptIdentifier);
    // The identifier is captured by value, since the factory outlives this function's locals.
    collectionView->registerCell(info, [info] { return new CollectionViewCell(info); });
    collectionView->registerCell(receipt, [receipt] { return new CollectionViewCell(receipt); });
    collectionView->registerCell<NVAccCollectionViewCell>(QString::fromLatin1(NVAccCollectionViewCell::identifier));
    collectionView->registerCell<NVOperationResultCollectionViewCell>(
        QString::fromLatin1(NVOperationResultCollectionViewCell::identifier));
}

CollectionViewCell *PaymentResultSection::cell(CollectionView *collectionView, const IndexPath &indexPath)
{
    // Sections 0 to 2 are fixed and the rest are detail rows; size follows the same numbering and
    // has to be kept in step.
    switch (indexPath.section()) {
    case 0: {
        // The cast is unchecked and holds because registerCells ties this identifier to this cell
        // type.
        auto *cell = static_cast<NVOperationResultCollectionViewCell *>(collectionView->dequeueReusableCell(
            QString::fromLatin1(NVOperationResultCollectionViewCell::identifier), indexPath));
        cell->setMessage(message());
        cell->setCode(m_result ? m_result->responseCode() : QString());
        return cell;
    }
    case 1:
        return accountCell(collectionView, indexPath, m_form.sourceAccount());
    case 2:
        return receiptCell(collectionView, indexPath);
    default:
        return infoCell(collectionView, indexPath);
    }
}

CollectionViewCell *PaymentResultSection::accountCell(CollectionView *collectionView, const IndexPath &indexPath,
                                                      const std::shared_ptr<BankAccountWrapper> &account)
{
    auto *cell = static_cast<NVAccCollectionViewCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(NVAccCollectionViewCell::identifier), indexPath));
    cell->setAccount(account);
    return cell;
}

QSize PaymentResultSection::size(CollectionView *collectionView, const IndexPath &indexPath) const
{
    const int width = collectionView->viewport()->width();
    if (indexPath.section() == 0)
        return QSize(width, NVOperationResultCollectionViewCell::heightFor(message(), width, rowHeight));
    // Without a receipt text the measured height is 0 and the row still takes 122, enough for the
    // header and amount. On a signed result section 2 is no receipt card and keeps the plain row
    // height.
    if (indexPath.section() == 2 && indexPath.item() == 0 && m_result && !isSigned())
        return QSize(width, receiptTextHeight(collectionView) + receiptRowChrome);
    return QSize(width, rowHeight);
}

int PaymentResultSection::receiptTextHeight(CollectionView *collectionView) const
{
    const QString text = m_result ? m_result->receipt : QString();
    // Spares the measurement and gives 0, so that an absent receipt adds nothing to the card.
    if (text.isEmpty())
        return 0;
    // The width has to equal the one the text label gets in receiptCell, or the text wraps at
    // other places than measured. A viewport 360 wide leaves 360 - 32 = 328.
    return TextMeasure::sizeForText(text, receiptFont(), collectionView->viewport()->width() - receiptSideInsets)
        .height();
}

CollectionViewCell *PaymentResultSection::receiptCell(CollectionView *collectionView, const IndexPath &indexPath)
{
    CollectionViewCell *cell = collectionView->dequeueReusableCell(QString::fromLatin1(receiptIdentifier), indexPath);
    QWidget *content = cell->contentView();
    // A reused cell already holds its card, so the subviews are built once per cell; building them
    // again would stack a second card on the first. Geometry and texts are set below on each call,
    // because the width and the receipt can differ from the last use.
    if (!View::viewWithTag(content, CardTag)) {
        auto *card = new QWidget(content);
        View::setTag(card, CardTag);
        card->setObjectName(QStringLiteral("receiptCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        // The selector keeps the white background and round corners on the card itself; a sheet
        // without one would also reach the widgets inside it.
        card->setStyleSheet(QStringLiteral("#receiptCard { background: white; border-radius: 5px; }"));
        QLabel *header = tagged(View::plainLabel(card, 15, Qt::white), HeaderTag);
        header->setAlignment(Qt::AlignCenter);
        View::setBackgroundColor(header, BrandPalette::brandGreen());
        QLabel *caption = tagged(View::plainLabel(card, 13, Qt::gray), ValueCaptionTag);
        caption->setAlignment(Qt::AlignCenter);
        caption->setText(NVLocalized("Generic.Value"));
        QLabel *amount = tagged(View::plainLabel(card, 14, BrandPalette::brandGreen()), AmountTag);
        amount->setAlignment(Qt::AlignCenter);
        QFont bold = amount->font();
        bold.setBold(true);
        amount->setFont(bold);
        // Two points high with a one-pixel dashed border all round, so it draws one dashed line at
        // 94 and another at 95.
        auto *dash = new QWidget(card);
        View::setTag(dash, DashTag);
        dash->setObjectName(QStringLiteral("receiptDash"));
        dash->setAttribute(Qt::WA_StyledBackground);
        dash->setStyleSheet(
            QStringLiteral("#receiptDash { background: white; border: 1px dashed rgba(0, 0, 0, 128); }"));
        // Lies from 95 on and hides the lower of the two dashed lines, leaving a single one. It
        // has to be created after the dash, since later siblings are stacked on top.
        auto *cover = new QWidget(card);
        View::setTag(cover, CoverTag);
        View::setBackgroundColor(cover, Qt::white);
        QLabel *text = tagged(View::plainLabel(card, 13, Qt::black), ReceiptTextTag);
        text->setFont(receiptFont());
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    const int w = collectionView->viewport()->width();
    const int h = receiptTextHeight(collectionView);
    QWidget *card = View::viewWithTag(content, CardTag);
    // For a viewport 360 wide and a text 200 high the card is 344 by 306. The text label then runs
    // from 8 to 336 across and from 98 to 298 down, which leaves 8 on either side and below.
    card->setGeometry(8, 8, w - 16, h + receiptCardChrome);
    const int c = card->width();
    // For the tags given to labels; the dash and the cover are plain widgets and are looked up
    // without the cast.
    auto label = [card](int tag) { return static_cast<QLabel *>(View::viewWithTag(card, tag)); };
    label(HeaderTag)->setGeometry(0, 0, c, 40);
    label(ValueCaptionTag)->setGeometry(8, 48, c - 16, 20);
    label(AmountTag)->setGeometry(8, 68, c - 16, 20);
    View::viewWithTag(card, DashTag)->setGeometry(0, 94, c, 2);
    View::viewWithTag(card, CoverTag)->setGeometry(0, 95, c, 2);
    label(ReceiptTextTag)->setGeometry(8, 98, w - receiptSideInsets, h);
    label(HeaderTag)->setText(operatorName());
    label(ReceiptTextTag)->setText(m_result ? m_result->receipt : QString());
    // This amount is the result's own, shown in the default currency; the amount row in infoCell
    // takes the form's value and currency instead.
    label(AmountTag)->setText(CurrencyFormat::formatAsCurrencyWithCurrency(m_result ? m_result->amount : QString(),
                                                                           PaymentForm::defaultCurrency));
    return cell;
}

CollectionViewCell *PaymentResultSection::infoCell(CollectionView *collectionView, const IndexPath &indexPath)
{
    CollectionViewCell *cell = collectionView->dequeueReusableCell(QString::fromLatin1(infoIdentifier), indexPath);
    QWidget *content = cell->contentView();
    // Either both labels exist or neither does, so looking for the title is enough.
    if (!View::viewWithTag(content, InfoTitleTag)) {
        tagged(View::plainLabel(content, 15, Qt::gray), InfoTitleTag);
        tagged(View::plainLabel(content, 14, BrandPalette::brandGreen()), InfoValueTag);
    }
    const QSize rowSize = size(collectionView, indexPath);
    // 10 above the title and 22 below the value make the 32. A row of 88 gives labels of 28, the
    // title from 10 to 38 and the value from 38 to 66.
    const int labelHeight = (rowSize.height() - 32) / 2;
    auto *title = static_cast<QLabel *>(View::viewWithTag(content, InfoTitleTag));
    auto *value = static_cast<QLabel *>(View::viewWithTag(content, InfoValueTag));
    title->setGeometry(25, 10, rowSize.width() - 50, labelHeight);
    value->setGeometry(25, 10 + labelHeight, rowSize.width() - 50, labelHeight);
    // Cleared before the early returns below; otherwise a reused cell would keep the texts of the
    // row it showed before.
    title->clear();
    value->clear();
    if (isSigned())
        return cell;
    // Section 4 of an InterbancosReference result is index 1, the reference. An index past the
    // list gives the default row with its null key, and the cell stays blank.
    const DetailRow row = detailRows(flowType()).value(indexPath.section() - 3);
    if (!row.titleKey)
        return cell;
    title->setText(NVLocalized(row.titleKey));
    const QVariant stored = m_form.values()->value(row.parameterKey);
    // The amount is picked out by its key, a date by its stored type: a date held as text would be
    // shown as it stands.
    if (row.parameterKey == PaymentParameterKey::amount)
        value->setText(CurrencyFormat::formatAsSignedWithCurrency(stored.toString(), m_form.currencyOrDefault()));
    else if (stored.typeId() == QMetaType::QDateTime)
        value->setText(DateNorvik::toStringWithAppFormat(stored.toDateTime()));
    else
        value->setText(stored.toString());
    return cell;
}

// The bar: the options overlay, the receipt and the favourite.

QList<QAction *> PaymentResultSection::barActions() const
{
    QList<QAction *> items;
    if (!m_result)
        return items;
    // Each action depends on the id its call sends. The two handlers test the id again, since they
    // are public and can be called without the bar.
    if (!m_result->receiptId.isEmpty())
        items.append(m_optionsAction);
    if (!m_result->operationId.isEmpty())
        items.append(m_favoritesAction);
    return items;
}

QWidget *PaymentResultSection::optionsView() const
{
    // The overlay is found by its tag and not held in a member, so closeOptionsView can make it
    // count as gone by changing the tag while it is still fading.
    for (QWidget *child : View::subviews(m_host.view)) {
        if (View::tag(child) == optionsOverlayTag)
            return child;
    }
    return nullptr;
}

void PaymentResultSection::layout()
{
    if (QWidget *overlay = optionsView())
        overlay->setGeometry(m_host.view->rect());
}

void PaymentResultSection::openOptionsButtonPressed()
{
    // The button is a toggle: with an overlay open it closes that one, so two tagged overlays
    // never stand at once.
    if (optionsView()) {
        closeOptionsView();
        return;
    }
    auto *overlay = new QWidget(m_host.view);
    View::setTag(overlay, optionsOverlayTag);
    overlay->setGeometry(m_host.view->rect());
    View::setBackgroundColor(overlay, QColor(0, 0, 0, 153));
    // Starts transparent, so that the fade begun after show() runs from 0 to 1 without a flash of
    // the dark background.
    ViewEffect::setAlpha(overlay, 0);
    auto *dismiss = new TapGestureRecognizer(
        [this](QWidget *tapped) {
            // A tap on the download button carries another tag and is left to its click handler.
            // Once closing has reset the overlay's tag, further taps during the fade do nothing
            // either.
            if (View::tag(tapped) == optionsOverlayTag)
                closeOptionsView();
        },
        overlay);
    dismiss->addToView(overlay);

    const int width = m_host.view->width();
    auto *download = new QPushButton(View::buttonTitle(NVLocalized("Transfers.Share.DownloadPDF")), overlay);
    View::setTag(download, downloadButtonTag);
    // Placed above the overlay's top edge, from -100 to -50, and so out of sight until it drops to
    // 0.
    download->setGeometry(0, -100, width, optionsButtonHeight);
    download->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; text-align: left; "
                                           "padding-left: %3px; font-size: 16px; }")
                                .arg(BrandPalette::groupedBackground().name(), BrandPalette::placeholderText().name())
                                .arg(optionsButtonInset));
    connect(download, &QPushButton::clicked, this, [this] { shareFromMailButtonPressed(); });
    overlay->show();
    overlay->raise();
    ViewAnimation::animate(ViewEffect::of(overlay), "opacity", 1.0, overlayFadeSeconds);
    // The overlay may be closed, and deleted with its button, before the delay is over; the
    // guarded pointer is null then and the drop is skipped. Otherwise the drop starts at 0.3
    // seconds, while the overlay is still fading in, and ends at 0.8. The width is read again at
    // that time, so a resize during the delay is taken in.
    const QPointer<QPushButton> button(download);
    ViewAnimation::after(buttonDropDelaySeconds, this, [this, button] {
        if (button)
            ViewAnimation::animate(button, "geometry", QRect(0, 0, m_host.view->width(), optionsButtonHeight),
                                   overlayFadeSeconds);
    });
}

void PaymentResultSection::closeOptionsView()
{
    QWidget *overlay = optionsView();
    if (!overlay)
        return;
    // Gone from the view at once, so that the next press opens a fresh one; it fades out meanwhile.
    View::setTag(overlay, 0);
    ViewAnimation::animate(ViewEffect::of(overlay), "opacity", 0.0, overlayCloseSeconds,
                           [overlay = QPointer<QWidget>(overlay)](bool) {
                               // The overlay can be destroyed with the host's view before the fade
                               // ends, hence the check. The animation's flag is ignored.
                               // deleteLater leaves the deletion to the event loop and does not
                               // destroy the widget inside the callback of its own animation.
                               if (overlay)
                                   overlay->deleteLater();
                           });
}

void PaymentResultSection::shareFromMailButtonPressed()
{
    // Comes first, so the overlay closes even when no download follows. The click comes from a
    // button inside it, which survives its own signal because the deletion waits for the fade.
    closeOptionsView();
    const QString identifier = m_result ? m_result->receiptId : QString();
    // One download at a time: while the last call is open a further press asks for nothing.
    if ((m_download && m_download->isOpen()) || identifier.isEmpty())
        return;
    // Kept so that the next press can see whether the call is still open. The receipt's name is
    // read when the reply arrives, not when the call starts. A failed call is ignored here; the
    // alert below is for a reply whose bytes do not open.
    m_download = m_host.call(
        std::make_shared<PaymentReceiptService>(identifier),
        [this](const QVariant &reply) {
            if (!openPdf(reply.toByteArray(), m_host.receiptName()))
                GenericViewController::showFailureAlert(NVLocalized("Error.Generic.Msg"));
        },
        [](const Error &) {}, {});
}

DocumentInteractionController *PaymentResultSection::doc() const
{
    return m_doc;
}

bool PaymentResultSection::openPdf(const QByteArray &bytes, const QString &name)
{
    // Held by a guarded pointer, so doc() gives null once the controller has been destroyed.
    m_doc = DocumentInteractionController::presentPreview(bytes, name, m_host.view);
    return m_doc;
}

void PaymentResultSection::updateFavoriteAction()
{
    // Made (its reply, or the bank's favourites after a lost one): a second would be a duplicate.
    const bool added = m_favorite && (m_favorite->status() == Call::Answered || m_favorite->status() == Call::Made);
    // Enabled with no call yet, disabled while one is open, and disabled for good once it ends as
    // Answered or Made. Any other end enables it again for another try with the same result.
    m_favoritesAction->setEnabled(!added && !(m_favorite && m_favorite->isOpen()));
}

void PaymentResultSection::addToFavoritesButtonPressed()
{
    const QString operation = m_result ? m_result->operationId : QString();
    // The enabled state is the guard against a second request and is tested here too, as a direct
    // call does not go through the action.
    if (!m_favoritesAction->isEnabled() || operation.isEmpty())
        return;
    // A lost answer is learned from the bank's favourites (the entry loads them; the menu's favourites show them):
    // the favourite is offered again once the bank has said it has not made it, or could not say.
    m_favorite = m_host.call(
        std::make_shared<AddFavoriteService>(operation, operatorName()),
        [](const QVariant &reply) {
            // A reply that holds no such pointer converts to null, and the alert then appears
            // without a message.
            const WrapperPtr answer = reply.value<WrapperPtr>();
            AlertView::showAlert(GenericViewController::appName(), answer ? answer->responseMessage() : QString(),
                                 NVLocalized("Generic.OK"), {});
        },
        [](const Error &) {}, {});
    // The connection can be made only once the call exists, so a status it already has sends no
    // signal here; the update below reads it directly. The handler looks at m_favorite and not at
    // the sender, so a late signal from a call that setResult has dropped cannot disable the new
    // result's action.
    connect(m_favorite.get(), &Call::statusChanged, this, [this] { updateFavoriteAction(); });
    updateFavoriteAction();
}
