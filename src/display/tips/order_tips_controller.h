#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

#include "display/tips/order_tips_bloc.h"
#include "domain/order/order_bloc_ports.h"
#include "ui_kit/bloc_controller.h"

class Navigator;
class CheckoutTerminal;

// The tips page ("/order-tips"): a percentage preset, no tip or a typed
// amount for one payment row, turned into a save or a terminal tip request.
class OrderTipsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with its state machine")
  // "loading", "loaded" or "failure".
  Q_PROPERTY(QString status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString message READ message NOTIFY stateChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY stateChanged)
  Q_PROPERTY(QString breakdownText READ breakdownText NOTIFY stateChanged)
  // Per percentage preset: {"id", "name", "amountText", "selected"}.
  Q_PROPERTY(QVariantList presets READ presets NOTIFY stateChanged)
  Q_PROPERTY(bool hasCustom READ hasCustom NOTIFY stateChanged)
  Q_PROPERTY(QString customText READ customText NOTIFY stateChanged)
  Q_PROPERTY(bool customSelected READ customSelected NOTIFY stateChanged)
  Q_PROPERTY(bool hasNoTips READ hasNoTips NOTIFY stateChanged)
  Q_PROPERTY(bool noTipsSelected READ noTipsSelected NOTIFY stateChanged)
  Q_PROPERTY(bool continueEnabled READ continueEnabled NOTIFY stateChanged)
  Q_PROPERTY(bool signatureShown READ signatureShown NOTIFY stateChanged)
  // The pad takes no drawing while no preset is chosen.
  Q_PROPERTY(bool signatureEnabled READ signatureEnabled NOTIFY stateChanged)
  // The amount typed on the custom-tip pad.
  Q_PROPERTY(QString padText READ padText NOTIFY stateChanged)

 public:
  struct Screen {
    OrderTipsScreen payment;
    bool isAdjust = false;
    bool isFromTransactions = false;
    bool autoPrint = false;  // "auto_print_check"
    QString currency = QStringLiteral("$");
    bool askSignature = false;  // "tip_ask_signature"
    // When given, reads "tip_ask_signature" as the page loads.
    std::function<QCoro::Task<bool>()> readAskSignature;
    // The checkout's current order already holds a "payment.signature" audit row.
    bool orderHasSignature = false;
    AppInterface edition = AppInterface::velmarpos;
  };

  OrderTipsController(std::shared_ptr<OrderTipsBloc> bloc, Screen screen, CheckoutTerminal& terminal,
                      Navigator& navigator, QObject* parent = nullptr);
  ~OrderTipsController() override;

  QString status() const;
  QString message() const { return bloc_->state().message; }
  QString totalText() const;
  QString breakdownText() const;
  QVariantList presets() const;
  bool hasCustom() const { return preset(-1).has_value(); }
  QString customText() const;
  bool customSelected() const;
  bool hasNoTips() const { return preset(0).has_value(); }
  bool noTipsSelected() const;
  bool continueEnabled() const;
  bool signatureShown() const;
  bool signatureEnabled() const { return selected().has_value(); }
  QString padText() const { return padText_; }
  double tipAmount() const { return tipAmount_; }

  Q_INVOKABLE void load();
  Q_INVOKABLE void selectPreset(const QString& id);
  Q_INVOKABLE void chooseNoTips();
  Q_INVOKABLE void openCustom();
  Q_INVOKABLE void pressPadKey(const QString& key);
  // True when the typed tip was taken and the pad may close; 0 is refused
  // (the pad shakes).
  Q_INVOKABLE bool confirmCustom();
  // `png`: the signature drawn, empty when there is none.
  Q_INVOKABLE void continueTapped(const QByteArray& png = QByteArray());
  Q_INVOKABLE void setSignatureEmpty(bool empty);
  // {"vertical", "gap", "largeButtons", "twoColumnGrid", "largePad"} for a
  // window of that size.
  Q_INVOKABLE QVariantMap layoutFor(double width, double height) const;
  Q_INVOKABLE void close();

 signals:
  void shake();

 protected:
  void refresh() override;

 private:
  // The first preset of the kind: -1 custom, 0 no tips.
  std::optional<STip> preset(int kind) const;
  std::optional<STip> selected() const;
  QString mark(double amount) const;
  void onStatus(OrderTipsStatus status);
  QCoro::Task<> runPayStep(OrderTipsState pay);
  QCoro::Task<> leave();
  QCoro::Task<> readAskSignature();

  std::shared_ptr<OrderTipsBloc> bloc_;
  Screen screen_;
  CheckoutTerminal& terminal_;
  Navigator& navigator_;
  std::optional<QString> selectedId_;
  double tipAmount_ = 0;
  bool started_ = false;
  QString padText_;
  bool padFresh_ = true;
  bool signatureEmpty_ = true;
  OrderTipsStatus seen_ = OrderTipsStatus::initial;
};
