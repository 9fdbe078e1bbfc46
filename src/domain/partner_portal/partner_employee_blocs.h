#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/bloc/record_list.h"
#include "data/models/partner_portal_employee.h"

class PartnerEmployeesRepository;

// ---- The catalogue of the partner's employees --------------------------------

using PartnerEmployeeCatalogReload = RecordListLoad;
using PartnerEmployeeCatalogState = RecordListState<PartnerEmployee>;

// The employees section's list, shared by its side panel and its pages. A
// reload that comes while one runs is dropped; a failed one keeps the list
// shown before, when there was one. The failure's details go to the log and
// to `onError`; the list says it in the general words.
class PartnerEmployeeCatalogBloc : public RecordList<PartnerEmployee> {
 public:
  using ErrorHook = std::function<void(std::exception_ptr)>;

  explicit PartnerEmployeeCatalogBloc(std::shared_ptr<PartnerEmployeesRepository> repository, ErrorHook onError = {});
  QString name() const override { return QStringLiteral("PartnerEmployeeCatalogBloc"); }
};

// ---- An invitation ------------------------------------------------------------

struct InvitePartnerEmployeeInvite {
  InvitePartnerEmployeeFormData formData;
  QString toString() const {
    return QStringLiteral("InvitePartnerEmployeeEvent.invite(formData: ") + formData.toString() + QLatin1Char(')');
  }
};

struct InvitePartnerEmployeeState {
  enum class Kind { idle, loading, success, error };
  Kind kind = Kind::idle;
  std::exception_ptr error;
  QString errorText;

  bool operator==(const InvitePartnerEmployeeState& other) const {
    return kind == other.kind && errorText == other.errorText;
  }
  QString toString() const;
};

// idle ──> loading ──> success | error; an invitation that comes while one
// runs is dropped, and an error stays until the next invitation.
class InvitePartnerEmployeeBloc : public Bloc<std::variant<InvitePartnerEmployeeInvite>, InvitePartnerEmployeeState> {
 public:
  explicit InvitePartnerEmployeeBloc(std::shared_ptr<PartnerEmployeesRepository> repository);
  QString name() const override { return QStringLiteral("InvitePartnerEmployeeBloc"); }

 private:
  QCoro::Task<> onInvite(const InvitePartnerEmployeeInvite& event, Emit& emitter);

  std::shared_ptr<PartnerEmployeesRepository> repository_;
};

// ---- One employee -------------------------------------------------------------

struct PartnerEmployeeReload {
  QString toString() const { return QStringLiteral("PartnerEmployeeEvent.reload()"); }
};
struct PartnerEmployeeUpdateAccessType {
  PartnerAccessType accessType;
  QString toString() const {
    return QStringLiteral("PartnerEmployeeEvent.updateAccessType(accessType: ") + accessType.toString() +
           QLatin1Char(')');
  }
};
struct PartnerEmployeeDelete {
  QString toString() const { return QStringLiteral("PartnerEmployeeEvent.delete()"); }
};
using PartnerEmployeeEvent = std::variant<PartnerEmployeeReload, PartnerEmployeeUpdateAccessType, PartnerEmployeeDelete>;

// Employees compare by identity: a read-back is a new employee even when it
// holds the same values.
struct PartnerEmployeeState {
  enum class Kind { initial, loading, idle, updated, deleted, error };
  Kind kind = Kind::initial;
  std::shared_ptr<const PartnerEmployee> employee;
  std::exception_ptr error;
  QString errorText;

  bool operator==(const PartnerEmployeeState& other) const {
    return kind == other.kind && employee == other.employee && errorText == other.errorText;
  }
  QString toString() const;
};

// One opened employee, from its page's opening to its closing.
//
//   initial ──> idle ──> loading ──> updated | deleted | error ──> idle
//      └──> error (no employee) ── reload ──> idle
//
// One event at a time: any event that comes while one runs is dropped.
class PartnerEmployeeBloc : public Bloc<std::variant<PartnerEmployeeEvent>, PartnerEmployeeState> {
 public:
  using ErrorHook = std::function<void(std::exception_ptr)>;

  PartnerEmployeeBloc(std::shared_ptr<PartnerEmployeesRepository> repository, qint64 id, ErrorHook onError = {});
  QString name() const override { return QStringLiteral("PartnerEmployeeBloc"); }
  qint64 id() const { return id_; }

  void send(PartnerEmployeeEvent event) { add(std::move(event)); }

 private:
  QCoro::Task<> onEvent(const PartnerEmployeeEvent& event, Emit& emitter);
  QCoro::Task<> reload(Emit& emitter);
  QCoro::Task<> updateAccessType(PartnerAccessType accessType, Emit& emitter);
  QCoro::Task<> remove(Emit& emitter);

  std::shared_ptr<PartnerEmployeesRepository> repository_;
  qint64 id_;
  ErrorHook onError_;
};
