#pragma once

#include <variant>

#include "core/bloc/bloc.h"

// The total of the order as it stood when it was opened from the order list
// or the Yorv tables: the baseline the Yorv drawer and the register's bar
// compare the order with before they leave it. 0.0 when no order was opened
// through such a place.
struct DrawerOrderState {
  double total = 0.0;
  bool operator==(const DrawerOrderState&) const = default;
};

struct DrawerOrderUpdated {
  double total = 0.0;
};
struct DrawerOrderReset {};

using DrawerOrderEvent = std::variant<DrawerOrderUpdated, DrawerOrderReset>;

// Lives for the application (BlocUtils, device scope). An event that arrives
// while another is handled is dropped.
class DrawerOrderBloc : public Bloc<DrawerOrderEvent, DrawerOrderState> {
 public:
  explicit DrawerOrderBloc(QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("DrawerOrderBloc"); }
};
