#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_picture.h"

class CatalogueRepository;

// Item pictures, recommendations and units of measurement as stored locally.
class GetLocalPictures {
 public:
  explicit GetLocalPictures(std::shared_ptr<CatalogueRepository> repository);
  // Every live picture row, in table order.
  QCoro::Task<SPictures> handle();

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};

class GetLocalSItemsRecommends {
 public:
  explicit GetLocalSItemsRecommends(std::shared_ptr<CatalogueRepository> repository);
  // Every recommendation row, deleted ones included.
  QCoro::Task<SItemsRecommended> handle();

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};

class GetLocalSUnitMeaseruments {
 public:
  explicit GetLocalSUnitMeaseruments(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<std::vector<SUnitMeasurement>> handle();

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};
