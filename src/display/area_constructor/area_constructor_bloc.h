#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/i_area.h"
#include "data/models/s_location.h"

class FloorPlanWrites;
class GetRemoteArea;
class GetRemoteLocations;
class GetRemoteTables;
class SaveRemoteArea;
class SyncTable;
struct CBaseConfigs;

enum class PlusMinusButtonActions { plus, minus };
enum class PlusMinusObjectActions { width, height, both };
enum class SaveAction { save, cancel };

// One object of the plan being edited. A removed entry keeps its place, so
// that every index the screen holds stays valid; it is neither drawn nor saved.
struct IDraggable {
  int index = 0;
  bool isSelected = false;
  bool isRemoved = false;
  IAreaObject object;
};

struct IAreaConstructorScreenEventInit {};
// `workspace` is the size of the area that holds the canvas (empty when it
// could not be measured) and `topOffset` the canvas's top in the window:
// together they give the plan size of a room without a plan.
struct IAreaConstructorScreenEventSelectLocation {
  int index = 0;
  QSizeF workspace;
  double topOffset = 0;
};
struct IAreaConstructorScreenEventChangeAreaSize {
  QSizeF size;
};
struct IAreaConstructorScreenEventChangeFitToScreen {};
struct IAreaConstructorScreenEventAddObject {
  ObjectType type = ObjectType::square;
};
struct IAreaConstructorScreenEventSelectObject {
  std::optional<int> index;
  std::optional<QString> label;
};
struct IAreaConstructorScreenEventObjectAttach {
  int tableIndex = 0;
};
struct IAreaConstructorScreenEventObjectDetach {};
struct IAreaConstructorScreenEventRemoveObject {
  std::optional<int> index;
};
struct IAreaConstructorScreenEventChangePosition {
  QPointF position;
};
struct IAreaConstructorScreenEventChangeObjectSize {
  PlusMinusObjectActions dimension = PlusMinusObjectActions::both;
  PlusMinusButtonActions direction = PlusMinusButtonActions::plus;
};
struct IAreaConstructorScreenEventChangeObjectType {
  std::optional<int> index;  // the selected object is the one changed
  ObjectType type = ObjectType::square;
};
struct IAreaConstructorScreenEventChangeObjectCaption {
  QString text;
};
struct IAreaConstructorScreenEventSaveArea {};
struct IAreaConstructorScreenEventDeleteArea {};
// The screen's Active switch: the flag written into the next save; the
// plan counts as unsaved again.
struct IAreaConstructorScreenEventChangeActive {
  bool active = false;
};
// The screen is about to choose another room: the plan counts as unsaved.
struct IAreaConstructorScreenEventMarkUnsaved {};

using IAreaConstructorScreenEvent =
    std::variant<IAreaConstructorScreenEventInit, IAreaConstructorScreenEventSelectLocation,
                 IAreaConstructorScreenEventChangeAreaSize, IAreaConstructorScreenEventChangeFitToScreen,
                 IAreaConstructorScreenEventAddObject, IAreaConstructorScreenEventSelectObject,
                 IAreaConstructorScreenEventObjectAttach, IAreaConstructorScreenEventObjectDetach,
                 IAreaConstructorScreenEventRemoveObject, IAreaConstructorScreenEventChangePosition,
                 IAreaConstructorScreenEventChangeObjectSize, IAreaConstructorScreenEventChangeObjectType,
                 IAreaConstructorScreenEventChangeObjectCaption, IAreaConstructorScreenEventSaveArea,
                 IAreaConstructorScreenEventDeleteArea, IAreaConstructorScreenEventChangeActive,
                 IAreaConstructorScreenEventMarkUnsaved>;

// Which state was emitted last; the screen shows Error, NoLocationSelected
// and SavedSuccessfully as messages.
enum class IAreaConstructorScreenStatus {
  init,
  loading,
  locationsLoaded,
  locationSelected,
  changeAreaSize,
  fitToScreen,
  addObject,
  selectObject,
  attachedObject,
  detachedObject,
  removeSelectedObject,
  positionChanged,
  changeObjectCaption,
  changeObjectSize,
  updatedObjectType,
  savedSuccessfully,
  areaDeleted,
  error,
  noLocationSelected,
};

// Every emission is a new state (no equality), so every one redraws.
struct IAreaConstructorScreenState {
  IAreaConstructorScreenStatus status = IAreaConstructorScreenStatus::init;
  QString message;  // of error and savedSuccessfully

