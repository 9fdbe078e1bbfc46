#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/alarm_slot.h"
#include "core/clock.h"
#include "data/models/order_aggregate.h"
#include "display/kiosk/screens/kiosk_panel_rules.h"
#include "domain/order/order_enums.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class MaskInputFormatter;
class TerminalOperation;

// The kiosk's questions, raised through the dialog host over the kiosk
// pages. Each answers once; a dismissal answers as the customer's way out.

// Dine in or take out, as the kiosk offers them.
class KioskDiningDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(bool dineIn READ dineIn CONSTANT)
  Q_PROPERTY(bool takeOut READ takeOut CONSTANT)

 public:
  // "order_options": 0 dine in, 1 take out; empty offers both.
  explicit KioskDiningDialog(std::vector<int> orderOptions, QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { leave(); }
  bool dineIn() const;
  bool takeOut() const;
  std::optional<kiosk::OrderType> choice() const { return choice_; }
  Q_INVOKABLE void choose(bool dineIn);
  Q_INVOKABLE void leave();  // a tap beside it

 private:
  std::vector<int> options_;
  std::optional<kiosk::OrderType> choice_;
};

// The name, phone and e-mail before checkout, as "required_options" asks.
class KioskContactsDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(bool showName READ showName CONSTANT)
  Q_PROPERTY(bool showPhone READ showPhone CONSTANT)
  Q_PROPERTY(bool showEmail READ showEmail CONSTANT)
  Q_PROPERTY(bool needName READ needName CONSTANT)
  Q_PROPERTY(bool needPhone READ needPhone CONSTANT)
  Q_PROPERTY(bool needEmail READ needEmail CONSTANT)
  Q_PROPERTY(QString phoneMask READ phoneMask CONSTANT)

 public:
  // The fields, as QML names them (KioskContactsDialog.Phone).
  enum class Field { Name, Phone, Email };
  Q_ENUM(Field)

  KioskContactsDialog(std::vector<int> requiredOptions, QString phoneMask, std::function<void()> typed,
                      QObject* parent = nullptr);
  ~KioskContactsDialog() override;
  QUrl source() const override;
  void dismiss() override { back(); }
  bool showName() const { return fields_.showName; }
  bool showPhone() const { return fields_.showPhone; }
  bool showEmail() const { return fields_.showEmail; }
  bool needName() const { return fields_.needName; }
  bool needPhone() const { return fields_.needPhone; }
  bool needEmail() const { return fields_.needEmail; }
  QString phoneMask() const { return mask_; }
  // What the customer saved; none after the back button.
  const std::optional<KioskPanelRules::KioskContacts>& saved() const { return saved_; }

  // The message under a Field, translated.
  Q_INVOKABLE QString messageFor(int field, const QString& text) const;
  // The name as typed: its first letter a capital.
  Q_INVOKABLE QString typedName(const QString& text);
  // The phone with the mask applied as it is typed.
  Q_INVOKABLE QString typedPhone(const QString& text);
  Q_INVOKABLE void typedEmail();
  // False while a field refuses; the dialog then stays.
  Q_INVOKABLE bool next(const QString& name, const QString& phone, const QString& email);
  Q_INVOKABLE void back();

 private:
  KioskPanelRules::KioskContactFields fields_;
  QString mask_;
  std::unique_ptr<MaskInputFormatter> formatter_;
  std::function<void()> typed_;
  std::optional<KioskPanelRules::KioskContacts> saved_;
};

// "Cancel the order?": Submit ends the session, Return keeps it.
class KioskCancelOrderDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")

 public:
  explicit KioskCancelOrderDialog(std::function<void()> cancelOrder, QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { keep(); }
  bool submitted() const { return submitted_; }
  Q_INVOKABLE void submit();
  Q_INVOKABLE void keep();

 private:
  std::function<void()> cancelOrder_;
  bool submitted_ = false;
};

// "Still with us?" after the session's idle time: Yes keeps the session;
// No or the countdown's end closes the terminal's session, removes the order
// a failed card payment left and returns to the start screen.
class KioskTimeoutDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  // The whole seconds before the session ends by itself, counted down on the
  // clock so that the customer sees how long the question waits.
  Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)

 public:
  struct Services {
    std::shared_ptr<TerminalOperation> terminal;  // none without a card payment
    std::optional<AOrder> unpaid;
    int timeoutSeconds = 60;
    // Voids the unpaid order with the kiosk's reason.
    std::function<QCoro::Task<>(AOrder order)> removeUnpaid;
    std::function<void()> toStart;
  };
  explicit KioskTimeoutDialog(Services services, QObject* parent = nullptr);
  ~KioskTimeoutDialog() override;
  QUrl source() const override;
  void dismiss() override { yes(); }
  std::optional<bool> answer() const { return answer_; }
  bool counting() const { return countdown_ != nullptr; }
  int secondsLeft() const { return secondsLeft_; }

  Q_INVOKABLE void yes();
  Q_INVOKABLE void no();

 signals:
  void secondsLeftChanged();

 private:
  void startCountdown();
  void armTick();
  QCoro::Task<> endSession();

  Services s_;
  std::unique_ptr<Clock::Alarm> countdown_;
  AlarmSlot tick_;
  qint64 deadlineMicros_ = 0;
  int secondsLeft_ = 0;
  std::optional<bool> answer_;
  bool ending_ = false;
};
