#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "data/models/s_payment_device.h"
#include "domain/navigation/payment_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One choice on the device dialog's list: a device or a card type.
struct TerminalChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString label;
};

// The device selection dialog of the terminal payment entry: which device a
// payment or a batch close runs on and, for a virtual device, the card type
// and last four digits it pretends to read.
//
//   devices(0) -> [virtual, payment] cardType(1) -> digits(2) -> review(3) -> Pay
//   devices(0) -> [any other] start at once
//
// Every way that starts the operation hands the request to `start` and
// closes the dialog. Lives while it is raised: the payment entry makes one
// per request that needs a choice, and the dialog host holds it until it
// closes.
class TerminalScreenDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Opened by the terminal payment entry")
  Q_PROPERTY(Page page READ page NOTIFY pageChanged)
  // The message key of the page's heading; empty on the review page.
  Q_PROPERTY(QString headingKey READ headingKey NOTIFY pageChanged)
  // The page's choices, rows of TerminalChoiceRow: per device its name (and
  // three spaces and its total when it has one), or the card types.
  Q_PROPERTY(QAbstractItemModel* choices READ choiceModel CONSTANT)
  Q_PROPERTY(QString amountText READ amountText CONSTANT)

 public:
  enum Page { DevicesPage = 0, CardTypePage = 1, DigitsPage = 2, ReviewPage = 3 };
  Q_ENUM(Page)

  using Start = std::function<void(TerminalRouteArgs)>;

  // `request` carries the payment or report request and isPayHere; the
  // device is chosen here.
  TerminalScreenDialog(SPaymentDevices devices, TerminalRouteArgs request, int screenIndex, Start start,
                       QObject* parent = nullptr);

  // The device only pretends to read a card: the operator says which.
  static bool isVirtual(const SPaymentDevice& device);

  QUrl source() const override;
  void dismiss() override { close(); }

  Page page() const { return page_; }
  QString headingKey() const;
  QStringList deviceLabels() const;
  static QStringList cardTypes();
  QAbstractItemModel* choiceModel() { return &choices_; }
  QString amountText() const;
  const std::optional<SPaymentDevice>& selectedDevice() const { return selected_; }
  const QString& cardType() const { return cardType_; }

  // Row `index` of the page's choices: a device on the devices page, a card
  // type on the card type page.
  Q_INVOKABLE void choose(int index);
  Q_INVOKABLE void chooseDevice(int index);
  Q_INVOKABLE void chooseCardType(const QString& cardType);
  // The keypad's text: one to four plain digits, else refused.
  Q_INVOKABLE bool enterDigits(const QString& digits);
  Q_INVOKABLE void back();
  Q_INVOKABLE void pay();

 signals:
  void pageChanged();

 private:
  void show(Page page);
  void startWith(const SPaymentDevice& device);

  SPaymentDevices devices_;
  TerminalRouteArgs request_;
  Start start_;
  Page page_ = DevicesPage;
  QString cardType_;
  std::optional<SPaymentDevice> selected_;
  RecordListModel<TerminalChoiceRow> choices_;
};
