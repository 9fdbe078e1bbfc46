#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

class CatalogueRepository;

// Looks for modifiers in the local database that point to no item and logs
// how many there are; it never fails its caller.
class CheckReferences {
 public:
  explicit CheckReferences(std::shared_ptr<CatalogueRepository> catalogue);

  QCoro::Task<> checkModifiers();

 private:
  std::shared_ptr<CatalogueRepository> catalogue_;
};
