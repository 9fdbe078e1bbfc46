#pragma once

#include <memory>

#include "hardware/terminal/sdk_channel_context.h"
#include "hardware/terminal/terminal_source.h"
#include "platform/poslink/poslink_record.h"

// A sale or refund on a PAX device's POSLink host as one credit command.
// The host's approval code "000000" is a taken payment; any other answer is
// an error whose text is the host's message. Other operations answer an
// error with empty texts and send nothing.
class PaxRequst : public TerminalSource {
 public:
  static constexpr const char* kApproved = "000000";

  PaxRequst(TerminalData& data, std::shared_ptr<const SdkChannelContext> context);

  QCoro::Task<TerminalResult> send() override;

  // The credit command of this request. Throws std::runtime_error for a
  // request without an order.
  PosLinkRecordPtr creditRequest(const QString& transactionType) const;

 private:
  QCoro::Task<TerminalResult> run(QString transactionType);

  TerminalData& data_;
  std::shared_ptr<const SdkChannelContext> context_;
};
