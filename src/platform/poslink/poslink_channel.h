#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "platform/channels/binary_messenger.h"
#include "platform/poslink/poslink_codec.h"

// One call to the POSLink host: the message is the list of the one request
// record on the channel of the interface and operation; the reply is a map
// whose "error" (code, message, details) or else "result" answers it. The
// channel neither catches, logs nor retries.
class PosLinkChannel {
 public:
  // The prefix the host side uses for every POSLink channel.
  static constexpr const char* kPrefix = "dev.velmar.poslink.";
  // A card operation waits for the customer at the device.
  static constexpr int kTimeoutMs = 300'000;

  PosLinkChannel(std::shared_ptr<BinaryMessenger> messenger, const PosLinkCodec& codec,
                 int timeoutMs = kTimeoutMs)
      : messenger_(std::move(messenger)), codec_(codec), timeoutMs_(timeoutMs) {}

  static QString channelName(const QString& interfaceName, const QString& operation);

  // The response record of class `responseClass`. Throws PlatformException
  // "channel-error" when nothing answers, "null-error" for a reply without
  // result, the host's own code for its failure, and std::invalid_argument
  // for a malformed reply.
  QCoro::Task<PosLinkRecordPtr> call(QString operation, PosLinkRecordPtr request, QString responseClass);

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
  const PosLinkCodec& codec_;
  int timeoutMs_;
};

// The transaction interface of the host; of its commands the application sends the credit one.
class POSLinkTransactionApi {
 public:
  explicit POSLinkTransactionApi(std::shared_ptr<BinaryMessenger> messenger,
                                 int timeoutMs = PosLinkChannel::kTimeoutMs)
      : channel_(std::move(messenger), PosLinkCodec::transaction(), timeoutMs) {}

  // A TransactionDoCreditRequest in, a TransactionDoCreditResponse out.
  QCoro::Task<PosLinkRecordPtr> doCredit(PosLinkRecordPtr request);

 private:
  PosLinkChannel channel_;
};

// The batch interface of the host; the application closes the batch.
class POSLinkBatchApi {
 public:
  explicit POSLinkBatchApi(std::shared_ptr<BinaryMessenger> messenger,
                           int timeoutMs = PosLinkChannel::kTimeoutMs)
      : channel_(std::move(messenger), PosLinkCodec::batch(), timeoutMs) {}

  // A BatchBatchCloseRequest in, a BatchBatchCloseResponse out.
  QCoro::Task<PosLinkRecordPtr> batchClose(PosLinkRecordPtr request);

 private:
  PosLinkChannel channel_;
};
