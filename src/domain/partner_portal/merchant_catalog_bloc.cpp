#include "domain/partner_portal/merchant_catalog_bloc.h"

#include <QStringList>

#include "core/errors/exception_utils.h"
#include "data/repositories/partner_portal_merchant_repository.h"

namespace {

QString merchantContentText(const std::optional<std::vector<OwnedMerchant>>& content) {
  if (!content) return QStringLiteral("null");
  QStringList parts;
  for (const OwnedMerchant& entry : *content) parts << entry.toString();
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString merchantSortText(const std::optional<MerchantCatalogSort>& sort) {
  return sort ? sort->toString() : QStringLiteral("null");
}

MerchantCatalogState merchantStateOf(MerchantCatalogState::Kind kind, const MerchantCatalogState& from) {
  MerchantCatalogState next;
  next.kind = kind;
  next.content = from.content;
  next.filter = from.filter;
  next.sort = from.sort;
  return next;
}

}  // namespace

QString MerchantCatalogReload::toString() const { return QStringLiteral("MerchantCatalogEvent.reload()"); }
QString MerchantCatalogFilterChange::toString() const {
  return QStringLiteral("MerchantCatalogEvent.filter(filter: ") + filter.toString() + QLatin1Char(')');
}
QString MerchantCatalogSortChange::toString() const {
  return QStringLiteral("MerchantCatalogEvent.sort(sort: ") + merchantSortText(sort) + QLatin1Char(')');
}
QString MerchantCatalogSearch::toString() const {
  return QStringLiteral("MerchantCatalogEvent.search(query: ") + query + QLatin1Char(')');
}
QString MerchantCatalogDelete::toString() const {
  return QStringLiteral("MerchantCatalogEvent.delete(id: ") + QString::number(id) + QLatin1Char(')');
}

QString MerchantCatalogState::toString() const {
  const QString tail = QStringLiteral(", filter: ") + filter.toString() + QStringLiteral(", sort: ") +
                       merchantSortText(sort) + QLatin1Char(')');
  switch (kind) {
    case Kind::initial:
      return QStringLiteral("MerchantCatalogState.initial(filter: ") + filter.toString() + QStringLiteral(", sort: ") +
             merchantSortText(sort) + QLatin1Char(')');
    case Kind::loading:
      return QStringLiteral("MerchantCatalogState.loading(content: ") + merchantContentText(content) + tail;
    case Kind::idle:
      return QStringLiteral("MerchantCatalogState.idle(content: ") + merchantContentText(content) + tail;
    case Kind::error:
      return QStringLiteral("MerchantCatalogState.error(error: ") + errorText + QStringLiteral(", content: ") +
             merchantContentText(content) + tail;
  }
  return {};
}

MerchantCatalogBloc::MerchantCatalogBloc(std::optional<PartnerId> partnerId,
                                         std::shared_ptr<MerchantRepository> repository, std::shared_ptr<Clock> clock)
    : Bloc(MerchantCatalogState{}),
      partnerId_(partnerId),
      repository_(std::move(repository)),
      clock_(std::move(clock)) {
  on<MerchantCatalogLoad>(&MerchantCatalogBloc::handleLoad, restartable());
  on<MerchantCatalogDelete>(&MerchantCatalogBloc::handleDelete, sequential());
}

void MerchantCatalogBloc::add(MerchantCatalogEvent event) {
  // The filter and sort come from the state when the read starts: a read
  // emits its loading state at once, so the state always holds the newest.
  if (auto* search = std::get_if<MerchantCatalogSearch>(&event)) {
    pendingSearch_ = clock_->alarm(kSearchDebounceMs, [this, query = search->query] {
      MerchantCatalogFilter filter = state().filter;
      filter.query = query;
      load(filter, state().sort);
    });
    return;
  }
  if (std::holds_alternative<MerchantCatalogReload>(event)) {
    load(state().filter, state().sort);
  } else if (auto* filter = std::get_if<MerchantCatalogFilterChange>(&event)) {
    load(filter->filter, state().sort);
  } else if (auto* sort = std::get_if<MerchantCatalogSortChange>(&event)) {
    load(state().filter, sort->sort);
  } else if (auto* removal = std::get_if<MerchantCatalogDelete>(&event)) {
    Bloc::add(*removal);
  }
}

void MerchantCatalogBloc::load(MerchantCatalogFilter filter, std::optional<MerchantCatalogSort> sort) {
  Bloc::add(MerchantCatalogLoad{std::move(filter), std::move(sort)});
}

QCoro::Task<> MerchantCatalogBloc::handleLoad(const MerchantCatalogLoad& request, Emit& emitter) {
  MerchantCatalogState loading = merchantStateOf(MerchantCatalogState::Kind::loading, emitter.state());
  loading.filter = request.filter;
  loading.sort = request.sort;
  emitter(loading);
  std::shared_ptr<MerchantRepository> repository = repository_;
  std::exception_ptr failure;
  try {
    std::vector<OwnedMerchant> content = co_await repository->fetchForPartner(partnerId_, request.filter, request.sort);
    if (!emitter.isActive()) co_return;
    MerchantCatalogState idle = merchantStateOf(MerchantCatalogState::Kind::idle, loading);
    idle.content = std::move(content);
    emitter(std::move(idle));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!emitter.isActive()) co_return;
  MerchantCatalogState error = merchantStateOf(MerchantCatalogState::Kind::error, loading);
  error.content = emitter.state().content;
  error.error = failure;
  error.errorText = ExceptionUtils::describe(failure);
  emitter(std::move(error));
}

QCoro::Task<> MerchantCatalogBloc::handleDelete(const MerchantCatalogDelete& request, Emit& emitter) {
  if (!emitter.state().hasContent()) {
    qInfo().noquote() << name() << "ignores" << request.toString() << "in" << emitter.state().toString();
    co_return;
  }
  emitter(merchantStateOf(MerchantCatalogState::Kind::loading, emitter.state()));
  std::shared_ptr<MerchantRepository> repository = repository_;
  std::exception_ptr failure;
  try {
    co_await repository->deleteMerchant(request.id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!emitter.isActive()) co_return;
  if (!failure) {
    add(MerchantCatalogReload{});
    co_return;
  }
  MerchantCatalogState error = merchantStateOf(MerchantCatalogState::Kind::error, emitter.state());
  error.error = failure;
  error.errorText = ExceptionUtils::describe(failure);
  emitter(std::move(error));
}

std::optional<MerchantCatalogSort> nextMerchantSort(MerchantCatalogSort::Kind column,
                                                    const std::optional<MerchantCatalogSort>& current) {
  using Direction = MerchantCatalogSort::Direction;
  if (!current || current->kind != column) return MerchantCatalogSort{column, Direction::descending};
  if (current->direction == Direction::descending) return MerchantCatalogSort{column, Direction::ascending};
  return std::nullopt;
}
