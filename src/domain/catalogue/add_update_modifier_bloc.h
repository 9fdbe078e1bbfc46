#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_item.h"

class AddEditModifierGroupBloc;
class Clock;
class InventoryCommonFunctions;
class SItemOperations;
class SyncTable;
class ModifierGroupWrites;

enum class AddUpdateModifierStatus {
  initial,
  loading,  // a handler runs
  loaded,   // `item` is the modifier's mirror, none for none
  success,  // a create, an update or a delete ended; the editor closes
  failed,   // `message` says what the back office or the terminal refused
};

struct AddUpdateModifierState {
  AddUpdateModifierStatus status = AddUpdateModifierStatus::initial;
  std::optional<SItem> item;  // loaded
  QString message;            // failed

  bool operator==(const AddUpdateModifierState&) const = default;
};

struct LoadModifierDataEvenet {
  std::optional<QString> itemId;  // the mirror's id; none or empty for none
};
struct AddModifiersEvent {
  QString name;
  QString minCount;
  QString maxCount;
  double price = 0;
  QString groupId = QStringLiteral("0");
};
struct UpdateModifiersEvent {
  QString name;
  QString minCount;
  QString maxCount;
  double price = 0;
  QString groupId = QStringLiteral("0");
  QString modifierId;
  QString itemId;  // the mirror's id; empty when the modifier has none
  // The modifier's change time as the editor read it: the venue's local
  // server refuses the change when another terminal changed it since.
  QString readAt;
};
struct DeleteModifiersEvent {
  QString modifierId;
  QString itemId;
  QString groupId;
  // The modifier's change time as the editor read it, as for a change.
  QString readAt;
};

using AddUpdateModifiersEvent =
    std::variant<AddModifiersEvent, UpdateModifiersEvent, DeleteModifiersEvent, LoadModifierDataEvenet>;

// The single-modifier editor's machine: reads a modifier's mirror item,
// creates a modifier with its mirror, writes a modifier's changes (and
// gives a modifier without a mirror one), and marks a modifier deleted with
// its mirror. Every write goes to the back office first; the touched tables
// are pulled after, and the group editor re-reads the group.
//
//   any --load--> loading --> loaded
//   any --create, update, delete--> loading --> success | failed
//
// A refused or failed write ends in `failed` with the back office's words;
// nothing is pulled after it and the group editor is not told. One instance
// serves the run.
class AddUpdateModifierBloc : public Bloc<AddUpdateModifiersEvent, AddUpdateModifierState> {
 public:
  struct Services {
    std::shared_ptr<SItemOperations> items;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<ModifierGroupWrites> updateModifier;
    std::shared_ptr<const InventoryCommonFunctions> common;
    // The group editor that re-reads the group after each write; none for none.
    std::function<std::shared_ptr<AddEditModifierGroupBloc>()> groupEditor;
    std::shared_ptr<Clock> clock;  // none: the process clock
  };

  // How long a create lets the pulled rows settle before the group re-reads.
  static constexpr qint64 kCreateSettleMs = 1000;

  explicit AddUpdateModifierBloc(Services services, QObject* parent = nullptr);

  // The writes of a modifier's change, without the pulls after them: the
  // modifier, then the name and price of its mirrors, each sent with the
  // change time it is read at here; a modifier without a mirror gets one
  // first. True when a mirror was made. Throws a refusal in the server's words.
  static QCoro::Task<bool> writeChange(Services services, UpdateModifiersEvent event);
  // The deletion marks of a modifier and of its mirror, without the pulls
  // after them, each sent with the change time it is read at here. The
  // tables written. Throws a refusal in the server's words.
  static QCoro::Task<QStringList> writeDelete(Services services, DeleteModifiersEvent event);

  QString name() const override { return QStringLiteral("AddUpdateModifierBloc"); }

 private:
  QCoro::Task<> onAdd(const AddModifiersEvent& event, Emit& emitter);
  QCoro::Task<> onUpdate(const UpdateModifiersEvent& event, Emit& emitter);
  QCoro::Task<> onDelete(const DeleteModifiersEvent& event, Emit& emitter);
  QCoro::Task<> onLoad(const LoadModifierDataEvenet& event, Emit& emitter);

  QCoro::Task<> create(AddModifiersEvent event);
  QCoro::Task<> update(UpdateModifiersEvent event);
  QCoro::Task<> remove(DeleteModifiersEvent event);
  QCoro::Task<> pull(QStringList tables);
  // Ends a handler: the group re-reads and `success`, or `failed` with the words.
  QCoro::Task<> finish(Emit& emitter, std::exception_ptr failed, QString groupId, const char* method);

  Services services_;
};
