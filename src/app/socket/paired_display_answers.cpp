#include "app/socket/paired_display_answers.h"

#include <QObject>

#include <exception>

#include "core/json/json.h"
#include "core/utils/old_utils.h"
#include "data/sources/socket/mes_socket.h"

namespace {

QMetaObject::Connection& listener() {
  static QMetaObject::Connection connection;
  return connection;
}

}  // namespace

namespace PairedDisplayAnswers {

std::optional<TerminalEvent> eventOf(const MesSocket& message, const QString& pairedWorkplace,
                                     const QString& sender) {
  if (pairedWorkplace.isEmpty() || message.wpid != pairedWorkplace) return std::nullopt;
  if (message.holds(QStringLiteral("customer_screen_pay_completed"))) {
    const QString orderId = message.details.is_object() ? json::text(message.details, "orderid") : QString();
    return TerminalCustomerScreenPayCompleted{orderId, sender};
  }
  if (message.holds(QStringLiteral("payment_failed"))) return TerminalCustomerScreenPaymentFailed{sender};
  return std::nullopt;
}

void subscribe(std::function<QString()> pairedWorkplace, std::function<void(TerminalEvent)> add) {
  QObject::disconnect(listener());
  listener() = QObject::connect(
      &ChangeStreams::instance(), &ChangeStreams::customerScreenAction,
      [paired = std::move(pairedWorkplace), add = std::move(add)](const Json& map, const QString& sender) {
        MesSocket message;
        try {
          message = MesSocket::fromJson(map);
        } catch (const std::exception&) {
          return;  // not an envelope: no answer of the display
        }
        if (std::optional<TerminalEvent> event = eventOf(message, paired(), sender)) add(std::move(*event));
      });
}

void unsubscribeForTests() {
  QObject::disconnect(listener());
}

}  // namespace PairedDisplayAnswers
