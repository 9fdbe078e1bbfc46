pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Quenda floor plan of the shown room: the plan box fitted into the
// view with its aspect ratio kept, the decor under the tables. A tap goes
// to the Quenda tap rules, a long press to the table's info panel; none
// while `disabled`.
Item {
    id: area

    required property TablesScreenController controller
    property bool disabled: false
    // The window stands upright: its tables are drawn without badges.
    readonly property bool portrait: area.Window.height > area.Window.width

    readonly property bool completed: area.controller.status === TablesScreenController.Completed
    readonly property real fit: area.controller.planWidth > 0 && area.controller.planHeight > 0
        ? Math.min(area.width / area.controller.planWidth, area.height / area.controller.planHeight) : 1

    ICustomGridPaper {
        id: paper
        objectName: "quendaPlan"
        visible: area.completed
        width: area.controller.planWidth
        height: area.controller.planHeight
        x: (area.width - width * area.fit) / 2
        y: (area.height - height * area.fit) / 2
        scale: area.fit
        transformOrigin: Item.TopLeft

        Repeater {
            model: area.completed && area.visible ? area.controller.decor : null
            delegate: FloorPlanDecor {
                id: decor
                objectName: "quendaDecor" + decor.index
            }
        }
        Repeater {
            model: area.completed && area.visible ? area.controller.tables : null
            delegate: TableConstructorTable {
                id: planTable
                disabled: area.disabled
                portrait: area.portrait
                onTapped: (index) => area.controller.tapQuendaTable(index, false)
                onLongPressed: (index) => area.controller.showPlanInfoAt(index, planTable)
                onNotificationsTapped: (index) => area.controller.openTableNotifications(index)
            }
        }
    }
}
