#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/s_menu.h"

class CatalogueRepository;

// Reads of the menu-rotation and schedule editors.
class GetLocalSTimePrices {
 public:
  explicit GetLocalSTimePrices(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<STimePrices> handle();
  QCoro::Task<STimePrices> getTimePriceById(QString id);
  QCoro::Task<STimePrices> getTimePriceListByMenuId(QString menuId);

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};

class GetLocalTTimePriceAps {
 public:
  explicit GetLocalTTimePriceAps(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<TTimePriceAps> getTTimePriceApsBySTimePriceId(QString timePriceId);

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};

class GetLocalTMenuSchedules {
 public:
  explicit GetLocalTMenuSchedules(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<TMenuShedules> getTMenuSchedulesByMenuId(QString menuId);

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};
