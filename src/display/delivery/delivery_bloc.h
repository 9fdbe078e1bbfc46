#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/clock.h"
#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_client.h"

struct DeliveryEventFetch {
  bool notifyNew = false;
  // The read after a stage change: the cards on the board keep their places.
  bool keepPlaces = false;
};
struct DeliveryEventPressDelivery {
  QString orderId;
  QString status;
  QString note;  // the cancel reason for "6"
  std::optional<QString> cookTime;
};
struct DeliveryPrintEvent {
  QString orderId;
};
struct DeliverySortEvent {};
struct DeliverySortResetEvent {};
using DeliveryEvent = std::variant<DeliveryEventFetch, DeliveryEventPressDelivery, DeliveryPrintEvent,
                                   DeliverySortEvent, DeliverySortResetEvent>;

enum class DeliveryType { pickup, delivery };

struct DeliveryState {
  enum class Status { initial, loading, completed, failed };

  Status status = Status::initial;
  std::vector<AOrder> deliveries;
  std::vector<AOrder> sorting;
  QString dateFormat;
  bool showSorted = false;
  QString error;
  // Client names by id, for the cards.
  QHash<QString, QString> clientNames;
  // Counts every delivered state so that two equal boards in a row still
  // reach the screen after a refresh.
  int revision = 0;

  bool operator==(const DeliveryState& other) const {
    return status == other.status && revision == other.revision && showSorted == other.showSorted &&
           error == other.error && dateFormat == other.dateFormat;
  }
};

// The delivery board's engine, one for the signed-in employee: the board,
// its stages, the new-order notice with its automatic printing, and the
// reminder that keeps sounding while an order waits for an answer. It lives
// beyond the board page, so the reminder goes on after the board is left.
class DeliveryBloc : public Bloc<DeliveryEvent, DeliveryState> {
 public:
  struct Services {
    // Orders of this sales point, newest id first; empty on a failed read.
    std::function<QCoro::Task<std::vector<AOrder>>()> fetch;
    // Orders whose delivery record was made between the two times.
    std::function<QCoro::Task<std::vector<AOrder>>(QDateTime, QDateTime)> searchRange;
    // Answers whether the back office stored the status.
    std::function<QCoro::Task<bool>(Json)> updateStatus;
    // The decoded "interface.delivery" row, an empty object when none.
    std::function<QCoro::Task<Json>()> readOptions;
    // The name of an item, none when it is unknown.
    std::function<QCoro::Task<std::optional<QString>>(QString)> itemName;
    // The local clients, read again at every fetch.
    std::function<QCoro::Task<std::vector<SClient>>()> clients;
    // The card date format ("dateFormatString"), empty for the default.
    std::function<QString()> dateFormat;
    // Each throws when the document could not be printed.
    std::function<QCoro::Task<>(QString)> printReceipt;
    std::function<QCoro::Task<>(QString)> printKitchen;
    // The top-bar notice of a new order.
    std::function<void()> notifyNewOrder;
    std::function<void(QString)> playSound;
    // The route shown now; the reminder keeps quiet on the sign-in ("/").
    std::function<QString()> currentRoute;
    std::shared_ptr<Clock> clock;
  };

  explicit DeliveryBloc(Services services);
  ~DeliveryBloc() override;

  // The sort panel's choices, read by the sorted view.
  std::optional<QDateTime> dateFrom;
  std::optional<QDateTime> dateTo;
  DeliveryType deliveryType = DeliveryType::delivery;
  QString stageFilter = QStringLiteral("0");
  std::optional<QString> searchText;
  bool isSorted = false;

  bool reminderRunning() const { return reminder_ != nullptr; }
  // Stops the reminder (the exits to the PIN screen).
  void stopReminder();

 private:
  QCoro::Task<> onFetch(const DeliveryEventFetch& event, Emit& out);
  QCoro::Task<> onPress(const DeliveryEventPressDelivery& event, Emit& out);
  QCoro::Task<> onPrint(const DeliveryPrintEvent& event, Emit& out);
  QCoro::Task<> onSort(const DeliverySortEvent& event, Emit& out);
  QCoro::Task<> onReset(const DeliverySortResetEvent& event, Emit& out);

  DeliveryState next(const Emit& out, DeliveryState::Status status) const;
  // The order of the board, or else of the held period, with that id.
  AOrder* findShown(const QString& orderId);
  void armReminder();
  void reminderTick();

  Services services_;
  std::vector<AOrder> deliveries_;
  std::vector<AOrder> sortedList_;
  QString dateFormat_;
  QHash<QString, QString> clientNames_;
  std::unique_ptr<Clock::Alarm> reminder_;
  std::unique_ptr<Clock::Alarm> spentReminder_;
  mutable int revision_ = 0;
};
