#pragma once

#include <QDateTime>

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/s_menu.h"

class CatalogueRepository;

// The menus of this sales point and whether each is in force now.
class GetLocalMenus {
 public:
  explicit GetLocalMenus(std::shared_ptr<CatalogueRepository> repository);

  // The menus in force at the terminal's local time, one entry per schedule
  // window in force. A window whose texts cannot be read is logged and left
  // out; the other menus still show.
  QCoro::Task<SMenus> handle();
  QCoro::Task<SMenus> getAllMenus();

  // Dates: datebegin < now < dateend, or either containing "1970-01-01".
  // Times of day, to the second: start < now < end; over midnight
  // start < now < 23:59:59 or 00:00:01 < now < end. Throws
  // std::invalid_argument for a text not in "yyyy-MM-dd HH:mm:ss" / "HH:mm:ss".
  static bool isInForce(const SMenu& menu, const QDateTime& now);

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};
