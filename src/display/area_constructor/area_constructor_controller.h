#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QVariant>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "display/area_constructor/area_constructor_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Navigator;

// The kinds of object the plan holds (ObjectType), as QML names them
// (AreaObjectType.Barrier).
namespace AreaObjectType {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Square, Circle, Rhombus, Barrier, Area, LabeledArea };
Q_ENUM_NS(Kind)
}  // namespace AreaObjectType

// One object of the plan being edited, as the canvas draws it.
struct AreaConstructorObjectRow {
  Q_GADGET
  Q_PROPERTY(int entry MEMBER entry)
  Q_PROPERTY(double planX MEMBER planX)
  Q_PROPERTY(double planY MEMBER planY)
  Q_PROPERTY(double planWidth MEMBER planWidth)
  Q_PROPERTY(double planHeight MEMBER planHeight)
  Q_PROPERTY(int shape MEMBER shape)
  Q_PROPERTY(QColor bodyFill MEMBER bodyFill)
  Q_PROPERTY(QColor bodyOutline MEMBER bodyOutline)
  Q_PROPERTY(double cornerRadius MEMBER cornerRadius)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QColor labelColour MEMBER labelColour)
  Q_PROPERTY(bool removed MEMBER removed)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  int entry = 0;  // the index the machine knows it by
  double planX = 0;
  double planY = 0;
  double planWidth = 0;
  double planHeight = 0;
  int shape = 0;
  QColor bodyFill;
  QColor bodyOutline;
  double cornerRadius = 0;
  QString label;
  QColor labelColour;
  bool removed = false;
  bool selected = false;
};

// When the editor asks whether to save first.
namespace AreaConstructorQuestions {
// Leaving: a table object is bound to no table, or the plan is unsaved
// while it is active or a room is chosen.
bool beforeLeaving(const IAreaConstructorScreenState& state);
// Turning the Active switch: only an active, unsaved plan.
bool beforeActiveChange(const IAreaConstructorScreenState& state);
// Choosing another room: a room is chosen and its plan is unsaved.
bool beforeRoomChange(const IAreaConstructorScreenState& state);
}  // namespace AreaConstructorQuestions

// A list of names to choose one from (the rooms, the free tables); a tap
// beside it closes it without a choice.
class AreaConstructorChoiceDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the floor-plan editor")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QStringList names READ names CONSTANT)

 public:
  AreaConstructorChoiceDialog(QString title, QStringList names, std::function<void(int)> chosen,
                              QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  QStringList names() const { return names_; }
  Q_INVOKABLE void choose(int position);

 private:
  QString title_;
  QStringList names_;
  std::function<void(int)> chosen_;
};

struct AreaConstructorScreenServices {
  std::shared_ptr<IAreaConstructorScreenBloc> bloc;
  std::shared_ptr<AccessPinPort> accessPin;
  Navigator* navigator = nullptr;
  KitDialogHostLookup dialogHost;
  // The tables screens open on the room chosen here (TablesChangeTabIndexEvent).
  std::function<void(int room)> showTablesRoom;
  // The operator's snack bar.
  std::function<void(const QString& text)> showMessage;
  // The background picture of the plans: its setting's value; the dialog
  // that picks a picture file or takes a typed address and hands either on
  // (QByteArray or QString); the upload of picked picture bytes
  // ("/addImage"), its address or none when it failed; and the write of a
  // new address to the setting.
  std::function<QString()> background;
  std::function<void(std::function<void(QVariant picked)> take)> pickPicture;
  std::function<QCoro::Task<std::optional<QString>>(QByteArray bytes)> uploadImage;
  std::function<void(const QString& address)> setBackground;
};

