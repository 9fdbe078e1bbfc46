#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"

class ModifierGroupWrites;
class ModifierLinkWrites;
class GetLocalModifiers;
class GetLocalPictures;
class InventoryCommonFunctions;
class ModifierListBloc;
class SItemOperations;
class SyncTable;

// A modifier typed for a group that is not stored yet; the texts as typed.
struct NewSModifiersModel {
  QString name;
  QString minCount;
  QString maxCount;
  QString price;

  bool operator==(const NewSModifiersModel&) const = default;
};

enum class AddEditModifierGroupStatus {
  initial,
  loading,     // a group's modifiers and links are read
  loaded,      // `modifiers`, `categories`, `items` hold the group's
  saving,      // a create or an update runs
  saved,       // `groupId` names the stored group
  itemEdited,  // `editedRow` was read again after its editor saved it
  deleting,    // a group delete runs
  deleted,
  failed,  // `message`; `failedStep` says what did not end
};

enum class AddEditModifierGroupStep { none, load, save, remove };

struct AddEditModifierGroupState {
  AddEditModifierGroupStatus status = AddEditModifierGroupStatus::initial;
  // As the last load left them: the "before" side of the next update.
  std::vector<SModifier> modifiers;
  std::vector<SItem> categories;
  std::vector<SItem> items;
  QString groupId;                 // saved
  std::optional<SItem> editedRow;  // itemEdited
  bool editedIsCategory = false;   // itemEdited
  QString message;                 // failed
  AddEditModifierGroupStep failedStep = AddEditModifierGroupStep::none;

  // A copy with the new status and the one-shot fields cleared.
  AddEditModifierGroupState with(AddEditModifierGroupStatus next) const;
  bool operator==(const AddEditModifierGroupState&) const = default;
};

struct EdifierModifierFormDataLoadEvent {
  QString groupId;
  bool reload = true;  // always true; kept for the senders
};
struct AddModifiersGroupEvent {
  QString name;
  QString minCount;
  QString maxCount;
  double price = 0;
  std::vector<SItem> items;
  std::vector<SItem> categories;
  std::vector<NewSModifiersModel> newModifiers;
  std::vector<SModifier> modifiers;
};
struct UpdateModifiersGroupEvent {
  QString groupId;
  QString name;
  QString minCount;
  QString maxCount;
  double price = 0;
  std::vector<SModifier> modifiers;
  std::vector<SItem> categories;
  std::vector<SItem> items;
  std::vector<NewSModifiersModel> newModifiers;
};
struct DeleteModifiersGroupEvent {
  SModifier group;
};
// No screen offers a batch delete: taken and ignored.
struct DeleteBatchModifiersGroupEvent {};
struct SItemEditedModifierGroupEvent {
  QString itemId;
  bool isCategory = false;
};

using AddEditModifiersGroupEvent =
    std::variant<EdifierModifierFormDataLoadEvent, UpdateModifiersGroupEvent, DeleteModifiersGroupEvent,
                 DeleteBatchModifiersGroupEvent, AddModifiersGroupEvent, SItemEditedModifierGroupEvent>;

// The modifier group editor's machine: reads a group's modifiers and the
// items and categories it is offered on, writes a new group or a group's
// changes with its new modifiers and its links, deletes a group, and reads
// one linked row again after its own editor saved it. Every write goes to
// the back office first; the touched tables are pulled after, and the group
// list reloads. One instance serves the run.
//
//   any --load--> loading --> loaded | failed
//   any --create, update--> saving --> saved | failed
//   any --delete--> deleting --> deleted | failed
//   any --re-read--> itemEdited (nothing for an unknown row)
//
// Links are told apart by the linked row's id, so a picker's fresh copy of a
// row already linked changes nothing. A refused group write or a failed
// create ends in `failed` with the back office's words; a refused link
// delete is logged and the save goes on.
class AddEditModifierGroupBloc : public Bloc<AddEditModifiersGroupEvent, AddEditModifierGroupState> {
 public:
  struct Services {
    std::shared_ptr<ModifierLinkWrites> links;
    std::shared_ptr<ModifierGroupWrites> groups;
    std::shared_ptr<GetLocalModifiers> modifiers;
    std::shared_ptr<GetLocalPictures> pictures;
    std::shared_ptr<SItemOperations> items;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<const InventoryCommonFunctions> common;  // the new modifiers
    // The group list that reloads after each write; none for no list.
    std::function<std::shared_ptr<ModifierListBloc>()> groupList;
    std::function<QString()> newId;
  };

  explicit AddEditModifierGroupBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("AddEditModifierGroupBloc"); }

  // The tables a create or an update pulls, in their order.
  static const QStringList& savePulls();
  // A price as typed for a new modifier: 0 for a text that is no number.
  static double typedPrice(const QString& text);
  // The names of the live groups but `groupId`'s, for a name the editor
  // checks against them.
  QCoro::Task<QStringList> otherGroupNames(QString groupId) const;

  // The writes of a save that removed modifiers from the group: each of
  // "before" not in "after" marked deleted, sent with the change time it was
  // loaded at. Throws a refusal in the server's words.
  static QCoro::Task<> writeRemovals(Services services, std::vector<SModifier> before, std::vector<SModifier> after);
  // The writes of a group's delete, without the pulls after them: the group,
  // read at `groupReadAt`, then each of its modifiers and their mirrors, each
  // sent with its change time in the local copy, then its links. True when a
  // mirror was marked. Throws a refusal in the server's words.
  static QCoro::Task<bool> writeDelete(Services services, SModifier group, QString groupReadAt);

 private:
  QCoro::Task<> onLoad(const EdifierModifierFormDataLoadEvent& event, Emit& emitter);
  QCoro::Task<> onUpdate(const UpdateModifiersGroupEvent& event, Emit& emitter);
  QCoro::Task<> onDelete(const DeleteModifiersGroupEvent& event, Emit& emitter);
  QCoro::Task<> onDeleteBatch(const DeleteBatchModifiersGroupEvent& event, Emit& emitter);
  QCoro::Task<> onCreate(const AddModifiersGroupEvent& event, Emit& emitter);
  QCoro::Task<> onItemEdited(const SItemEditedModifierGroupEvent& event, Emit& emitter);

  QCoro::Task<> create(AddModifiersGroupEvent event, QString groupId);
  QCoro::Task<> update(UpdateModifiersGroupEvent event, AddEditModifierGroupState before);
  QCoro::Task<bool> remove(SModifier group);
  QCoro::Task<> handleItems(QString groupId, std::vector<SItem> before, std::vector<SItem> after);
  QCoro::Task<> handleNewModifiers(QString groupId, std::vector<NewSModifiersModel> pending);
  QCoro::Task<> handleModifiers(std::vector<SModifier> before, std::vector<SModifier> after);
  static QCoro::Task<> deleteModifierItem(Services services, QString itemId, QString groupId);
  // Marks the row, read at `readAt`, deleted; a refusal is raised with the
  // server's words.
  static QCoro::Task<> markGroupRow(Services services, QString id, QString readAt, const char* method);
  QCoro::Task<> pull(QStringList tables);
  // Ends a failed step: logged, and `failed` with its message.
  QCoro::Task<> fail(Emit& emitter, std::exception_ptr failed, const char* method,
                     AddEditModifierGroupStep step);
  void reloadList();

  Services services_;
  // The group the editor loaded and the change time it was read at.
  QString loadedGroupId_;
  QString groupReadAt_;
};
