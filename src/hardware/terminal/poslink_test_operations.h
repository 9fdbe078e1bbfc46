#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/poslink/poslink_record.h"

class BinaryMessenger;

// What the POSLink test menu and its sale and refund forms do, without their
// pages: each operation sends one command to the host with the texts as
// typed and opens one response dialog. A refund and a batch close move
// money, so each runs only once the refund right is confirmed. Channel
// failures are not caught here: no dialog opens and the caller's uncaught
// error hook logs them.
class PosLinkTestOperations {
 public:
  static constexpr const char* kDialogTitle = "Response from DerurORO:";

  struct Dialog {
    QString title;
    QString content;
  };

  // `confirmRefundRight` answers whether the signed-in employee, or a just
  // confirmed access PIN, holds the refund right.
  PosLinkTestOperations(std::shared_ptr<BinaryMessenger> messenger,
                        std::function<QCoro::Task<bool>()> confirmRefundRight);

  QCoro::Task<> sale(QString amount, QString tips);
  // False when the right was refused and nothing was sent.
  QCoro::Task<bool> refund(QString amount, QString referenceNumber);
  QCoro::Task<bool> settlement();

  // The dialogs open now, the newest last; OK closes the newest.
  const std::vector<Dialog>& dialogs() const { return dialogs_; }
  void closeDialog();

  // The response's message, else "Empty response message " and its code or "no code".
  static QString dialogContent(const PosLinkRecord& response);

 private:
  QCoro::Task<> sendCredit(PosLinkRecordPtr request);

  std::shared_ptr<BinaryMessenger> messenger_;
  std::function<QCoro::Task<bool>()> confirmRefundRight_;
  std::vector<Dialog> dialogs_;
};

// The sale form's stored texts: "1" each before anything is typed.
struct PosLinkSaleForm {
  QString amount = QStringLiteral("1");
  QString tips = QStringLiteral("1");
};

// The refund form's stored texts: no amount and reference "1" at first.
struct PosLinkRefundForm {
  QString amount;
  QString reference = QStringLiteral("1");
};
