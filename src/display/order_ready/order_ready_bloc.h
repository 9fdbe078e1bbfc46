#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/alarm_slot.h"
#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "data/db/connection_type.h"
#include "data/models/order_header.h"
#include "data/models/s_automated_point.h"

class ChangeStreams;
class Clock;
class GetLocalSettings;

// One order on the board, read from a row of the report.
struct OrderReadyOrderModel {
  QString idout;
  double status0Count = 0;
  double status1Count = 0;
  double status2Count = 0;
  std::optional<QString> clientName;    // none for the sales point's cash client
  std::optional<DOrderType> orderType;  // none when no kind has the stored code

  bool operator==(const OrderReadyOrderModel&) const = default;

  // Throws std::runtime_error for counts that are no numbers and a client id
  // or name that is neither text nor absent.
  static OrderReadyOrderModel fromJson(const Json& row, const std::optional<QString>& cashClientId);
};

struct OrderReadyFetchData {};

using OrderReadyEvent = std::variant<OrderReadyFetchData>;

enum class OrderReadyBlocStatus { initial, loading, completed, error };

struct OrderReadyState {
  OrderReadyBlocStatus status = OrderReadyBlocStatus::initial;
  std::vector<OrderReadyOrderModel> newOrders;    // still being prepared
  std::vector<OrderReadyOrderModel> readyOrders;  // ready to collect
  std::optional<QString> error;
  std::optional<SAutomatedPoint> sAutomatedPoint;

  bool operator==(const OrderReadyState&) const = default;
};

// The board's two lists, read by one report query to the server.
//
//   fetch: (any) -> loading -> completed | error   (the lists stay while loading
//                                                  and after a failure)
//
// Fetches run side by side; only the newest one started is applied, so a
// slow answer never replaces a newer board. A change notice naming
// "TableService" fetches at once while the board is shown, and every such
// notice re-arms one fetch 30 s after the last notice, made when the board
// is shown then. `subscribe` (the board opening) renews the subscription.
//
// Lives for the application (the shell keeps it per device).
class OrderReadyBloc : public Bloc<OrderReadyEvent, OrderReadyState> {
 public:
  static constexpr qint64 kRefreshAfterNoticeMs = 30'000;

  struct Services {
    std::shared_ptr<GetLocalSettings> settings;
    std::function<std::optional<QString>(const QString& key)> preference;
    // Points the shared client at the back office or the venue's server and
    // answers its dialect.
    std::function<QCoro::Task<ConnectionType>()> endpoint;
    // POST "/getReport" {"query": ...} with the bearer token "token": the
    // reply's data, none without a reply. Throws on a failed request.
    std::function<QCoro::Task<std::optional<Json>>(QString query)> report;
    Clock* clock = nullptr;  // the application's clock when none
    // The route name shown now.
    std::function<QString()> currentName;
    ChangeStreams* changes = nullptr;
  };

  explicit OrderReadyBloc(Services services, QObject* parent = nullptr);
  ~OrderReadyBloc() override;

  QString name() const override { return QStringLiteral("OrderReadyBloc"); }

  // Orders with a line new or cooking are in progress; else with a line
  // ready they are ready; the rest leave the board.
  static void split(std::vector<OrderReadyOrderModel> orders, OrderReadyState& into);
  // Keeps the orders whose kind's stored code is one of the comma-separated
  // `orderTypes`; an empty text keeps every order.
  static std::vector<OrderReadyOrderModel> ofKinds(std::vector<OrderReadyOrderModel> orders,
                                                   const QString& orderTypes);

  void subscribe();
  void onChangeNotice(const QString& notice);

 private:
  QCoro::Task<> onFetch(const OrderReadyFetchData& event, Emit& emitter);
  void refreshAfterQuiet();
  bool boardShown() const;

  Services services_;
  std::uint64_t generation_ = 0;
  QMetaObject::Connection notices_;
  AlarmSlot quietAlarm_;
};
