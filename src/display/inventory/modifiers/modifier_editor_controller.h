#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/forms/row_write.h"
#include "core/values/application_right_model.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "display/page_ports.h"
#include "domain/catalogue/add_update_modifier_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_machine.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_model.h"

class AccessPinPort;
class AddUpdateItemBloc;
class ModifierListBloc;
class Navigator;

// The fields of a modifier and of a modifier group (name, min, max and
// price) with the checks as typed: the minimum is checked against the
// maximum, so the table reads the form it is made into through `shown`.
struct ModifierFieldsOptions {
  QString nameLabelKey = QStringLiteral("visibleFieldsSettingsName");
  // Each word of the name starts in upper case.
  bool capitalize = true;
  // The price as the kit's money input; else digits with one point.
  bool moneyPrice = false;
};
std::vector<FormFieldSpec> modifierFormFields(const ModifierFieldsOptions& options,
                                              std::shared_ptr<FormModel* const> shown);
std::unique_ptr<FormModel> modifierFormModel(const ModifierFieldsOptions& options);

// What a save of those fields sends, read from the form's row: the texts
// trimmed, the price as typed read as a number (none or a bare point is 0).
struct ModifierRowTexts {
  QString name;
  QString minCount;
  QString maxCount;
  double price = 0;
};
ModifierRowTexts modifierRowTexts(const Json& row);

// The modifier editor machine's writes as a page waits for them: a page
// holds one per machine for as long as it is shown.
std::unique_ptr<FormMachine<AddUpdateModifierBloc>> modifierWrites(std::shared_ptr<AddUpdateModifierBloc> machine);

// The single-modifier editor ("/add-update-modifier") over the device's
// modifier editor machine: the house's editor page over the modifier's
// fields at their base price, the group drop-down and the mirror item row
// beside them; Save and Delete after the "s_modifier" access PIN with the
// flag each needs. A save or a delete closes the page; a refused one keeps
// the edits and says why on its field or the form.
//
// Lives while its page is shown; the machine is the device's.
class ModifierEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the modifier editor")
  // Loading while the mirror item is read.
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
  Q_PROPERTY(QStringList groupNames READ groupNames NOTIFY groupsChanged)
  Q_PROPERTY(int groupIndex READ groupIndex NOTIFY groupsChanged)
  Q_PROPERTY(bool hasMirror READ hasMirror NOTIFY mirrorChanged)
  Q_PROPERTY(QString mirrorName READ mirrorName NOTIFY mirrorChanged)
  Q_PROPERTY(QString mirrorPrice READ mirrorPrice NOTIFY mirrorChanged)

 public:
  enum class Status { Loading, Ready };
  Q_ENUM(Status)

  struct Services : PagePorts {
    std::shared_ptr<AddUpdateModifierBloc> machine;
    std::shared_ptr<ModifierListBloc> groups;
    double priceFactor = 1;  // 1 + "increase_price_percent" / 100
    // Opens the item editor on the mirror.
    std::function<void(const SItem& item)> openItem;
    // The item editor whose save of the mirror reads it again; none for none.
    std::shared_ptr<AddUpdateItemBloc> itemEditor;
  };

  ModifierEditorController(Services services, AddUpdateModifierRouteArgs args, QObject* parent = nullptr);
  ~ModifierEditorController() override;

  static std::vector<FormFieldSpec> fields();

  Status status() const { return status_; }
  FormEditor* editor() const { return editor_.get(); }
  FormModel* form() const { return editor_->form(); }
  QStringList groupNames() const;
  int groupIndex() const;
  bool hasMirror() const { return mirror_.has_value(); }
  QString mirrorName() const { return mirror_ ? mirror_->name : QString(); }
  QString mirrorPrice() const;
  QString selectedGroupId() const { return group_ ? group_->id : QString(); }

  Q_INVOKABLE void pickGroup(int index);
  Q_INVOKABLE void openMirror();

 signals:
  void statusChanged();
  void groupsChanged();
  void mirrorChanged();

 private:
  void follow(const AddUpdateModifierState& state);
  QCoro::Task<RowWriteOutcome> send(AddUpdateModifiersEvent event, RightFlag flag, AddUpdateModifierStatus done);
  AddUpdateModifiersEvent saveEvent(const Json& row) const;
  void setStatus(Status status);
  void loadMirror();

  Services services_;
  std::unique_ptr<FormMachine<AddUpdateModifierBloc>> writes_;  // the machine's saves and deletes
  std::optional<SModifier> modifier_;
  std::optional<SModifier> group_;
  bool groupPicked_ = false;
  std::unique_ptr<FormEditor> editor_;
  Subscription subscription_;
  Subscription groupsSubscription_;
  Subscription itemSubscription_;
  std::vector<SModifier> groups_;
  std::optional<SItem> mirror_;
  Status status_ = Status::Loading;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The page of a modifier for a group not stored yet
// ("/add-new-modifier-into"): the house's editor page over the four fields;
// its Save writes nothing and hands the four texts back as typed.
class PendingModifierController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the pending modifier page")
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)

 public:
  struct Services {
    Navigator* navigator = nullptr;
    KitDialogHostLookup dialogs;
  };

  PendingModifierController(Services services, AddNewModifiersIntoRouteArgs args, QObject* parent = nullptr);
  ~PendingModifierController() override;

  FormEditor* editor() const { return editor_.get(); }
  FormModel* form() const { return editor_->form(); }

 private:
  std::unique_ptr<FormEditor> editor_;
};
