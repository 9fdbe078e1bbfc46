#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/bloc/record_list.h"
#include "domain/staff/access_types_repository.h"

// --- the roles ---
using AccessTypesRolesFetch = RecordListLoad;
using AccessTypesRolesState = RecordListState<SRole>;

// The roles of the section, read again at each fetch while the last read
// stays shown. Lives as long as the section.
class AccessTypesRolesBloc : public RecordList<SRole> {
 public:
  explicit AccessTypesRolesBloc(std::shared_ptr<AccessTypesRepository> repository, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("AccessTypesRolesBloc"); }
};

// --- the rights of one role ---
struct AccessTypesRightsFetch {
  SRole role;
  bool isNew = false;
};
struct AccessTypesRightsSaveChanges {
  AccessTypesGroup group;
  SRole role;
  bool isNew = false;
  QString name;
};
struct AccessTypesRightsClone {
  SRole role;
  AccessTypesGroup group;
};
struct AccessTypesRightsDelete {
  SRole role;
};
using AccessTypesRightsEvent =
    std::variant<AccessTypesRightsFetch, AccessTypesRightsSaveChanges, AccessTypesRightsClone, AccessTypesRightsDelete>;

// initial: before the first fetch, and again after a save or a delete (the
// editor then closes and the roles are read again).
enum class AccessTypesRightsStatus { initial, loading, loaded, error };

struct AccessTypesRightsState {
  AccessTypesRightsStatus status = AccessTypesRightsStatus::initial;
  AccessTypesGroup group;
  std::optional<SRole> role;
  bool isNew = false;
  QString error;
};

// The rights editor's machine of one role.
//
//   initial --fetch | save | clone | delete--> loading
//   loading --> loaded (fetch, clone) | initial (save, delete) | error
//
// Every event that arrives while a handler runs is dropped, whichever its
// kind. Lives as long as its editor page.
class AccessTypesRightsBloc : public Bloc<AccessTypesRightsEvent, AccessTypesRightsState> {
 public:
  struct Services {
    std::shared_ptr<AccessTypesRepository> repository;
    // The application's right names.
    QStringList knownNames;
    std::function<QString()> newId;
  };

  explicit AccessTypesRightsBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("AccessTypesRightBloc"); }

  int dropped() const { return dropped_; }

 private:
  QCoro::Task<> fetchAccessTypes(const AccessTypesRightsFetch& event, Emit& emitter);
  QCoro::Task<> saveChanges(const AccessTypesRightsSaveChanges& event, Emit& emitter);
  QCoro::Task<> cloneRole(const AccessTypesRightsClone& event, Emit& emitter);
  QCoro::Task<> deleteRole(const AccessTypesRightsDelete& event, Emit& emitter);
  // False (and counted) while another handler runs.
  bool begin();
  // Static: a failure is told after the awaits, when the machine may have
  // gone with its editor (the emitter knows whether it still listens).
  static QCoro::Task<> fail(std::exception_ptr error, QString method, Emit& emitter);

  Services s_;
  std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
  int dropped_ = 0;
};
