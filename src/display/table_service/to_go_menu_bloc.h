#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/order_header.h"

class GetRemoteOrder;

enum class ToGoMenuBlocStatus { initial, loading, completed, failed, created, showDialog };

// The client of a to-go order being created.
struct ToGoClient {
  QString name;
  QString phone;
  QString email;
  bool operator==(const ToGoClient&) const = default;
};

struct ToGoMenuState {
  ToGoMenuBlocStatus status = ToGoMenuBlocStatus::initial;
  std::vector<DOrder> orders;  // the open to-go orders of the shift, highest number first
  QString name;
  QString phone;
  QString email;
  std::optional<QString> error;
  std::optional<QString> note;  // composed by a successful create
  std::optional<QString> nameError;
  std::optional<QString> phoneError;
  std::optional<QString> emailError;
  // With `created`: the client the new order is opened for.
  std::optional<ToGoClient> client;
};

struct ToGoMenuLoadToGoOrdersEvent {};
struct ToGoMenuCreateNameChanged {
  QString text;
};
struct ToGoMenuCreatePhoneChanged {
  QString text;
};
struct ToGoMenuCreateEmailChanged {
  QString text;
};
struct ToGoMenuCreate {};
struct ToGoMenuClear {};

using ToGoMenuEvent = std::variant<ToGoMenuLoadToGoOrdersEvent, ToGoMenuCreateNameChanged, ToGoMenuCreatePhoneChanged,
                                   ToGoMenuCreateEmailChanged, ToGoMenuCreate, ToGoMenuClear>;

// The open to-go orders of the shift and the client form of a new one.
//
//   load:    loading -> showDialog | failed (with error)
//   typing:  completed (every edit clears the three field errors)
//   create:  loading -> created (note and client) | failed (field errors)
//   clear:   initial, the form emptied
//
// The new order is opened with the client of its `created` state, so the
// client goes with the order being created and no other.
//
// Lives for the application (one per employee).
class ToGoMenuBloc : public Bloc<ToGoMenuEvent, ToGoMenuState> {
 public:
  struct Services {
    std::shared_ptr<GetRemoteOrder> remoteOrder;
    std::function<std::optional<QString>(const QString& key)> preference;
    // The phone mask in force ("phone_format"; "#" stands for a digit).
    std::function<QString()> phoneMask;
  };

  explicit ToGoMenuBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("ToGoMenuBloc"); }

 private:
  QCoro::Task<> onLoad(const ToGoMenuLoadToGoOrdersEvent& event, Emit& emitter);
  QCoro::Task<> onNameChanged(const ToGoMenuCreateNameChanged& event, Emit& emitter);
  QCoro::Task<> onPhoneChanged(const ToGoMenuCreatePhoneChanged& event, Emit& emitter);
  QCoro::Task<> onEmailChanged(const ToGoMenuCreateEmailChanged& event, Emit& emitter);
  QCoro::Task<> onCreate(const ToGoMenuCreate& event, Emit& emitter);
  QCoro::Task<> onClear(const ToGoMenuClear& event, Emit& emitter);

  Services services_;
};

// The name field's formatter: the first character upper-cased.
class CapitalizeFirstLetterFormatter {
 public:
  static QString format(const QString& text);
};

namespace ToGoMenuRules {

// The note of a new order: "name: <name>." then "phone: <phone>." and
// "email: <e-mail>" for what was given.
QString note(const ToGoClient& client);
// "Order 1042, 5:08 PM": the note (or "Order " and the number), then the
// creation time today or the date on an earlier day, in `locale`.
QString title(const DOrder& order, const QDateTime& now, const QString& locale);
// The error of a phone typed through `mask`, none when it fills the mask or
// is empty.
std::optional<QString> phoneError(const QString& phone, const QString& mask);
// The entry acts for an employee who is working: the newest time-card
// record is a clock-in (state "1"), or the end of a break (state "1", event "1").
bool entryActs(const std::optional<QString>& state, bool enabled);

}  // namespace ToGoMenuRules
