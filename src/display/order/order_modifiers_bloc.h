#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_modifier.h"

class GetLocalModifiers;

// The modifiers that can go with an item, and the seat and quantity chosen
// for the line in a modifier panel. One instance serves every edition.

struct OrderModifiersGetModifiers {
  QString itemId;
  QString parentId;  // the item's category
  bool isCustomItem = false;
};
struct OrderModifiersSelectSeat {
  int seat = 1;     // a position in the order's seat labels; -1 the shared seat
  QString caption;  // "Seat " and the label, "center" or "All Seats"
};
struct OrderModifiersSelectQuantity {
  int quantity = 0;
  std::optional<int> count;
};
struct OrderModifiersDispose {};
struct OrderModifiersChangeItemSeat {};
using OrderModifiersEvent = std::variant<OrderModifiersGetModifiers, OrderModifiersSelectSeat, OrderModifiersSelectQuantity,
                                         OrderModifiersDispose, OrderModifiersChangeItemSeat>;

enum class OrderModifiersBlocStatus { initial, completed, failed };

struct OrderModifiersState {
  OrderModifiersBlocStatus status = OrderModifiersBlocStatus::initial;
  std::vector<SModifier> modifiers;
  int selectedSeat = 1;
  QString selectedSeatName = QStringLiteral("Seat 1");
  int selectedQuantity = 0;
  std::optional<QString> error;  // the last failure's text, for one state only

  bool operator==(const OrderModifiersState&) const = default;
};

class OrderModifiersBloc : public Bloc<OrderModifiersEvent, OrderModifiersState> {
 public:
  struct Services {
    std::shared_ptr<GetLocalModifiers> modifiers;
    std::function<QStringList()> seatLabels;  // the order engine's, in insertion order
  };

  explicit OrderModifiersBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("OrderModifiersBloc"); }

  // The reader the main edition's panels use directly.
  const std::shared_ptr<GetLocalModifiers>& getLocalModifiers() const { return services_.modifiers; }

  // The seat position a caption stands for: "center" keeps `position`, "Seat "
  // and a label its place among the labels, any other caption -1. Throws on
  // a caption shorter than the prefix.
  static int seatPosition(const QString& caption, int position, const QStringList& labels);

 private:
  QCoro::Task<> getModifiers(const OrderModifiersGetModifiers& event, Emit& emitter);
  QCoro::Task<> selectSeat(const OrderModifiersSelectSeat& event, Emit& emitter);
  QCoro::Task<> selectQuantity(const OrderModifiersSelectQuantity& event, Emit& emitter);
  QCoro::Task<> dispose(const OrderModifiersDispose& event, Emit& emitter);
  QCoro::Task<> changeItemSeat(const OrderModifiersChangeItemSeat& event, Emit& emitter);
  QCoro::Task<> fail(std::exception_ptr error, const char* method, Emit& emitter);

  Services services_;
};
