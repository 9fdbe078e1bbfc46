#include "domain/usecases/catalogue/get_local_pictures.h"

#include "data/repositories/catalogue_repository.h"

namespace {

template <typename Wrapper>
Wrapper wrapped(const Rows& rows) {
  Wrapper w;
  w.list.reserve(rows.size());
  for (const Row& row : rows) w.list.push_back(decltype(w.list)::value_type::fromJson(row));
  return w;
}

}  // namespace

GetLocalPictures::GetLocalPictures(std::shared_ptr<CatalogueRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<SPictures> GetLocalPictures::handle() {
  // The table read keeps only the live pictures when it is given no condition.
  co_return wrapped<SPictures>(co_await repository_->getLocalTable(QStringLiteral("s_pictures")));
}

GetLocalSItemsRecommends::GetLocalSItemsRecommends(std::shared_ptr<CatalogueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<SItemsRecommended> GetLocalSItemsRecommends::handle() {
  co_return wrapped<SItemsRecommended>(co_await repository_->getLocalTable(QStringLiteral("s_items_recommends")));
}

GetLocalSUnitMeaseruments::GetLocalSUnitMeaseruments(std::shared_ptr<CatalogueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SUnitMeasurement>> GetLocalSUnitMeaseruments::handle() {
  co_return co_await repository_->getLocalSUnitMeaseruments();
}
