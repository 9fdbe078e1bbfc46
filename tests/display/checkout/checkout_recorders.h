#pragma once

#include <QStringList>
#include <QVariantMap>

#include <vector>

#include "display/checkout/checkout_screen_ports.h"
#include "domain/payment/checkout_terminal.h"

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

class RecordingCheckoutNavigator : public CheckoutNavigator {
 public:
  void push(const QString& path, const QVariantMap& arguments) override {
    stack << path;
    calls << QStringLiteral("push ") + path;
    lastArguments = arguments;
  }
  void replaceAll(const QString& path, const QVariantMap&) override {
    stack = QStringList{path};
    calls << QStringLiteral("replaceAll ") + path;
  }
  void popUntilRouteWithName(const QString& name) override { calls << QStringLiteral("popUntil ") + name; }
  void popUntilRoot() override {
    stack = stack.mid(0, 1);
    calls << QStringLiteral("popUntilRoot");
  }
  QCoro::Task<> popToTableService() override {
    stack = QStringList{QStringLiteral("/tables")};
    calls << QStringLiteral("popToTableService");
    co_return;
  }
  QStringList stack{QStringLiteral("/tables"), QStringLiteral("/order"), QStringLiteral("/order-checkout")};
  QStringList calls;
  QVariantMap lastArguments;
};
