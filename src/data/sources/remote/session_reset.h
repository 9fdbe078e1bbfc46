#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <tuple>

#include "core/bloc/reset_events.h"

template <typename Event>
class ResetEventReceiver {
 public:
  virtual ~ResetEventReceiver() = default;
  // Queues the event; must not wait for its handling.
  virtual void receive(const Event& event) = 0;
};

// Hands the event to a state machine for as long as the machine lives.
template <typename Event, typename Machine>
class ForwardingResetReceiver : public ResetEventReceiver<Event> {
 public:
  explicit ForwardingResetReceiver(std::weak_ptr<Machine> machine) : machine_(std::move(machine)) {}
  void receive(const Event& event) override {
    if (auto held = machine_.lock()) held->add(event);
  }

 private:
  std::weak_ptr<Machine> machine_;
};

// Where the bad-token sign-out reaches what lies above the data layer: the
// application-wide state machines (each attaches itself once created), the
// socket channel and the "Authentication Error" dialog of the root view.
class SessionReset : public QObject {
  Q_OBJECT
 public:
  static SessionReset& instance();

  template <typename Event>
  void attach(std::weak_ptr<ResetEventReceiver<Event>> receiver) {
    std::get<std::weak_ptr<ResetEventReceiver<Event>>>(receivers_) = std::move(receiver);
  }
  void setSocketDisconnect(std::function<void()> disconnect) { socketDisconnect_ = std::move(disconnect); }

  // AuthReset, AuthPinLogout, OtherSettingsDispose, AppearanceSettingsDispose,
  // TablesDisposeEvent, OrderEventDisposed, in this order, to the machines
  // that are attached.
  void sendResetEvents();
  void disconnectSocket();
  // Asks the root view for the modal dialog: title "Authentication Error",
  // the message, one button "OK" that returns to the terminal sign-in.
  void requestAuthenticationErrorDialog(const QString& message);

  // Detaches everything (tests).
  void resetForTests();

  // One of the events above to its machine, when one is attached.
  template <typename Event>
  void send() {
    if (auto receiver = std::get<std::weak_ptr<ResetEventReceiver<Event>>>(receivers_).lock()) {
      receiver->receive(Event{});
    }
  }

 Q_SIGNALS:
  void authenticationErrorDialogRequested(const QString& title, const QString& message, const QString& button);

 private:
  SessionReset() = default;

  std::tuple<std::weak_ptr<ResetEventReceiver<AuthReset>>, std::weak_ptr<ResetEventReceiver<AuthPinLogout>>,
             std::weak_ptr<ResetEventReceiver<OtherSettingsDispose>>,
             std::weak_ptr<ResetEventReceiver<AppearanceSettingsDispose>>,
             std::weak_ptr<ResetEventReceiver<TablesDisposeEvent>>,
             std::weak_ptr<ResetEventReceiver<OrderEventDisposed>>>
      receivers_;
  std::function<void()> socketDisconnect_;
};
