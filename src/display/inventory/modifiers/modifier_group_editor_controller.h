#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "display/inventory/modifiers/modifier_group_rows.h"
#include "display/page_ports.h"
#include "domain/catalogue/add_edit_modifier_group_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_machine.h"
#include "ui_kit/forms/form_model.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class AddUpdateItemBloc;
class AddUpdateModifierBloc;
class Navigator;

// Where the group editor's pickers and modifier pages are opened: each
// hands its result back through the callback, none when closed without one.
struct ModifierGroupEditorLinks {
  // The categories picker over the linked categories (`s_items` rows).
  std::function<void(std::vector<SItem> selected, std::function<void(std::vector<SItem>)> applied)>
      pickCategories;
  std::function<void(std::vector<SItem> selected, std::function<void(std::vector<SItem>)> applied)> pickItems;
  // The page of a modifier not stored yet: `entry` to edit, none for a new one.
  std::function<void(std::optional<NewSModifiersModel> entry, std::function<void(NewSModifiersModel)> done)>
      editPending;
  // The single-modifier editor of a stored group: `modifier` none for a new one.
  std::function<void(SModifier group, std::optional<SModifier> modifier)> openModifier;
};

// The modifier group editor ("/add-edit-modifier-group") over the device's
// group editor machine: the house's editor page over the group's name,
// counts and price, with its stored and pending modifiers and the items and
// categories it is offered on under them; the save after the "s_modifier"
// access PIN. A save closes the page; a refused one keeps the edits and
// says why on its field or the form. Leaving asks first when something was
// changed, links and pending modifiers included.
//
// Lives while its page is shown; the machine is the device's.
class ModifierGroupEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the modifier group editor")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool showLinks READ showLinks CONSTANT)
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
  // The price with the venue's price increase, as money; empty without an increase.
  Q_PROPERTY(QString cardPrice READ cardPrice NOTIFY priceChanged)
  Q_PROPERTY(bool modifiersShown READ modifiersShown NOTIFY modifiersChanged)
  Q_PROPERTY(QAbstractItemModel* modifiers READ modifiers CONSTANT)
  Q_PROPERTY(QAbstractItemModel* pending READ pending CONSTANT)
  Q_PROPERTY(QAbstractItemModel* categories READ categories CONSTANT)
  Q_PROPERTY(QAbstractItemModel* items READ items CONSTANT)

 public:
  // Loading: the stored group is read; Deleting: the machine takes a
  // modifier away; Saving: a stored modifier's delete waits for its answer.
  enum class Status { Loading, Ready, Saving, Deleting };
  Q_ENUM(Status)

  struct Services : PagePorts {
    std::shared_ptr<AddEditModifierGroupBloc> machine;
    // The item editor whose saves refresh a linked item here; none for none.
    std::shared_ptr<AddUpdateItemBloc> itemEditor;
    // The single-modifier editor machine, whose delete takes a stored
    // modifier away and reloads this group.
    std::shared_ptr<AddUpdateModifierBloc> modifierEditor;
    double priceFactor = 1;  // 1 + "increase_price_percent" / 100
    ModifierGroupEditorLinks links;
  };

  ModifierGroupEditorController(Services services, AddEditModifierGroupRouteArgs args,
                                QObject* parent = nullptr);
  ~ModifierGroupEditorController() override;

  static std::vector<FormFieldSpec> fields();

  Status status() const { return status_; }
  QString title() const;
  bool editing() const { return group_.has_value(); }
  bool showLinks() const { return showLinks_; }
  FormEditor* editor() const { return editor_.get(); }
  FormModel* form() const { return editor_->form(); }
  QString cardPrice() const { return cardPrice_; }
  bool modifiersShown() const { return modifiersShown_; }
  QAbstractItemModel* modifiers() { return &modifierRows_; }
  QAbstractItemModel* pending() { return &pendingRows_; }
  QAbstractItemModel* categories() { return &categoryRows_; }
  QAbstractItemModel* items() { return &itemRows_; }

  const std::vector<SItem>& linkedCategories() const { return categories_; }
  const std::vector<SItem>& linkedItems() const { return items_; }
  const std::vector<NewSModifiersModel>& pendingModifiers() const { return pending_; }

  Q_INVOKABLE void toggleModifiers();
  Q_INVOKABLE void addModifier();
  Q_INVOKABLE void openModifier(int row);
  // A stored modifier's Delete: asked first, then the "s_modifier" PIN.
  Q_INVOKABLE void deleteModifier(int row);
  Q_INVOKABLE void editPending(int row);
  Q_INVOKABLE void removePending(int row);
  Q_INVOKABLE void addCategory();
  Q_INVOKABLE void addItem();
  Q_INVOKABLE void removeCategory(int row);
  Q_INVOKABLE void removeItem(int row);
  // Asks the access PIN and deletes the stored modifier: true once deleted.
  QCoro::Task<bool> deleteModifierNow(SModifier modifier);

  // The checks of the form's fields, by key ("name", "mincount", "maxcount").
  static QString countProblem(const QString& minCount, const QString& maxCount);
  // Each word's first letter in upper case, the rest as typed.
  static QString capitalizedWords(const QString& text);

 signals:
  void statusChanged();
  void priceChanged();
  void modifiersChanged();

 private:
  void follow(const AddEditModifierGroupState& state);
  AddEditModifiersGroupEvent saveEvent(const Json& row) const;
  // Checks the name, asks the access PIN, sends the save and waits for its end.
  QCoro::Task<RowWriteOutcome> send(Json row);
  // What the page holds beside its fields that a leave would drop.
  bool otherChanges() const;
  void fieldEdited(const QString& key);
  void setStatus(Status status);
  void setCategories(std::vector<SItem> rows);
  void setItems(std::vector<SItem> rows);
  void showPending();
  void showModifiers();
  void updateCardPrice();
  QString shownPrice(double price) const;

  Services services_;
  // The group's saves and its modifiers' deletes, each waited for at most
  // the forms' wait.
  std::unique_ptr<FormMachine<AddEditModifierGroupBloc>> writes_;
  std::unique_ptr<FormMachine<AddUpdateModifierBloc>> modifierWrites_;
  std::optional<SModifier> group_;
  bool showLinks_ = true;
  std::unique_ptr<FormEditor> editor_;
  Subscription subscription_;
  Subscription itemSubscription_;
  Status status_ = Status::Ready;
  QString cardPrice_;
  bool modifiersShown_ = true;
  // A copy starts changed; a pending entry added or taken away is a change.
  bool pendingChanged_ = false;
  std::vector<SModifier> storedModifiers_;
  std::vector<SItem> categories_;
  std::vector<SItem> items_;
  // The links as opened, which a leave compares with.
  std::vector<SItem> openedCategories_;
  std::vector<SItem> openedItems_;
  std::vector<NewSModifiersModel> pending_;
  RecordListModel<GroupModifierRow> modifierRows_;
  RecordListModel<GroupModifierRow> pendingRows_;
  RecordListModel<GroupLinkRow> categoryRows_;
  RecordListModel<GroupLinkRow> itemRows_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
