#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/api_request_log.h"
#include "platform/channels/method_channel.h"

// The Sunmi payment SDK with the Forte payment application, through the
// channel "sunmi_sdk_channel". Each call leaves one request-log row
// ("ForteSunmiTerminal") whose response carries neither the card's
// cryptogram nor its full number; the SDK API key goes only to the channel.
class SunmiSdk {
 public:
  static constexpr const char* kChannel = "sunmi_sdk_channel";
  static constexpr const char* kCurrency = "398";
  // A card payment waits for the customer at the device.
  static constexpr int kTimeoutMs = 300'000;

  SunmiSdk(std::shared_ptr<BinaryMessenger> messenger, ApiRequestLog log, QString apiKey,
           int timeoutMs = kTimeoutMs);

  // The sale answer in its written form ("cvmApplied", "dccStatus"). Throws
  // the text "Card payment failed: <message>" after a platform error and
  // std::invalid_argument for an answer without its required keys.
  QCoro::Task<Json> startCardPayment(qint64 amount, QString documentNr, bool skipReceiptPrint,
                                     bool skipCustomerReceiptPrint);
  QCoro::Task<Json> refundPayment(QString documentNr, qint64 refundAmount, QString rrn, QString stan,
                                  QString transactionDate);
  QCoro::Task<Json> voidTransaction(std::optional<QString> operationId, qint64 partialVoidAmount);
  QCoro::Task<> closeDocument(QString documentNr, QStringList operationIdList, bool skipReceiptPrint,
                              bool skipCustomerReceiptPrint = false);
  QCoro::Task<> closeDay(QString operatorId, QString operatorName);
  QCoro::Task<> setApplicationMode(QString mode);
  // A ticket as plain text on the device's own printer. Throws the text
  // "Failed to print: '<message>'." after a platform error.
  QCoro::Task<> printPlaintext(QString text);

  // The sale answer as written, from the SDK's keys ("CVMApplied", "DCCStatus")
  // or, for a stored block, from the written ones (the list then reads empty).
  // Throws std::invalid_argument when a required key is missing or of another type.
  static Json saleAnswer(const Json& answer, bool stored);
  // A refund or void answer with its amount key defaulted to 0.
  static Json amountAnswer(const Json& answer, const char* amountKey, const char* const* keys,
                           std::size_t count);
  // What a log row may keep of an answer.
  static Json loggable(Json answer);
  static QString requestText(const ChannelValue& arguments);

 private:
  struct Reply {
    ChannelValue value;
    std::optional<QString> errorCode;
    std::optional<QString> errorMessage;
  };
  QCoro::Task<Reply> invoke(QString method, ChannelValue arguments);
  QCoro::Task<> log(QString method, QString request, Json response, QString status);
  // A call answered by anything; a platform error fails it with "<failure> failed: '<message> <code>'.".
  QCoro::Task<> closing(QString method, ChannelValue arguments, QString failure);

  MethodChannel channel_;
  ApiRequestLog log_;
  QString apiKey_;
};
