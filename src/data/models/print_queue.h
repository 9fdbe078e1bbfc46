#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"
#include "data/models/s_printer.h"

// One job of the server's print queue (`print_queue` of the back office, or of
// the venue's local server, which holds it in its own database).
struct PrintQueue {
  QString id;
  QString startPrintDt;
  std::optional<QString> printDataImg;   // the document as a Base64 image
  std::optional<QString> printDataText;  // the document's text lines
  QString deviceSn;
  QString wpId;
  std::optional<QString> drawerNeedOpen;  // written as the integer 0 when absent
  std::optional<QString> printedDt;       // left out when absent or "null"
  std::optional<QString> attemptCount;    // written as the integer 0 when absent
  QString lastResult;
  QString documentType;  // a template kind such as "kitchenReceipt"
  QString documentNumber;
  std::optional<QString> markDeleted;
  std::optional<QString> printerId;
  std::optional<QString> isPrintServer;

  // Filled by the printouts list after reading; never JSON.
  std::optional<SPrinter> printer;
  QString workplaceName;

  static constexpr const char* table = "print_queue";
  // The claim of the terminal that is printing the job (its device id) and
  // the local server's time of the claim. Only the venue's local server keeps
  // them, in columns of its own; they are never part of the job's JSON.
  static constexpr const char* claimedByColumn = "velmar_claimed_by";
  static constexpr const char* claimedAtColumn = "velmar_claimed_at";
  // Who made the job (the sign-in it was stored under) and how often its
  // claimant's print results renewed the claim: the server's own too.
  static constexpr const char* madeByColumn = "velmar_made_by";
  static constexpr const char* claimRenewalsColumn = "velmar_claim_renewals";

  // Fails on a print_data_img, print_data_text, printer_id or is_print_server
  // that is present and not text.
  static PrintQueue fromJson(const Json& row);
  Json toJson() const;
};

// The print-queue settings of "print_queue_config".
struct PrintQueueConfig {
  QString thisWpPrintQueue = QStringLiteral("1");
  QString timeQueue = QStringLiteral("60");
  QString printDebug = QStringLiteral("0");

  // Fails on a present value that is not text.
  static PrintQueueConfig fromJson(const Json& object);
};
