#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include "data/models/s_payment_device.h"
#include "display/terminal/terminal_screen_request.h"

// The device selection dialog of the terminal payment entry: which device a
// payment or a batch close runs on and, for a virtual device, the card type
// and last four digits it pretends to read.
//
//   devices(0) -> [virtual, payment] cardType(1) -> digits(2) -> review(3) -> Pay
//   devices(0) -> [any other] start at once
//
// Every way that starts the operation hands the request to `start` and
// closes the dialog.
class TerminalScreenDialog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Opened by the terminal payment entry")
  Q_PROPERTY(int page READ page NOTIFY changed)
  Q_PROPERTY(bool open READ isOpen NOTIFY changed)
  // Per device: its name, and three spaces and its total when it has one.
  Q_PROPERTY(QStringList deviceLabels READ deviceLabels CONSTANT)
  Q_PROPERTY(QStringList cardTypes READ cardTypeList CONSTANT)
  Q_PROPERTY(QString amountText READ amountText CONSTANT)

 public:
  enum Page { DevicesPage = 0, CardTypePage = 1, DigitsPage = 2, ReviewPage = 3 };
  Q_ENUM(Page)

  using Start = std::function<void(TerminalScreenRequest)>;

  // `request` carries the payment or report request and isPayHere; the
  // device is chosen here.
  TerminalScreenDialog(SPaymentDevices devices, TerminalScreenRequest request, int screenIndex, Start start,
                       QObject* parent = nullptr);

  // The device only pretends to read a card: the operator says which.
  static bool isVirtual(const SPaymentDevice& device);

  int page() const { return page_; }
  bool isOpen() const { return open_; }
  QStringList deviceLabels() const;
  static QStringList cardTypes();
  QStringList cardTypeList() const { return cardTypes(); }
  QString amountText() const;
  const std::optional<SPaymentDevice>& selectedDevice() const { return selected_; }
  const QString& cardType() const { return cardType_; }

  Q_INVOKABLE void chooseDevice(int index);
  Q_INVOKABLE void chooseCardType(const QString& cardType);
  // The keypad's text: one to four plain digits, else refused.
  Q_INVOKABLE bool enterDigits(const QString& digits);
  Q_INVOKABLE void back();
  Q_INVOKABLE void pay();
  Q_INVOKABLE void close();

 signals:
  void changed();
  void closed();

 private:
  void show(int page);
  void startWith(const SPaymentDevice& device);

  SPaymentDevices devices_;
  TerminalScreenRequest request_;
  Start start_;
  int page_ = DevicesPage;
  bool open_ = true;
  QString cardType_;
  std::optional<SPaymentDevice> selected_;
};
