#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/partner_portal_merchant.h"

class MerchantRepository;

struct MerchantReload {
  bool operator==(const MerchantReload&) const = default;
};
struct MerchantEdit {
  UpdateMerchantFormData inputData;
  bool operator==(const MerchantEdit&) const = default;
};
struct MerchantDeleteAccount {
  bool operator==(const MerchantDeleteAccount&) const = default;
};

struct MerchantState {
  enum class Kind { initial, loading, data, error, saved, deleted };
  Kind kind = Kind::initial;
  std::optional<MerchantInfo> info;
  std::exception_ptr error;
  QString errorText;

  bool operator==(const MerchantState& other) const {
    return kind == other.kind && info == other.info && errorText == other.errorText;
  }
};

// One merchant account's profile in the editor: read, saved, deleted.
//
//   initial ──> loading ──> data ──(edit/delete)──> loading ──> saved ──> data
//                  └──────> error                      ├──────> deleted
//                                                      └──────> error ──> data
//
// A reload or delete while one of its kind runs is dropped; a newer edit
// abandons a running one. Edits and deletes start only with a profile shown.
class MerchantBloc : public Bloc<std::variant<MerchantReload, MerchantEdit, MerchantDeleteAccount>, MerchantState> {
 public:
  MerchantBloc(qint64 merchantId, std::shared_ptr<MerchantRepository> repository);

  qint64 merchantId() const { return merchantId_; }
  QString name() const override { return QStringLiteral("MerchantBloc"); }

 private:
  QCoro::Task<> handleReload(const MerchantReload& event, Emit& emitter);
  QCoro::Task<> handleEdit(const MerchantEdit& event, Emit& emitter);
  QCoro::Task<> handleDelete(const MerchantDeleteAccount& event, Emit& emitter);

  qint64 merchantId_;
  std::shared_ptr<MerchantRepository> repository_;
};
