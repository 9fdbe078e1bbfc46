#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/partner_portal_access_type.h"

class PartnerAccessTypesRepository;

struct PartnerCreateAccessTypePrepare {
  QString toString() const { return QStringLiteral("PartnerCreateAccessTypeEvent.prepeare()"); }
};
struct PartnerCreateAccessTypeCreate {
  QString name;
  PartnerAccessGroups groups;
  QString toString() const;
};
using PartnerCreateAccessTypeEvent = std::variant<PartnerCreateAccessTypePrepare, PartnerCreateAccessTypeCreate>;

// `initialAccessesGroups` and `defaultName` are the form's starting point;
// none in an error means preparing failed.
struct PartnerCreateAccessTypeState {
  enum class Kind { initial, preparing, idle, saving, success, error };
  Kind kind = Kind::initial;
  std::optional<PartnerAccessGroups> initialAccessesGroups;
  std::optional<QString> defaultName;
  std::shared_ptr<const PartnerAccessTypeProfile> profile;  // of success
  std::exception_ptr error;
  QString errorText;

  bool operator==(const PartnerCreateAccessTypeState& other) const;
  QString toString() const;
};

// A new access type from scratch, or a copy of an opened one (the profile,
// or its id to read it by). One per opened creation or copy page.
//
//   initial ──> preparing ──> idle ──> saving ──> success | error ──> idle
//                   └──> error (no groups) ── prepare ──> preparing
//
// One event at a time; events that come meanwhile are dropped. Once the back
// office has given the new type's id, a later save of the same page goes on
// with that type instead of creating another.
class PartnerCreateAccessTypeBloc
    : public Bloc<std::variant<PartnerCreateAccessTypeEvent>, PartnerCreateAccessTypeState> {
 public:
  using ErrorHook = std::function<void(std::exception_ptr)>;

  PartnerCreateAccessTypeBloc(std::shared_ptr<PartnerAccessTypesRepository> repository,
                              std::shared_ptr<const PartnerAccessTypeProfile> copyTarget = nullptr,
                              std::optional<PartnerAccessTypeId> copyTargetId = std::nullopt, ErrorHook onError = {});
  QString name() const override { return QStringLiteral("PartnerCreateAccessTypeBloc"); }

  void send(PartnerCreateAccessTypeEvent event) { add(std::move(event)); }

 private:
  // What a save already made: the id and name the back office holds.
  struct Created {
    PartnerAccessTypeId id;
    QString name;
  };

  QCoro::Task<> onEvent(const PartnerCreateAccessTypeEvent& event, Emit& emitter);
  QCoro::Task<> prepare(Emit& emitter);
  QCoro::Task<> create(PartnerCreateAccessTypeCreate event, Emit& emitter);

  std::shared_ptr<PartnerAccessTypesRepository> repository_;
  std::shared_ptr<const PartnerAccessTypeProfile> copyTarget_;
  std::optional<PartnerAccessTypeId> copyTargetId_;
  ErrorHook onError_;
  std::shared_ptr<std::optional<Created>> created_ = std::make_shared<std::optional<Created>>();
};
