#pragma once

#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <vector>

#include "core/async/next_emission.h"
#include "display/checkout/checkout_screen_ports.h"
#include "domain/navigation/navigator.h"
#include "domain/payment/checkout_terminal.h"

#include <stdexcept>

// What the checkout actions hand to the terminal flow, the dialogs and the
// route stack, kept for the tests to read.
class RecordingCheckoutTerminal : public CheckoutTerminal {
 public:
  void handle(const TerminalPaymentInfo& request, bool isPayHere) override {
    requests.push_back(request);
    payHere.push_back(isPayHere);
  }
  std::vector<TerminalPaymentInfo> requests;
  std::vector<bool> payHere;
};

class RecordingCheckoutDialogs : public CheckoutDialogs {
 public:
  QCoro::Task<> showNotice(QString title, QString content) override {
    notices << title + QStringLiteral("|") + content;
    co_return;
  }
  void showAlert(QString title) override { alerts << title; }
  QStringList notices;
  QStringList alerts;
};

// Records the navigations by route class name; the last route keeps its
// typed record for the test to read.
class RecordingCheckoutNavigator : public Navigator {
 public:
  QCoro::Task<bool> open(PageRouteInfo route) override {
    stack << route.name;
    calls << QStringLiteral("push ") + route.name;
    last = std::move(route);
    co_return true;
  }
  QCoro::Task<bool> replace(PageRouteInfo route) override {
    if (!stack.isEmpty()) stack.removeLast();
    stack << route.name;
    calls << QStringLiteral("replace ") + route.name;
    last = std::move(route);
    co_return true;
  }
  QCoro::Task<bool> openStack(std::vector<PageRouteInfo> routes) override {
    stack.clear();
    for (const PageRouteInfo& route : routes) stack << route.name;
    calls << QStringLiteral("replaceAll ") + stack.join(u',');
    if (!routes.empty()) last = routes.back();
    co_return true;
  }
  void pop() override {
    if (stack.size() > 1) stack.removeLast();
    calls << QStringLiteral("pop");
  }
  void popUntilRouteWithName(const QString& name) override { calls << QStringLiteral("popUntil ") + name; }
  void popUntilRoot() override {
    stack = stack.mid(0, 1);
    calls << QStringLiteral("popUntilRoot");
  }
  QCoro::Task<> popToTableService() override {
    stack = QStringList{QStringLiteral("TablesRoute")};
    calls << QStringLiteral("popToTableService");
    co_return;
  }
  QString currentName() const override { return stack.isEmpty() ? QString() : stack.last(); }
  bool isActive(const QString& name) const override { return currentName() == name; }
  bool opensScreen(const QString& name) const override { return !withoutScreens.contains(name); }
  QCoro::Task<> closed(QString name) override {
    const auto answer = answers.find(name);
    if (answer == answers.end() || currentName() != name) co_return;
    // An answered page closes on the next turn of the event loop: the page
    // below may go meanwhile.
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await nextEmission(&turn, &QTimer::timeout);
    popWithResult(answer->second);
  }
  // The pages whose screens are not built.
  QStringList withoutScreens;
  // Pages that close at once with their answer, by route class.
  std::map<QString, QVariant> answers;
  // The record of the last route opened; fails the test when it has another.
  template <typename Args>
  const Args& lastArgs() const {
    const Args* args = last.argsAs<Args>();
    if (!args) throw std::runtime_error("the last route carries another record");
    return *args;
  }
  QStringList stack{QStringLiteral("TablesRoute"), QStringLiteral("OrderRoute"), QStringLiteral("OrderCheckoutRoute")};
  QStringList calls;
  PageRouteInfo last;
};

// A navigator whose pages stay until popped: `closed` waits, as the router's
// does, until no page of the route is left on the stack.
class StackedCheckoutNavigator : public RecordingCheckoutNavigator {
 public:
  StackedCheckoutNavigator() {
    stack = QStringList{QStringLiteral("TablesRoute"), QStringLiteral("OrderRoute")};
    popped.setSingleShot(true);
  }
  void pop() override {
    RecordingCheckoutNavigator::pop();
    popped.start(0);
  }
  QCoro::Task<> popToTableService() override {
    co_await RecordingCheckoutNavigator::popToTableService();
    popped.start(0);
  }
  QCoro::Task<> closed(QString name) override {
    while (stack.contains(name)) co_await nextEmission(&popped, &QTimer::timeout);
  }
  QTimer popped;
};
