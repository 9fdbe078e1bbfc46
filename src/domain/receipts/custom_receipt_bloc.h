#pragma once

#include <QString>

#include <variant>

#include "core/bloc/bloc.h"

// The state machine of custom receipts, which no screen drives yet: it
// takes every event and stays in its one state, so that a screen may send
// it events before custom receipts have anything to do.
struct CustomReceiptInitial {
  bool operator==(const CustomReceiptInitial&) const = default;
};
using CustomReceiptState = std::variant<CustomReceiptInitial>;

struct CustomReceiptEvent {};
using CustomReceiptEvents = std::variant<CustomReceiptEvent>;

// Made anew for each request of the service registry.
class CustomReceiptBloc : public Bloc<CustomReceiptEvents, CustomReceiptState> {
 public:
  explicit CustomReceiptBloc(QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("CustomReceiptBloc"); }

 private:
  QCoro::Task<> onEvent(const CustomReceiptEvent& event, Emit& emitter);
};
