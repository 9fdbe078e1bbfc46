#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/bloc/bloc.h"
#include "display/venue/menu_rotation/schedule_rows.h"
#include "display/venue/venue_page_ports.h"
#include "domain/navigation/menu_rotation_routes.h"
#include "domain/venue/menu_rotation/menu_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_machine.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class AddUpdateItemBloc;
class Navigator;

// What the menu editor holds while a page it opened lies over it: the
// shell keeps only the top page, so the editor is made again when that page
// closes and takes its edits back from here.
struct MenuEditorDraft {
  QString menuId;  // empty for a new menu
  QString name;
  bool nameTouched = false;
  bool listsChanged = false;
  bool itemsOpen = true;
  bool categoriesOpen = true;
  bool schedulesOpen = true;
  std::vector<SItem> items;
  std::vector<SItem> categories;
  std::vector<STimePrice> schedules;
  // The schedule whose editor was open: read again on the way back.
  std::optional<QString> editedScheduleId;
};
using MenuEditorDraftHolder = std::shared_ptr<std::optional<MenuEditorDraft>>;

struct MenuEditorServices : VenuePagePorts {
  std::shared_ptr<AddMenuRotationBloc> machine;
  // ICU patterns of the schedule rows; the time's is "hh:mm a" when empty.
  QString dateFormat;
  QString timeFormat;
  // Kept by the registration for the run; none keeps nothing.
  MenuEditorDraftHolder draft;
  // Forgets what the schedule picker held from an earlier opening.
  std::function<void()> freshPicker;
  // The item editor's machine: a saved item reloads the menu's items.
  std::shared_ptr<AddUpdateItemBloc> itemEditor;
};

// The menu editor ("/add-menu-rotation"): the name, the menu's categories,
// items and schedules in sections that open and close and keep their
// entries. Schedules are chosen in the schedule picker and each row opens
// the schedule editor; the row shows its new values when that closes. The
// name is the editor's form over the menu's row; the lists lie beside it.
// Save checks the name, asks the access PIN of "s_menu" and hands the write
// to the shared machine; the page closes with its snack once stored and
// stays open with the edits and the failure when not. Delete asks, then
// asks the access PIN with its delete flag; leaving with changes asks the
// editor's question.
//
// Lives per page; the machine is the device's and outlives it.
class MenuEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the menu editor")
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
  Q_PROPERTY(bool itemsOpen READ itemsOpen NOTIFY formChanged)
  Q_PROPERTY(bool categoriesOpen READ categoriesOpen NOTIFY formChanged)
  Q_PROPERTY(bool schedulesOpen READ schedulesOpen NOTIFY formChanged)
  Q_PROPERTY(int itemCount READ itemCount NOTIFY formChanged)
  Q_PROPERTY(int categoryCount READ categoryCount NOTIFY formChanged)
  Q_PROPERTY(QAbstractItemModel* items READ itemRows CONSTANT)
  Q_PROPERTY(QAbstractItemModel* categories READ categoryRows CONSTANT)
  Q_PROPERTY(QAbstractItemModel* schedules READ scheduleRows CONSTANT)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)

 public:
  enum class Status { Loading, Form, Processing };
  Q_ENUM(Status)

  static constexpr int kSnackMs = 4000;

  // `menu` is the stored menu to change, none for a new one.
  MenuEditorController(MenuEditorServices services, std::optional<SMenu> menu, QObject* parent = nullptr);
  ~MenuEditorController() override;

  // The field table: the menu's "name", never left empty.
  static std::vector<FormFieldSpec> fields();

  FormEditor* editor() const { return editor_.get(); }
  FormModel* form() const { return editor_->form(); }
  bool isNew() const { return !menu_; }
  QString titleKey() const { return editor_->titleKey(); }
  QString name() const;
  QString nameError() const;
  // Leaving asks first: the name differs from the stored one (a new menu's
  // is not empty), or a list changed, whatever the name holds since.
  bool changed() const { return editor_->hasChanges(); }
  bool itemsOpen() const { return itemsOpen_; }
  bool categoriesOpen() const { return categoriesOpen_; }
  bool schedulesOpen() const { return schedulesOpen_; }
  int itemCount() const { return static_cast<int>(items_.size()); }
  int categoryCount() const { return static_cast<int>(categories_.size()); }
  QAbstractItemModel* itemRows() { return &itemRows_; }
  QAbstractItemModel* categoryRows() { return &categoryRows_; }
  QAbstractItemModel* scheduleRows() { return &scheduleRows_; }
  Status status() const;
  // A refusal or failure of the whole form, or news (a save stored late).
  QString failure() const { return form()->error(); }
  bool notice() const { return form()->notice(); }
  const std::vector<SItem>& items() const { return items_; }
  const std::vector<SItem>& categories() const { return categories_; }
  const std::vector<STimePrice>& schedules() const { return schedules_; }

  void setName(const QString& name);
  // Ends the wait of a save or delete for the back office's answer: the
  // page is given back as it was, with the word that it still waits.
  void stopWaiting();
  // 0 categories, 1 items, 2 schedules.
  Q_INVOKABLE void toggleSection(int section);
  Q_INVOKABLE void removeItem(const QString& id);
  Q_INVOKABLE void removeCategory(const QString& id);
  Q_INVOKABLE void removeSchedule(const QString& id);
  Q_INVOKABLE void addItems();
  Q_INVOKABLE void addCategories();
  Q_INVOKABLE void addSchedules();
  Q_INVOKABLE void editSchedule(const QString& id);
  // The editor's Save, Delete and way back, once the menu is read.
  void save();
  void remove();
  void back() { editor_->cancel(); }

  // What the schedule picker hands back.
  void chooseSchedules(const std::vector<STimePrice>& chosen);
  // What the item picker hands back: its list replaces the items.
  void chooseItems(const Json& chosen);
  // What the category picker hands back ({"category", "items"} records):
  // its categories replace the menu's.
  void chooseCategories(const Json& chosen);

 signals:
  void formChanged();
  void statusChanged();

 private:
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeMenu();
  QCoro::Task<> editScheduleThenReload(STimePrice schedule);
  void follow(const AddMenuRotationState& state);
  void showLists();
  void followForm();
  bool restore();
  MenuEditorDraft draftOf() const;

  MenuEditorServices s_;
  std::optional<SMenu> menu_;
  bool listsChanged_ = false;
  bool itemsOpen_ = true;
  bool categoriesOpen_ = true;
  bool schedulesOpen_ = true;
  bool loaded_ = true;
  bool wasSaving_ = false;
  std::vector<SItem> items_;
  std::vector<SItem> categories_;
  std::vector<STimePrice> schedules_;
  RecordListModel<MenuEntryRow> itemRows_;
  RecordListModel<MenuEntryRow> categoryRows_;
  RecordListModel<SchedulePickerRow> scheduleRows_;
  Subscription following_;
  Subscription followingItemEditor_;
  std::shared_ptr<int> emitted_ = std::make_shared<int>(0);
  // The menu's saves and its delete, each waited for at most the forms' wait.
  std::unique_ptr<FormMachine<AddMenuRotationBloc>> writes_;
  std::unique_ptr<FormEditor> editor_;
  int loadSentAt_ = -1;
  // A page this one opened lies over it: its edits go to the draft when it goes.
  bool childOpen_ = false;
  std::optional<QString> editedScheduleId_;
};
