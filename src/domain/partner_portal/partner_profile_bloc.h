#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/repositories/partner_repository.h"

struct PartnerReload {
  bool operator==(const PartnerReload&) const = default;
};
struct PartnerEdit {
  UpdatePartnerInfoFormData inputData;
  bool operator==(const PartnerEdit&) const = default;
};
struct PartnerDelete {
  bool operator==(const PartnerDelete&) const = default;
};
using PartnerEvent = std::variant<PartnerReload, PartnerEdit, PartnerDelete>;

// The profile of one partner as its pages show it. Loading and error keep
// the profile shown before (none when nothing was loaded yet); saved is the
// one-shot outcome of an edit, followed at once by data.
struct PartnerState {
  enum class Kind { initial, loading, data, error, saved, deleted };
  Kind kind = Kind::initial;
  std::shared_ptr<const PartnerInfo> info;
  std::exception_ptr error;
  QString errorText;  // the failure as the user reads it, by which errors compare

  // The profile compares by identity: a reload brings a new one even when
  // nothing in it changed.
  bool operator==(const PartnerState& other) const {
    return kind == other.kind && info == other.info && errorText == other.errorText;
  }
  bool hasProfile() const { return info != nullptr; }
  QString toString() const;
};

// One partner's profile: the signed-in partner's own (no id) or a
// sub-partner's. Reloads and deletes are dropped while one of their kind
// runs, a newer edit supersedes a running one, and every event that the
// state does not take is dropped on arrival. A failure of a loaded profile
// ends back in data with the profile from before.
//
//   initial ─reload─> loading ──> data <──────────────┐
//                        └──> error (no profile)       │
//   data ─reload|edit|delete─> loading(profile) ──> data | saved ─> data | deleted
//                                 └──> error(profile) ─┘
class PartnerBloc : public Bloc<std::variant<PartnerReload, PartnerEdit, PartnerDelete>, PartnerState> {
 public:
  // Where a failure is reported (the machine's error hook); shows nothing.
  using ErrorHook = std::function<void(std::exception_ptr)>;

  PartnerBloc(std::optional<PartnerId> partnerId, std::shared_ptr<PartnerRepository> repository,
              ErrorHook onError = {});

  void add(PartnerEvent event);
  // Whether `state` takes `event` for the partner `partnerId`.
  static bool accepts(const PartnerState& state, const PartnerEvent& event, std::optional<PartnerId> partnerId);
  // A partner that owns merchant accounts or sub-partners is never deleted.
  static bool ownsAnything(const PartnerInfo& info) {
    return info.merchantsCount > 0 || info.subPartnersCount > 0;
  }

  const std::optional<PartnerId>& partnerId() const { return partnerId_; }
  QString name() const override { return QStringLiteral("PartnerBloc"); }

 private:
  QCoro::Task<> handleReload(const PartnerReload& event, Emit& out);
  QCoro::Task<> handleEdit(const PartnerEdit& event, Emit& out);
  QCoro::Task<> handleDelete(const PartnerDelete& event, Emit& out);

  std::optional<PartnerId> partnerId_;
  std::shared_ptr<PartnerRepository> repository_;
  ErrorHook onError_;
};
