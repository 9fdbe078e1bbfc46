#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class DBRepository;

// One application installed on the account, as the local `apps` table holds it.
struct LocalInstalledApp {
  QString id;
  QString appId;
  QString name;

  bool operator==(const LocalInstalledApp&) const = default;
};

// The account's installed applications from the local copy of `apps`, in
// the order they were installed, without the deleted ones. The side drawer
// lists them; the application store shows the same list.
class GetLocalInstalledApps {
 public:
  explicit GetLocalInstalledApps(std::shared_ptr<DBRepository> repository);

  QCoro::Task<std::vector<LocalInstalledApp>> handle();

 private:
  std::shared_ptr<DBRepository> repository_;
};
