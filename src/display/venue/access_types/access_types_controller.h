#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "display/venue/venue_list_page.h"
#include "domain/venue/access_types/access_types_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_machine.h"
#include "ui_kit/forms/master_detail.h"
#include "ui_kit/lists/record_list_controller.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

struct AccessTypeRoleRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString name;
  bool selected = false;
  bool operator==(const AccessTypeRoleRow&) const = default;
};

// The kinds of a line of the rights editor.
namespace AccessTypeLineKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Head, Right };
Q_ENUM_NS(Kind)
}  // namespace AccessTypeLineKind

// A line of the rights editor: a list's head with its three-state boxes
// (0 off, 1 on, 2 mixed, as the kit's box reads them), or one right with
// its boxes: view and edit, and for the back-office tables' rights (whose
// editors ask add and delete too) add, delete and print.
struct AccessTypeLine {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(int list MEMBER list)
  Q_PROPERTY(int position MEMBER position)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(int view MEMBER view)
  Q_PROPERTY(int edit MEMBER edit)
  Q_PROPERTY(int add MEMBER add)
  Q_PROPERTY(int remove MEMBER remove)
  Q_PROPERTY(int print MEMBER print)
  Q_PROPERTY(bool allFlags MEMBER allFlags)

 public:
  int kind = AccessTypeLineKind::Right;
  int list = 0;  // 0 guides, 1 order operations, 2 other
  int position = 0;  // a right's place in its list
  QString label;     // a head's message key, a right's caption
  int view = 0;
  int edit = 0;
  int add = 0;
  int remove = 0;
  int print = 0;
  bool allFlags = false;  // add, delete and print are shown
  bool operator==(const AccessTypeLine&) const = default;
};

struct AccessTypesServices : VenueMasterDetailPorts {
  std::shared_ptr<AccessTypesRepository> repository;
  QStringList knownNames;
};

// The access types ("/access-types"): the roles and the rights editor of
// one on the kit's master-detail page. Save asks the access PIN of "s_role"
// (its add flag for a new role or a copy, its edit flag else), delete asks
// first and then the delete flag; leaving a changed editor (ticks included)
// asks whether to drop the changes. After a save or a delete the editor closes, the
// roles are read again and none stays highlighted.
//
// Lives per screen; each opened role gets a rights machine of its own.
class AccessTypesController : public VenueMasterDetailPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the access types")
  Q_PROPERTY(Editor editorStatus READ editorStatus NOTIFY editorChanged)
  Q_PROPERTY(bool hasRole READ hasRole NOTIFY editorChanged)
  Q_PROPERTY(bool isNew READ isNew NOTIFY editorChanged)
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)

 public:
  enum class Roles { RolesLoading, RolesLoaded, RolesFailed };
  Q_ENUM(Roles)
  enum class Editor { EditorNone, EditorLoading, EditorLoaded, EditorFailed };
  Q_ENUM(Editor)
  enum Column { ViewColumn = 0, EditColumn = 1, AddColumn = 2, DeleteColumn = 3, PrintColumn = 4 };
  Q_ENUM(Column)
  // The list of the back-office tables' rights ("other").
  static constexpr int kTablesList = 2;

  static constexpr int kSnackMs = 4000;

  explicit AccessTypesController(AccessTypesServices services, QObject* parent = nullptr);
  ~AccessTypesController() override;

  KitMasterDetail* detail() override { return &detail_; }
  // Loading while a read runs, the first or a later one.
  Roles rolesStatus() const;
  Editor editorStatus() const;
  bool hasRole() const { return role_.has_value(); }
  bool isNew() const { return isNew_; }
  QString name() const;
  // Empty as typed, or the name of another role: two alike cannot be told
  // apart on the employee's choice of role.
  QString nameError() const;
  QAbstractItemModel* lines() { return &lines_; }
  const std::vector<AccessTypeLine>& lineRows() const { return lines_.records(); }
  // The shown roles, the open one selected.
  std::vector<AccessTypeRoleRow> roleRows() const;
  const AccessTypesGroup& shown() const { return shown_; }
  // The editor differs from what it was opened with.
  bool changed() const;

  // The head box of a list: 0 none, 1 all, 2 some.
  static int headOf(const std::vector<AccessType>& list, Column column);

  Q_INVOKABLE void openRole(int row);
  Q_INVOKABLE void add();
  Q_INVOKABLE void toggleHead(int list, int column);
  Q_INVOKABLE void toggleRight(int list, int index, int column);
  void clone() override;
  void remove() override;
  QCoro::Task<bool> removeConfirmed() override;

 signals:
  void editorChanged();

 private:
  void open(SRole role, bool isNew, const QString& rowId);
  void followRoles(const AccessTypesRolesState& state);
  void followRights(const AccessTypesRightsState& state);
  void showLines();
  void loadForm();
  bool ticksChanged() const;
  std::optional<QString> nameRefusal(const QString& text) const;
  std::vector<AccessType>* listAt(int list);
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeRole();

  AccessTypesServices s_;
  std::shared_ptr<AccessTypesRolesBloc> rolesBloc_;
  Subscription rolesFollowing_;
  std::shared_ptr<AccessTypesRightsBloc> rightsBloc_;
  std::unique_ptr<FormMachine<AccessTypesRightsBloc>> rights_;
  Subscription rightsFollowing_;
  std::optional<SRole> role_;
  bool isNew_ = false;
  AccessTypesGroup loaded_;
  AccessTypesGroup shown_;
  std::unique_ptr<RecordListBinding<SRole, AccessTypeRoleRow>> binding_;
  bool failureSaid_ = false;
  RecordListModel<AccessTypeLine> lines_;
  KitMasterDetail detail_;
};