// The floor-plan editor's page ("/kAreaConstructor"): the canvas of the
// chosen room's plan and the control panel, over the application-wide
// editor machine. The saves it starts, the Clear that deletes the stored
// plan and a new background all pass the access PIN of
// "pos.interface.settings".
//
// Lives per screen: the shell makes one each time the page opens; the
// machine outlives it.
class AreaConstructorController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the floor-plan editor machine")
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(bool fitToScreen READ fitToScreen NOTIFY stateChanged)
  Q_PROPERTY(double planWidth READ planWidth NOTIFY stateChanged)
  Q_PROPERTY(double planHeight READ planHeight NOTIFY stateChanged)
  // Rows of AreaConstructorObjectRow, removed ones included.
  Q_PROPERTY(QAbstractItemModel* objects READ objects CONSTANT)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY stateChanged)
  Q_PROPERTY(Binding binding READ binding NOTIFY stateChanged)
  Q_PROPERTY(int selectedType READ selectedType NOTIFY stateChanged)
  Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY stateChanged)
  Q_PROPERTY(QString caption READ caption NOTIFY stateChanged)
  Q_PROPERTY(QString roomName READ roomName NOTIFY stateChanged)
  // What the workspace says while it has no plan to show: no room chosen
  // yet, or none to choose; empty once a room is open or while loading.
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY stateChanged)
  Q_PROPERTY(int roomCount READ roomCount NOTIFY stateChanged)
  Q_PROPERTY(bool active READ active NOTIFY stateChanged)
  Q_PROPERTY(QStringList typeNames READ typeNames CONSTANT)
  // The plan-size fields: the plan's size rounded up, until a value is typed;
  // a typed value stays until "Ok" or another room.
  Q_PROPERTY(QString widthText READ widthText NOTIFY sizeTextChanged)
  Q_PROPERTY(QString heightText READ heightText NOTIFY sizeTextChanged)
  Q_PROPERTY(QString background READ background NOTIFY stateChanged)

 public:
  // What the binding area of the panel shows for the selected object.
  enum class Binding { None, Table, Caption };
  Q_ENUM(Binding)

  explicit AreaConstructorController(AreaConstructorScreenServices services, QObject* parent = nullptr);
  ~AreaConstructorController() override;

  bool loading() const;
  bool fitToScreen() const { return state().isFitToScreen; }
  double planWidth() const { return state().areaSize.width(); }
  double planHeight() const { return state().areaSize.height(); }
  QAbstractItemModel* objects() { return &rows_; }
  const std::vector<AreaConstructorObjectRow>& objectRows() const { return rows_.records(); }
  int selectedIndex() const { return state().selectedIndex.value_or(-1); }
  Binding binding() const;
  int selectedType() const;
  QString selectedLabel() const;
  QString caption() const { return state().caption; }
  QString roomName() const;
  QString emptyText() const;
  int roomCount() const { return static_cast<int>(state().locations.size()); }
  bool active() const { return state().isActive; }
  QStringList typeNames() const;
  QString widthText() const;
  QString heightText() const;
  QString background() const { return s_.background ? s_.background() : QString(); }

  // Each build of the page reloads the rooms; the canvas stays.
  Q_INVOKABLE void start();
  // The workspace's size and the canvas's top in the window, for the plan
  // size of a room without a plan.
  Q_INVOKABLE void setWorkspace(double width, double height, double topOffset);
  Q_INVOKABLE void tapWorkspace();
  Q_INVOKABLE void doubleTapWorkspace();
  Q_INVOKABLE void leaveFitToScreen();
  Q_INVOKABLE void selectObject(int entry);
  // A double tap on an object removes it.
  Q_INVOKABLE void removeObject(int entry);
  // The end of a drag: see FloorPlanRules::dropPosition.
  Q_INVOKABLE void dropObject(int entry, double px, double py, double scrollX, double scrollY, double canvasLeft,
                              double topOffset);
  Q_INVOKABLE void addObject(int type);
  // `dimension`: 0 both, 1 width, 2 height; `side` "plus" or "minus".
  Q_INVOKABLE void resize(int dimension, const QString& side);
  Q_INVOKABLE void removeSelected();
  Q_INVOKABLE void changeType(int type);
  Q_INVOKABLE void submitCaption(const QString& text);
  Q_INVOKABLE void pickTable();
  Q_INVOKABLE void detach();
  Q_INVOKABLE void typeSize(const QString& width, const QString& height);
  Q_INVOKABLE void applySize();
  Q_INVOKABLE void changeActive(bool active);
  Q_INVOKABLE void pickRoom();
  Q_INVOKABLE void clear();
  Q_INVOKABLE void save();
  Q_INVOKABLE void back();
  // Behind the settings PIN: the picture dialog, whose pick goes to chooseBackground.
  Q_INVOKABLE void pickBackground();
  // What the picker reported: picture bytes are uploaded first; an address
  // is taken only with the scheme http or https.
  Q_INVOKABLE void chooseBackground(const QVariant& picked);

  // The flows, awaitable for tests.
  QCoro::Task<> changeActiveFlow(bool active);
  QCoro::Task<> pickRoomFlow();
  QCoro::Task<> clearFlow();
  QCoro::Task<> saveFlow();
  QCoro::Task<> backFlow();
  QCoro::Task<> pickBackgroundFlow();
  QCoro::Task<> chooseBackgroundFlow(QVariant picked);
  // The leave test of the back arrow, which the Yorv drawer runs too: asks
  // "Saved before leaving?" when the rules say so and saves behind the PIN.
  static QCoro::Task<> leaveTest(AreaConstructorScreenServices s);

 signals:
  void sizeTextChanged();

 protected:
  void refresh() override;

 private:
  const IAreaConstructorScreenState& state() const { return s_.bloc->state(); }
  void send(IAreaConstructorScreenEvent event) { s_.bloc->add(std::move(event)); }
  // Asks "Saved before leaving?"; true for Save.
  QCoro::Task<bool> askSave();
  static QCoro::Task<bool> askSaveOn(KitDialogHostLookup dialogHost);
  // The save the question or the app bar asks for, behind its access PIN.
  QCoro::Task<> guardedSave();
  QCoro::Task<bool> granted();
  void showState(const IAreaConstructorScreenState& state);
  void alert(const QString& message);
  bool raise(std::shared_ptr<KitOverlayDialog> dialog);

  AreaConstructorScreenServices s_;
  RecordListModel<AreaConstructorObjectRow> rows_;
  Subscription states_;
  QSizeF workspace_;
  double topOffset_ = 0;
  std::optional<QString> typedWidth_;
  std::optional<QString> typedHeight_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
