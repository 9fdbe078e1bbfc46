#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

class AccessPinPort;

// What a close batch reaches of the screen that starts it.
struct CloseBatchSteps {
  AccessPinPort* accessPin = nullptr;
  // A question with two answers; true for the second (`yes`).
  std::function<QCoro::Task<bool>(QString title, QString text, QString no, QString yes)> ask;
  // The warning before a close that ends open tips, drawn as a danger;
  // `ask` where the screen has none of its own.
  std::function<QCoro::Task<bool>(QString title, QString text, QString no, QString yes)> warn;
  // The open orders, in place of the screen.
  std::function<void()> openOrders;
  // Hands the terminal flow its close-batch request.
  std::function<void()> start;
};

enum class CloseBatchOutcome { declined, started, sentToOrders };

// The one rule of a close batch, whichever screen starts it (the current
// status report, the Quenda menus, the Dravon home):
// - no check waits for its tip: "Are you sure you wanna close the batch?",
//   and Accept starts it;
// - checks wait for their tips: the access PIN of
//   "pos.orders.allow_close_batch_with_pending_tips". Granted, the warning
//   titled with the number of those checks, and its apply starts the batch
//   (their tips can no longer be adjusted); refused, the unclosed checks
//   and the way to the open orders. No batch closes.
// The batch close itself asks its own right in the terminal flow.
QCoro::Task<CloseBatchOutcome> closeBatchByRule(int pendingTipChecks, CloseBatchSteps steps);
