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
#include "ui_kit/forms/form_model.h"

class AccessPinPort;
class AddUpdateItemBloc;
class ModifierListBloc;
class Navigator;

// The four fields both modifier pages share (name, min, max, price) with
// the checks as typed; `capitalize` shapes the name's words.
std::unique_ptr<FormModel> modifierFormModel(bool capitalize, const QString& nameLabelSuffix);

// The modifier editor machine's writes as a page waits for them: a page
// holds one per machine for as long as it is shown.
std::unique_ptr<FormMachine<AddUpdateModifierBloc>> modifierWrites(std::shared_ptr<AddUpdateModifierBloc> machine);

// Hands the event to the modifier editor machine and waits for the state
// that ends it, at most the forms' wait; a machine that closes first, or a
// back office that does not answer in time, ends in failure.
QCoro::Task<AddUpdateModifierState> settledModifierWrite(const FormMachine<AddUpdateModifierBloc>& writes,
                                                         AddUpdateModifiersEvent event);

// The single-modifier editor ("/add-update-modifier") over the device's
// modifier editor machine: the fields at their base price, the group
// drop-down, the mirror item row, Save and Delete after the "s_modifier"
// access PIN. A save or a delete closes the page; a failed one leaves the
// processing layer, keeps the edits and says why.
//
// Lives while its page is shown; the machine is the device's.
class ModifierEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the modifier editor")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(FormModel* form READ form CONSTANT)
  Q_PROPERTY(QStringList groupNames READ groupNames NOTIFY groupsChanged)
  Q_PROPERTY(int groupIndex READ groupIndex NOTIFY groupsChanged)
  Q_PROPERTY(bool hasMirror READ hasMirror NOTIFY mirrorChanged)
  Q_PROPERTY(QString mirrorName READ mirrorName NOTIFY mirrorChanged)
  Q_PROPERTY(QString mirrorPrice READ mirrorPrice NOTIFY mirrorChanged)
  Q_PROPERTY(bool changed READ changed NOTIFY changedChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  enum class Status { Loading, Ready, Processing };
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

  Status status() const { return status_; }
  bool editing() const { return modifier_.has_value(); }
  FormModel* form() const { return form_.get(); }
  QStringList groupNames() const;
  int groupIndex() const;
  bool hasMirror() const { return mirror_.has_value(); }
  QString mirrorName() const { return mirror_ ? mirror_->name : QString(); }
  QString mirrorPrice() const;
  bool changed() const { return changed_; }
  QString error() const { return error_; }
  QString selectedGroupId() const { return group_ ? group_->id : QString(); }

  Q_INVOKABLE void pickGroup(int index);
  Q_INVOKABLE void openMirror();
  Q_INVOKABLE void save();
  Q_INVOKABLE void askDelete();
  Q_INVOKABLE void back();
  // The same as save, for whoever waits for the end: true once stored.
  QCoro::Task<bool> saveNow();
  // Asks the access PIN and deletes: true once deleted.
  QCoro::Task<bool> deleteNow();

 signals:
  void statusChanged();
  void groupsChanged();
  void mirrorChanged();
  void changedChanged();
  void errorChanged();

 private:
  void follow(const AddUpdateModifierState& state);
  QCoro::Task<RowWriteOutcome> send(AddUpdateModifiersEvent event, RightFlag flag);
  AddUpdateModifiersEvent saveEvent() const;
  void setStatus(Status status);
  void setError(const QString& text);
  void noteChanged();
  void loadMirror();

  Services services_;
  std::unique_ptr<FormMachine<AddUpdateModifierBloc>> writes_;  // the machine's saves and deletes
  std::optional<SModifier> modifier_;
  std::optional<SModifier> group_;
  std::unique_ptr<FormModel> form_;
  Subscription subscription_;
  Subscription groupsSubscription_;
  Subscription itemSubscription_;
  std::vector<SModifier> groups_;
  std::optional<SItem> mirror_;
  Status status_ = Status::Loading;
  bool changed_ = false;
  QString error_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The page of a modifier for a group not stored yet
// ("/add-new-modifier-into"): writes nothing, hands the four texts back as
// typed.
class PendingModifierController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the pending modifier page")
  Q_PROPERTY(FormModel* form READ form CONSTANT)
  Q_PROPERTY(bool changed READ changed NOTIFY changedChanged)

 public:
  struct Services {
    Navigator* navigator = nullptr;
    KitDialogHostLookup dialogs;
  };

  PendingModifierController(Services services, AddNewModifiersIntoRouteArgs args, QObject* parent = nullptr);

  FormModel* form() const { return form_.get(); }
  bool changed() const { return changed_; }

  Q_INVOKABLE void save();
  Q_INVOKABLE void back();

 signals:
  void changedChanged();

 private:
  Services services_;
  AddNewModifiersIntoRouteArgs args_;
  std::unique_ptr<FormModel> form_;
  bool changed_ = false;
};