  std::vector<IDraggable> objects;  // removed ones included
  std::optional<int> selectedIndex;
  QString caption;  // the caption field of a selected labeled area
  bool isFitToScreen = false;
  bool isSaved = false;  // a save ran since the last change of room or of the active flag
  QSizeF areaSize{0, 0};
  std::vector<SLocation> locations;
  std::vector<SObject> tables;  // of the selected room
  std::optional<int> selectedLocationIndex;
  bool isActive = false;

  std::optional<SLocation> selectedLocation() const;
  const IDraggable* selected() const;
  // Some table object, removed ones included, is bound to no table.
  bool checkTables() const;
  // The positions in `tables` of the tables that live objects are bound to.
  std::vector<int> boundTables() const;
};

// The rules of plan objects that hold without a screen.
namespace FloorPlanRules {

bool isTable(ObjectType type);
// The size an object of the type is made in, and the least it shrinks to.
QSizeF defaultSize(ObjectType type);
// The object after one step of the size control: 10 up or down in the chosen
// dimensions (a circle always both), never under the type's default size.
IAreaObject resized(IAreaObject object, PlusMinusObjectActions dimension, PlusMinusButtonActions direction);
// Round to the nearest multiple of 10, a remainder of 5 going up.
double snap(double v);
// How far above the finger the dragged image rides.
constexpr double kDragLift = 35;
// Where a dropped object lands on the plan: `drop` is the top-left of the
// object under the finger in window coordinates, `scroll` the canvas's scroll
// offsets, `canvasLeft` and `topOffset` the unscrolled canvas's left and top
// in the window. Snapped to the grid and kept inside the plan.
QPointF dropPosition(QPointF drop, QPointF scroll, double canvasLeft, double topOffset, QSizeF plan,
                     QSizeF object);
// A room's plan rows are those under its exact key, and only a whole-number
// room id has one: any other id is refused before it reaches a key pattern.
bool isRoomId(const QString& id);
// Decodes the room's horizontal plans of `rows` (only those with exactly
// `key`), in order; throws on a row that does not read as a plan.
std::vector<IArea> horizontalPlans(const CBaseConfigs& rows, const QString& key);

}  // namespace FloorPlanRules

// The floor-plan editor: the rooms, tables and plans of the back office,
// the plan of one room being drawn, and its save and delete there. Every
// event is handled strictly one at a time in arrival order, whatever its
// kind, waits for the back office included: a room chosen while a save runs
// opens after it.
//
// Lives for the application: the shell keeps one for the device, so a plan
// being drawn is still there when the editor opens again.
class IAreaConstructorScreenBloc
    : public Bloc<std::variant<std::shared_ptr<const IAreaConstructorScreenEvent>>, IAreaConstructorScreenState> {
 public:
  struct Services {
    std::shared_ptr<GetRemoteLocations> locations;
    std::shared_ptr<GetRemoteTables> tables;
    std::shared_ptr<GetRemoteArea> area;
    std::shared_ptr<FloorPlanWrites> plans;
    std::shared_ptr<SaveRemoteArea> save;
    std::shared_ptr<SyncTable> syncTable;
    // The tables screens reload their plans (TablesLoadEvent).
    std::function<void()> reloadTables;
  };

  explicit IAreaConstructorScreenBloc(Services services, QObject* parent = nullptr);

  void add(IAreaConstructorScreenEvent event);
  QString name() const override { return QStringLiteral("IAreaConstructorScreenBloc"); }
  bool checkTables() const { return state().checkTables(); }

 private:
  using Boxed = std::shared_ptr<const IAreaConstructorScreenEvent>;
  using State = IAreaConstructorScreenState;
  using Status = IAreaConstructorScreenStatus;

  QCoro::Task<> handle(const Boxed& event, Emit& emitter);
  QCoro::Task<> init(Emit& emitter);
  QCoro::Task<> selectLocation(const IAreaConstructorScreenEventSelectLocation& event, Emit& emitter);
  QCoro::Task<> save(Emit& emitter);
  QCoro::Task<> deleteArea(Emit& emitter);
  QCoro::Task<CBaseConfigs> roomRows(QString roomId);
  // The events that one action sends after itself run in their order.
  void addObject(const IAreaConstructorScreenEventAddObject& event, Emit& emitter);
  void select(const IAreaConstructorScreenEventSelectObject& event, Emit& emitter);
  void attach(const IAreaConstructorScreenEventObjectAttach& event, Emit& emitter);
  // The selected entry's object changed by `change`, drawn unselected
  // unless `keepHighlight`; nothing without a selection.
  void changeSelected(Emit& emitter, Status status, const std::function<void(IAreaObject&)>& change,
                      bool keepHighlight = false);

  static void emitAs(Emit& emitter, State next, Status status, QString message = {});

  Services services_;
};
