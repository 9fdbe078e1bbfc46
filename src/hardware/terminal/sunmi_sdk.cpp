/*
 * Carries payment, refund, void, closing, mode and print calls to the Sunmi SDK over a method
 * channel. An operation builds its argument map, renders a request text for the log, awaits
 * invoke() and then either logs and throws a platform error or logs the reply. Payment, refund and
 * void replies are parsed as JSON and reduced to a fixed set of keys, while the other calls accept
 * whatever comes back. Log rows pass through log(), which masks card data before handing them on.
 */
#include "hardware/terminal/sunmi_sdk.h"

#include <stdexcept>

#include "platform/channels/platform_exception.h"

namespace {

const QString kApiName = QStringLiteral("ForteSunmiTerminal");

// The keys copied from a refund answer. The array is passed with its std::size, so a key added
// here is picked up without changing a count.
constexpr const char* kRefundKeys[] = {"operationId", "documentNr",   "refundedAmount", "rrn",
                                       "stan",        "refundStatus", "receiptText"};
constexpr const char* kVoidKeys[] = {"operationId", "documentNr", "voidedAmount", "rrn",
                                     "stan",        "voidStatus", "receiptText"};

[[noreturn]] void fail(const std::string& text) {
  throw std::invalid_argument(text);
}

// A missing key reads as null, so callers cannot tell it from a key that holds null. The checks in
// saleAnswer rely on this: a missing required key fails the same type test as a wrong value.
Json memberSunmiSdk(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? Json() : *it;
}

// Returns the list unchanged once every element has proved to be a text. An empty list passes, but
// null does not, so a missing key is refused too.
Json textList(const Json& value, const char* key) {
  if (!value.is_array()) fail(std::string(key) + " is not a list");
  for (const Json& element : value)
    if (!element.is_string()) fail(std::string(key) + " holds a value that is not a text");
  return value;
}

// Renders a channel value for the log, with texts unquoted and lists handled recursively. A list
// of "a", 5 and true becomes "[a, 5, true]".
QString valueTextSunmiSdk(const ChannelValue& value) {
  if (value.isNull()) return QStringLiteral("null");
  if (value.is<QString>()) return value.as<QString>();
  if (value.is<bool>()) return value.as<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (value.is<qint64>()) return QString::number(value.as<qint64>());
  if (value.is<ChannelList>()) {
    QStringList parts;
    for (const ChannelValue& element : value.as<ChannelList>()) parts << valueTextSunmiSdk(element);
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
  }
  // Whatever has no branch above, a map for instance, is written as JSON.
  return json::dump(value.toJson());
}

// Accepts only a text that holds a JSON object. A valid JSON list or number is refused as well, so
// the callers can look up keys without checking the type again.
Json parseAnswer(const ChannelValue& reply) {
  if (!reply.is<QString>()) fail("the SDK's answer is not a text");
  const Json answer = json::parseOrNull(reply.as<QString>());
  if (!answer.is_object()) fail("the SDK's answer is not a JSON object");
  return answer;
}

ChannelValue paymentArguments(qint64 amount, const QString& documentNr, bool skip, bool skipCustomer) {
  return channelMap({{"amount", amount},
                     {"currencyCode", SunmiSdk::kCurrency},
                     {"documentNr", documentNr},
                     {"skipReceiptPrint", skip},
                     {"skipCustomerReceiptPrint", skipCustomer}});
}

// The three texts come as stan, date, rrn, while refundPayment takes rrn, stan, date. All are
// QString, so a swapped pair would still compile. Both receipt flags are fixed to true, which
// leaves the caller no choice of printing.
ChannelValue refundArguments(qint64 amount, const QString& documentNr, const QString& stan,
                             const QString& date, const QString& rrn) {
  return channelMap({{"refundAmount", amount},
                     {"currencyCode", SunmiSdk::kCurrency},
                     {"documentNr", documentNr},
                     {"stan", stan},
                     {"transactionDate", date},
                     {"rrn", rrn},
                     {"skipReceiptPrint", true},
                     {"skipCustomerReceiptPrint", true}});
}

ChannelValue voidArguments(const std::optional<QString>& operationId, qint64 amount) {
  ChannelMap map;
  // Without an id the key is left out entirely rather than sent as null, which is why this map is
  // built by hand.
  if (operationId) map.emplace_back(ChannelValue("operationId"), ChannelValue(*operationId));
  map.emplace_back(ChannelValue("partialVoidAmount"), ChannelValue(amount));
  map.emplace_back(ChannelValue("skipReceiptPrint"), ChannelValue(true));
  map.emplace_back(ChannelValue("skipCustomerReceiptPrint"), ChannelValue(true));
  return ChannelValue(std::move(map));
}

// The ids are copied one by one because the channel takes its own list type, not a QStringList. No
// ids gives an empty list, and the key is still sent.
ChannelValue closeArguments(const QString& documentNr, const QStringList& ids, bool skip, bool skipCustomer) {
  ChannelList list;
  for (const QString& id : ids) list.emplace_back(id);
  return channelMap({{"documentNr", documentNr},
                     {"operationIdList", ChannelValue(std::move(list))},
                     {"skipReceiptPrint", skip},
                     {"skipCustomerReceiptPrint", skipCustomer}});
}

ChannelValue dayArguments(const QString& id, const QString& name) {
  return channelMap({{"operatorId", id}, {"operatorName", name}});
}

ChannelValue modeArguments(const QString& key, const QString& mode) {
  return channelMap({{"apiKey", key}, {"mode", mode}});
}

}  // namespace

