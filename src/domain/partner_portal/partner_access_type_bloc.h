#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/partner_portal_access_type.h"

class PartnerAccessTypesRepository;

struct PartnerAccessTypeReload {
  QString toString() const { return QStringLiteral("PartnerAccessTypeEvent.reload()"); }
};
struct PartnerAccessTypeUpdate {
  QString name;
  PartnerAccessGroups accessGroups;
  QString toString() const;
};
struct PartnerAccessTypeDelete {
  QString toString() const { return QStringLiteral("PartnerAccessTypeEvent.delete()"); }
};
using PartnerAccessTypeEvent = std::variant<PartnerAccessTypeReload, PartnerAccessTypeUpdate, PartnerAccessTypeDelete>;

// Profiles compare by identity: a read-back is a new profile even when it
// holds the same values.
struct PartnerAccessTypeState {
  enum class Kind { initial, loading, idle, error, updated, deleted };
  Kind kind = Kind::initial;
  std::shared_ptr<const PartnerAccessTypeProfile> profile;
  std::exception_ptr error;
  QString errorText;

  bool operator==(const PartnerAccessTypeState& other) const {
    return kind == other.kind && profile == other.profile && errorText == other.errorText;
  }
  QString toString() const;
};

// One opened access type, from its page's opening to its closing.
//
//   initial ──> idle ──> loading ──> updated | deleted | error ──> idle
//      └──> error (no profile) ── reload ──> idle
//
// One event at a time: any event that comes while one runs is dropped, so a
// type is never saved twice at once nor deleted while it is saved.
class PartnerAccessTypeBloc : public Bloc<std::variant<PartnerAccessTypeEvent>, PartnerAccessTypeState> {
 public:
  using ErrorHook = std::function<void(std::exception_ptr)>;

  PartnerAccessTypeBloc(std::shared_ptr<PartnerAccessTypesRepository> repository, PartnerAccessTypeId id,
                        ErrorHook onError = {});
  QString name() const override { return QStringLiteral("PartnerAccessTypeBloc"); }
  PartnerAccessTypeId id() const { return id_; }

  void send(PartnerAccessTypeEvent event) { add(std::move(event)); }

 private:
  QCoro::Task<> onEvent(const PartnerAccessTypeEvent& event, Emit& emitter);
  QCoro::Task<> reload(Emit& emitter);
  QCoro::Task<> update(PartnerAccessTypeUpdate event, Emit& emitter);
  QCoro::Task<> remove(Emit& emitter);

  std::shared_ptr<PartnerAccessTypesRepository> repository_;
  PartnerAccessTypeId id_;
  ErrorHook onError_;
};
