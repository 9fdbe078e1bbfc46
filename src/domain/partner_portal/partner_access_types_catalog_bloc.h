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
#include "data/models/partner_portal_access_type.h"

class PartnerAccessTypesRepository;

struct PartnerAccessTypesCatalogReload {
  bool operator==(const PartnerAccessTypesCatalogReload&) const = default;
  QString toString() const { return QStringLiteral("PartnerAccessTypesCatalogEvent.reload()"); }
};

// Loading and error keep the list shown before, when there was one.
struct PartnerAccessTypesCatalogState {
  enum class Kind { initial, loading, idle, error };
  Kind kind = Kind::initial;
  std::optional<std::vector<PartnerAccessType>> data;
  std::exception_ptr error;
  QString errorText;  // the failure's text form, by which errors compare

  bool operator==(const PartnerAccessTypesCatalogState& other) const;
  QString toString() const;
};

// The partner's access types, shared by the section's side panel and its
// pages (and by the employees' pickers).
//
//   initial ──> loading ──> idle
//                  ^  └───> error
//                  └─ every reload, from idle or error
//
// A reload that comes while one runs is dropped: it has no effect at all.
class PartnerAccessTypesCatalogBloc
    : public Bloc<std::variant<PartnerAccessTypesCatalogReload>, PartnerAccessTypesCatalogState> {
 public:
  using ErrorHook = std::function<void(std::exception_ptr)>;

  explicit PartnerAccessTypesCatalogBloc(std::shared_ptr<PartnerAccessTypesRepository> repository,
                                         ErrorHook onError = {});
  QString name() const override { return QStringLiteral("PartnerAccessTypesCatalogBloc"); }

 private:
  QCoro::Task<> onReload(const PartnerAccessTypesCatalogReload&, Emit& emitter);

  std::shared_ptr<PartnerAccessTypesRepository> repository_;
  ErrorHook onError_;
};
