#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/s_item.h"

class DBRepository;

// Registers a picture of a menu item on the back office and keeps the row
// the back office stored in the local `s_pictures`.
class ItemPictures {
 public:
  ItemPictures(std::shared_ptr<DBRepository> repository, std::function<QString()> newId);

  QCoro::Task<> registerPicture(const SItem& item, QString name, int status);

 private:
  std::shared_ptr<DBRepository> repository_;
  std::function<QString()> newId_;
};
