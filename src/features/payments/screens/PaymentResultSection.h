#pragma once

#include "client/core/RestService.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "client/session/CallPolicy.h"
#include "platform/lists/IndexPath.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class BankAccountWrapper;
class Call;
class CollectionView;
class CollectionViewCell;
class DocumentInteractionController;
class PaymentForm;
class PaymentOperationResultWrapper;
class QAction;
class ViewController;

// The result step of a payment screen: the result's rows (message, account, receipt card and detail rows, or a
// signed result's message above the fields), and the bar's receipt download with its options overlay and the
// favourite. It draws from the result and the form's values; the screen calls the bank for it.
class PaymentResultSection : public QObject
{
    Q_OBJECT

public:
    using FlowType = PaymentOperatorWrapper::PaymentFlowType;

    // What the section asks of the screen that shows it.
    struct Host
    {
        // The view the options overlay covers and the receipt's preview opens over.
        ViewController *view = nullptr;
        // Calls the bank under the screen's loader, which goes before either callback runs.
        std::function<std::shared_ptr<const Call>(
            const std::shared_ptr<RestService> &request, const RestService::ResponseSuccess &success,
            const RestService::ResponseFailure &failure, const CallPolicy &options)>
            call;
        // The name a receipt opens under.
        std::function<QString()> receiptName;
    };

    static constexpr int rowHeight = 88;
    static constexpr int optionsOverlayTag = 998;
    static constexpr int downloadButtonTag = 2;
    static constexpr const char *infoIdentifier = "cell-info";
    static constexpr const char *receiptIdentifier = "cell-receipt";
    // The receipt card's subviews.
    enum ReceiptTag { CardTag = 1, HeaderTag, ReceiptTextTag, ValueCaptionTag, AmountTag, DashTag, CoverTag };
    // The detail row's labels.
    enum InfoTag { InfoTitleTag = 1, InfoValueTag };

    // The section goes with the host's view.
    PaymentResultSection(Host host, const PaymentForm &form);

    const std::shared_ptr<PaymentOperationResultWrapper> &result() const { return m_result; }
    // A new result: its favourite not asked for yet.
    void setResult(const std::shared_ptr<PaymentOperationResultWrapper> &result);

    // The sections of a result: by flow type, signed or not, and the kind's number of keys; 0 for other flows.
    static int sectionCount(FlowType flowType, bool isSigned, int keyCount);
    // This result's sections and rows; none without a result.
    int sectionCount(int keyCount) const;
    int itemCount() const { return m_result ? 1 : 0; }
    // The result's operator name and flow type; the operator paid when the result has none.
    QString operatorName() const;
    FlowType flowType() const;
    bool isSigned() const;
    // The result's message, or the general success text when it has none.
    QString message() const;

    // The cells it draws, registered on the list.
    static void registerCells(CollectionView *collectionView);
    // The rows that stand for no field: the message, and an unsigned result's account, receipt card and details.
    CollectionViewCell *cell(CollectionView *collectionView, const IndexPath &indexPath);
    static CollectionViewCell *accountCell(CollectionView *collectionView, const IndexPath &indexPath,
                                           const std::shared_ptr<BankAccountWrapper> &account);
    // A detail row below the receipt card; blank for a signed result.
    CollectionViewCell *infoCell(CollectionView *collectionView, const IndexPath &indexPath);
    // The receipt card's row takes the receipt's height, the others one row's.
    QSize size(CollectionView *collectionView, const IndexPath &indexPath) const;
    // The height of the receipt text in the receipt font at the card's text width.
    int receiptTextHeight(CollectionView *collectionView) const;

    // The bar's buttons, each only when the result has something for it to act on.
    QList<QAction *> barActions() const;
    QAction *optionsAction() const { return m_optionsAction; }
    QAction *favoritesAction() const { return m_favoritesAction; }
    void openOptionsButtonPressed();
    void closeOptionsView();
    QWidget *optionsView() const;
    // Fits the open overlay to the screen.
    void layout();
    void shareFromMailButtonPressed();
    // Previews the document from memory, named; false when the bytes do not open.
    bool openPdf(const QByteArray &bytes, const QString &name);
    // The running receipt preview, or null.
    DocumentInteractionController *doc() const;
    void addToFavoritesButtonPressed();

private:
    CollectionViewCell *receiptCell(CollectionView *collectionView, const IndexPath &indexPath);
    // The favourite is offered until the bank made it, and not while its call is open.
    void updateFavoriteAction();

    Host m_host;
    const PaymentForm &m_form;
    std::shared_ptr<PaymentOperationResultWrapper> m_result;
    QAction *m_optionsAction;
    QAction *m_favoritesAction;
    QPointer<DocumentInteractionController> m_doc;
    // The last call of each: one at a time.
    std::shared_ptr<const Call> m_download;
    std::shared_ptr<const Call> m_favorite;
};
