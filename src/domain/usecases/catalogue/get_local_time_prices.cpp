#include "domain/usecases/catalogue/get_local_time_prices.h"

#include "data/repositories/catalogue_repository.h"

GetLocalSTimePrices::GetLocalSTimePrices(std::shared_ptr<CatalogueRepository> repository)
    : repository_(std::move(repository)) {}
QCoro::Task<STimePrices> GetLocalSTimePrices::handle() { return repository_->getAllSTimePriceList(); }
QCoro::Task<STimePrices> GetLocalSTimePrices::getTimePriceById(QString id) {
  return repository_->getTimePriceById(id);
}
QCoro::Task<STimePrices> GetLocalSTimePrices::getTimePriceListByMenuId(QString menuId) {
  return repository_->getSTimePriceListByMenuId(menuId);
}

GetLocalTTimePriceAps::GetLocalTTimePriceAps(std::shared_ptr<CatalogueRepository> repository)
    : repository_(std::move(repository)) {}
QCoro::Task<TTimePriceAps> GetLocalTTimePriceAps::getTTimePriceApsBySTimePriceId(QString timePriceId) {
  return repository_->getTTimePriceApsBySTimePriceId(timePriceId);
}

GetLocalTMenuSchedules::GetLocalTMenuSchedules(std::shared_ptr<CatalogueRepository> repository)
    : repository_(std::move(repository)) {}
QCoro::Task<TMenuShedules> GetLocalTMenuSchedules::getTMenuSchedulesByMenuId(QString menuId) {
  return repository_->getTMenuSchedulesByMenuId(menuId);
}