SunmiSdk::SunmiSdk(std::shared_ptr<BinaryMessenger> messenger, ApiRequestLog log, QString apiKey,
                   int timeoutMs)
    : channel_(QString::fromLatin1(kChannel), std::move(messenger), timeoutMs),
      log_(std::move(log)),
      apiKey_(std::move(apiKey)) {}

// Gives the log's readable form of the arguments, which is not JSON: operator "7" named "Ann"
// becomes "{operatorId: 7, operatorName: Ann}". Anything other than a map gives "{}".
QString SunmiSdk::requestText(const ChannelValue& arguments) {
  QStringList parts;
  if (arguments.is<ChannelMap>()) {
    for (const auto& entry : arguments.as<ChannelMap>())
      parts << valueTextSunmiSdk(entry.first) + QStringLiteral(": ") + valueTextSunmiSdk(entry.second);
  }
  return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

// Copies the known keys and drops the rest. Both amounts, cardName and amountAdditionalField are
// required in either form, and CVMApplied only in a fresh answer; other keys are written as null
// when missing.
Json SunmiSdk::saleAnswer(const Json& answer, bool stored) {
  Json written = Json::object();
  written["operationId"] = memberSunmiSdk(answer, "operationId");
  written["cryptogram"] = memberSunmiSdk(answer, "cryptogram");
  written["documentNr"] = memberSunmiSdk(answer, "documentNr");
  for (const char* key : {"amountAuthorized", "amountAdditional"}) {
    const Json value = memberSunmiSdk(answer, key);
    // The JSON type itself must be an integer: 1500 passes, while the text "1500" and the fraction
    // 1500.5 throw.
    if (!value.is_number_integer()) fail(std::string(key) + " is not an integer");
    written[key] = value;
  }
  written["authCode"] = memberSunmiSdk(answer, "authCode");
  written["RRN"] = memberSunmiSdk(answer, "RRN");
  written["STAN"] = memberSunmiSdk(answer, "STAN");
  written["cardType"] = memberSunmiSdk(answer, "cardType");
  written["state"] = memberSunmiSdk(answer, "state");
  // A stored block has no "CVMApplied" key, only the written "cvmApplied", so looking it up would
  // give null and textList would throw. The empty list avoids that.
  written["cvmApplied"] = stored ? Json::array() : textList(memberSunmiSdk(answer, "CVMApplied"), "CVMApplied");
  written["receiptText"] = memberSunmiSdk(answer, "receiptText");
  written["actionCode"] = memberSunmiSdk(answer, "actionCode");
  written["cardPAN"] = memberSunmiSdk(answer, "cardPAN");
  const Json cardName = memberSunmiSdk(answer, "cardName");
  if (!cardName.is_string()) fail("cardName is not a text");
  written["cardName"] = cardName;
  written["amountAdditionalField"] =
      textList(memberSunmiSdk(answer, "amountAdditionalField"), "amountAdditionalField");
  written["dccStatus"] = stored ? Json() : memberSunmiSdk(answer, "DCCStatus");
  return written;
}

// Copies the listed keys without checking their types. For a refund answer holding only an rrn,
// the result has that rrn, refundedAmount 0 and null for the other keys.
Json SunmiSdk::amountAnswer(const Json& answer, const char* amountKey, const char* const* keys,
                            std::size_t count) {
  Json written = Json::object();
  for (std::size_t i = 0; i < count; ++i) {
    Json value = memberSunmiSdk(answer, keys[i]);
    // The std::string makes this compare characters; two plain const char pointers would be
    // compared by address.
    if (std::string(keys[i]) == amountKey && value.is_null()) value = 0;
    written[keys[i]] = value;
  }
  return written;
}

// Works on its own copy, so the caller's answer keeps the full values for the result. Anything but
// an object, such as an error text, is returned as it is.
Json SunmiSdk::loggable(Json answer) {
  if (!answer.is_object()) return answer;
  if (answer.contains("cryptogram")) answer["cryptogram"] = nullptr;
  if (answer.contains("cardPAN") && answer["cardPAN"].is_string()) {
    const QString pan = json::qs(answer["cardPAN"].get<std::string>());
    // A 16-character number becomes 12 asterisks and its last four characters. The lower bound of
    // 0 keeps the count from going negative when the value is shorter than four.
    answer["cardPAN"] = json::utf8(QString(std::max<qsizetype>(0, pan.size() - 4), u'*') + pan.right(4));
  }
  return answer;
}

// Turns a platform error into data, because C++ does not allow co_await inside a catch block and
// the callers must await the log before they throw. Other exception types pass straight through.
QCoro::Task<SunmiSdk::Reply> SunmiSdk::invoke(QString method, ChannelValue arguments) {
  Reply reply;
  try {
    reply.value = co_await channel_.invokeMethod(method, std::move(arguments));
  } catch (const PlatformException& e) {
    // A set errorCode is what callers test for failure. The message is then set as well, with
    // "null" in place of a missing one, so they can dereference both.
    reply.errorCode = e.code;
    reply.errorMessage = e.message.value_or(QStringLiteral("null"));
  }
  co_return reply;
}

// Rows are masked here rather than by each caller, so a new operation should log through this
// method and not call log_ directly.
QCoro::Task<> SunmiSdk::log(QString method, QString request, Json response, QString status) {
  ApiRequest row;
  row.method = method;
  row.apiName = kApiName;
  row.request = request;
  row.response = loggable(std::move(response));
  row.status = status;
  co_await log_(std::move(row));
}

QCoro::Task<Json> SunmiSdk::startCardPayment(qint64 amount, QString documentNr, bool skipReceiptPrint,
                                             bool skipCustomerReceiptPrint) {
  const ChannelValue arguments =
      paymentArguments(amount, documentNr, skipReceiptPrint, skipCustomerReceiptPrint);
  const QString request = requestText(arguments);
  // The arguments are const and therefore copied into the call. The request text was made
  // beforehand, so success and failure log the same one.
  const Reply reply = co_await invoke(QStringLiteral("startCardPayment"), arguments);
  if (reply.errorCode) {
    const QString text = QStringLiteral("Card payment failed: ") + *reply.errorMessage;
    co_await log(QStringLiteral("startCardPayment"), request, json::utf8(text), QStringLiteral("exception"));
    throw std::runtime_error(text.toStdString());
  }
  const Json answer = parseAnswer(reply.value);
  const Json state = memberSunmiSdk(answer, "state");
  // The row takes the SDK's own state as its status when that is a text, and "success" otherwise.
  QString status = QStringLiteral("success");
  if (state.is_string()) status = json::qs(state.get<std::string>());
  // Logged before saleAnswer, which can throw on a missing or mistyped key; the row then still
  // shows what the device answered.
  co_await log(QStringLiteral("startCardPayment"), request, answer, status);
  co_return saleAnswer(answer, false);
}

QCoro::Task<Json> SunmiSdk::refundPayment(QString documentNr, qint64 refundAmount, QString rrn, QString stan,
                                          QString transactionDate) {
  const ChannelValue arguments = refundArguments(refundAmount, documentNr, stan, transactionDate, rrn);
  const QString request = requestText(arguments);
  const Reply reply = co_await invoke(QStringLiteral("refundTransaction"), arguments);
  if (reply.errorCode) {
    const QString text = QStringLiteral("Refund failed: ") + *reply.errorMessage;
    co_await log(QStringLiteral("refundTransaction"), request, json::utf8(text), QStringLiteral("exception"));
    // The thrown text has a prefix that the log row lacks: message "Busy" is logged as "Refund
    // failed: Busy" and thrown as "Exception: Refund failed: Busy".
    throw std::runtime_error(("Exception: " + text).toStdString());
  }
  // Null is handled ahead of parseAnswer, which would throw std::invalid_argument for it before
  // any row was written. This way the refund leaves a "failed" row and throws a runtime_error.
  if (reply.value.isNull()) {
    co_await log(QStringLiteral("refundTransaction"), request, "null", QStringLiteral("failed"));
    throw std::runtime_error("Refund failed");
  }
  const Json answer = parseAnswer(reply.value);
  const Json refundStatus = memberSunmiSdk(answer, "refundStatus");
  QString status = QStringLiteral("success");
  if (refundStatus.is_string()) status = json::qs(refundStatus.get<std::string>());
  co_await log(QStringLiteral("refundTransaction"), request, answer, status);
  // The caller gets the refund's outcome in refundStatus, because a status other than success does
  // not throw here.
  co_return amountAnswer(answer, "refundedAmount", kRefundKeys, std::size(kRefundKeys));
}

QCoro::Task<Json> SunmiSdk::voidTransaction(std::optional<QString> operationId, qint64 partialVoidAmount) {
  const ChannelValue arguments = voidArguments(operationId, partialVoidAmount);
  const QString request = requestText(arguments);
  const Reply reply = co_await invoke(QStringLiteral("voidTransaction"), arguments);
  if (reply.errorCode) {
    const QString text = QStringLiteral("Void transaction failed: ") + *reply.errorMessage;
    co_await log(QStringLiteral("voidTransaction"), request, json::utf8(text), QStringLiteral("exception"));
    throw std::runtime_error(("Exception: " + text).toStdString());
  }
  const Json answer = parseAnswer(reply.value);
  co_await log(QStringLiteral("voidTransaction"), request, answer, QStringLiteral("success"));
  // voidStatus is handed back as received, and a missing voidedAmount becomes 0.
  co_return amountAnswer(answer, "voidedAmount", kVoidKeys, std::size(kVoidKeys));
}

// Shared by closeDocument and closeDay; `method` names both the channel call and the log row, and
// `failure` opens the error text. For closeDay, message "Busy" with code "E1" gives "Close day
// failed: 'Busy E1'.".
QCoro::Task<> SunmiSdk::closing(QString method, ChannelValue arguments, QString failure) {
  const QString request = requestText(arguments);
  const Reply reply = co_await invoke(method, arguments);
  if (reply.errorCode) {
    const QString text = failure + QStringLiteral(" failed: '") + *reply.errorMessage + u' ' +
                         *reply.errorCode + QStringLiteral("'.");
    co_await log(method, request, json::utf8(text), QStringLiteral("exception"));
    throw std::runtime_error(text.toStdString());
  }
  // The reply is not parsed, so even null counts as success and is logged as the text "null".
  co_await log(method, request, json::utf8(valueTextSunmiSdk(reply.value)), QStringLiteral("success"));
}

QCoro::Task<> SunmiSdk::closeDocument(QString documentNr, QStringList operationIdList, bool skipReceiptPrint,
                                      bool skipCustomerReceiptPrint) {
  ChannelValue arguments =
      closeArguments(documentNr, operationIdList, skipReceiptPrint, skipCustomerReceiptPrint);
  co_await closing(QStringLiteral("closeDocument"), std::move(arguments), QStringLiteral("Close document"));
}

QCoro::Task<> SunmiSdk::closeDay(QString operatorId, QString operatorName) {
  ChannelValue arguments = dayArguments(operatorId, operatorName);
  co_await closing(QStringLiteral("closeDay"), std::move(arguments), QStringLiteral("Close day"));
}

QCoro::Task<> SunmiSdk::setApplicationMode(QString mode) {
  // This map holds the API key, so it must not go through requestText as the other operations'
  // arguments do.
  const ChannelValue arguments = modeArguments(apiKey_, mode);
  // The key never reaches a log: the row holds the mode alone.
  const QString request = QStringLiteral("{mode: ") + mode + QStringLiteral("}");
  const Reply reply = co_await invoke(QStringLiteral("setApplicationMode"), arguments);
  if (reply.errorCode) {
    const QString text = QStringLiteral("ERROR_MESSAGE: ") + *reply.errorMessage +
                         QStringLiteral("\n ERROR CODE ") + *reply.errorCode + QStringLiteral(".");
    co_await log(QStringLiteral("setApplicationMode"), request, json::utf8(text),
                 QStringLiteral("exception"));
    // The thrown text differs from the logged one: code "E1" and message "Busy" give
    // "PlatformException(E1, Busy, null, null)". Passing both values to a single arg() call keeps
    // a "%2" inside the code from being taken for a placeholder.
    throw std::runtime_error(QStringLiteral("PlatformException(%1, %2, null, null)")
                                 .arg(*reply.errorCode, *reply.errorMessage)
                                 .toStdString());
  }
  co_await log(QStringLiteral("setApplicationMode"), request, json::utf8(valueTextSunmiSdk(reply.value)),
               QStringLiteral("success"));
}

// The text to print is also part of the logged request, at full length.
QCoro::Task<> SunmiSdk::printPlaintext(QString text) {
  const ChannelValue arguments = channelMap({{"text", text}});
  const QString request = requestText(arguments);
  const Reply reply = co_await invoke(QStringLiteral("printPlaintext"), arguments);
  if (reply.errorCode) {
    const QString failure = QStringLiteral("Failed to print: '") + *reply.errorMessage + QStringLiteral("'.");
    co_await log(QStringLiteral("printPlaintext"), request, json::utf8(failure), QStringLiteral("exception"));
    throw std::runtime_error(failure.toStdString());
  }
  co_await log(QStringLiteral("printPlaintext"), request, json::utf8(valueTextSunmiSdk(reply.value)),
               QStringLiteral("success"));
}
