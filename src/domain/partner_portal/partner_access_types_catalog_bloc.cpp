#include "domain/partner_portal/partner_access_types_catalog_bloc.h"

#include "core/errors/exception_utils.h"
#include "data/repositories/partner_access_types_repository.h"

namespace {

bool sameTypes(const std::optional<std::vector<PartnerAccessType>>& a,
               const std::optional<std::vector<PartnerAccessType>>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return std::equal(a->begin(), a->end(), b->begin(), b->end(), [](const PartnerAccessType& x, const PartnerAccessType& y) {
    return x.id == y.id && x.name == y.name;
  });
}

QString typesText(const std::optional<std::vector<PartnerAccessType>>& data) {
  return data ? partnerAccessListText(*data) : QStringLiteral("null");
}

}  // namespace

bool PartnerAccessTypesCatalogState::operator==(const PartnerAccessTypesCatalogState& other) const {
  return kind == other.kind && errorText == other.errorText && sameTypes(data, other.data);
}

QString PartnerAccessTypesCatalogState::toString() const {
  switch (kind) {
    case Kind::initial:
      return QStringLiteral("PartnerAccessTypesCatalogState.initial()");
    case Kind::loading:
      return QStringLiteral("PartnerAccessTypesCatalogState.loading(data: ") + typesText(data) + QLatin1Char(')');
    case Kind::idle:
      return QStringLiteral("PartnerAccessTypesCatalogState.idle(data: ") + typesText(data) + QLatin1Char(')');
    case Kind::error:
      return QStringLiteral("PartnerAccessTypesCatalogState.error(error: ") + errorText + QStringLiteral(", data: ") +
             typesText(data) + QLatin1Char(')');
  }
  return {};
}

PartnerAccessTypesCatalogBloc::PartnerAccessTypesCatalogBloc(std::shared_ptr<PartnerAccessTypesRepository> repository,
                                                             ErrorHook onError)
    : Bloc(PartnerAccessTypesCatalogState{}), repository_(std::move(repository)), onError_(std::move(onError)) {
  on<PartnerAccessTypesCatalogReload>(&PartnerAccessTypesCatalogBloc::onReload, droppable());
}

QCoro::Task<> PartnerAccessTypesCatalogBloc::onReload(const PartnerAccessTypesCatalogReload&, Emit& emitter) {
  const std::optional<std::vector<PartnerAccessType>> held = emitter.state().data;
  PartnerAccessTypesCatalogState loading;
  loading.kind = PartnerAccessTypesCatalogState::Kind::loading;
  loading.data = held;
  emitter(loading);
  std::shared_ptr<PartnerAccessTypesRepository> repository = repository_;
  ErrorHook onError = onError_;
  std::exception_ptr failure;
  try {
    std::vector<PartnerAccessType> types = co_await repository->fetchAllTypes();
    PartnerAccessTypesCatalogState idle;
    idle.kind = PartnerAccessTypesCatalogState::Kind::idle;
    idle.data = std::move(types);
    emitter(std::move(idle));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  PartnerAccessTypesCatalogState error;
  error.kind = PartnerAccessTypesCatalogState::Kind::error;
  error.error = failure;
  error.errorText = ExceptionUtils::describe(failure);
  error.data = held;
  emitter(std::move(error));
  if (onError && emitter.isActive()) onError(failure);
}
