#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/partner_portal_merchant.h"
#include "data/models/partner_portal_tree.h"

class MerchantRepository;
class PartnerRepository;

// What one re-assign dialog moves: a sub-partner or a merchant account.
using ReassignedOwnership = std::variant<PartnerOwnership, MerchantOwnership>;

struct ReassignReloadPartners {
  bool operator==(const ReassignReloadPartners&) const = default;
};
// None moves to the signed-in partner.
struct ReassignToPartner {
  std::optional<PartnerId> partnerId;
  bool operator==(const ReassignToPartner&) const = default;
};

struct ReassignOwnerPartnerState {
  enum class Kind { initial, loading, idle, error, success };
  Kind kind = Kind::initial;
  std::optional<std::vector<Partner>> partners;
  QString message;                   // error: the failure's text form
  std::optional<PartnerId> newOwnerId;  // success

  bool operator==(const ReassignOwnerPartnerState&) const = default;
  QString toString() const;
};

// The re-assign dialog's machine: the partner tree to choose the new owner
// from (a moved partner and everything below it left out) and the move.
//
//   initial ──> loading ──> idle ──(move)──> loading ──> success ──> idle
//                  └──────> error            └─────────> error ───> idle
//
// A reload while one runs is dropped; moves run one at a time and only from
// idle. A move that the back office made is a success even when the tree
// read after it fails: the caller must reload what it shows.
class ReassignOwnerPartnerBloc
    : public Bloc<std::variant<ReassignReloadPartners, ReassignToPartner>, ReassignOwnerPartnerState> {
 public:
  ReassignOwnerPartnerBloc(ReassignedOwnership ownership, std::shared_ptr<PartnerRepository> partners,
                           std::shared_ptr<MerchantRepository> merchants);

  const ReassignedOwnership& ownership() const { return ownership_; }
  // The current owner the dialog starts from (none: the signed-in partner or unknown).
  std::optional<PartnerId> ownerId() const;
  QString name() const override { return QStringLiteral("ReassignOwnerPartnerBloc"); }

 private:
  QCoro::Task<> handleReload(const ReassignReloadPartners& event, Emit& emitter);
  QCoro::Task<> handleReassign(const ReassignToPartner& event, Emit& emitter);
  std::optional<PartnerId> excluded() const;

  ReassignedOwnership ownership_;
  std::shared_ptr<PartnerRepository> partners_;
  std::shared_ptr<MerchantRepository> merchants_;
};
