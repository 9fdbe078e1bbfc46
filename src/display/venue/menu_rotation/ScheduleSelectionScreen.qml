pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The schedule picker ("/schedule-selection") on the kit's list page: the
// search, "Add Schedule", select-all beside the captions, each live schedule
// with its tick beside its row in a frame, and Apply at the foot, which
// hands the ticked ones back.
Rectangle {
    id: screen

    required property SchedulePickerController controller

    readonly property real margin: screen.width >= 900 ? 24 : 16

    color: KitTheme.colors.surface

    KitListPage {
        id: page
        objectName: "schedulesPage"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
        controller: screen.controller.list
        titleKey: "venueAddSchedules"
        addKey: "venueAddSchedule"
        leading: [
            VelmarIconButton {
                objectName: "schedulesBack"
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.back()
            }
        ]
        filters: [
            Row {
                width: page.width - 32
                height: 48
                VelmarCheckbox {
                    objectName: "schedulesSelectAll"
                    anchors.verticalCenter: parent.verticalCenter
                    value: screen.controller.allTicked ? 1 : 0
                    changeAction: next => screen.controller.tickAll(next === 1)
                }
                InventorySheduleTitleRowWidget {
                    width: page.width - 32 - 48 - 16
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        ]
        delegate: Item {
            id: line
            required property int index
            required property string id
            required property string name
            required property var shortDays
            required property var activeDays
            required property string startDate
            required property string startTime
            required property string endDate
            required property string endTime
            required property bool ticked
            objectName: "scheduleLine" + line.index
            width: ListView.view ? ListView.view.width : 0
            height: frame.height + 8
            VelmarCheckbox {
                objectName: "scheduleTick"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                value: line.ticked ? 1 : 0
                changeAction: next => screen.controller.tick(line.id, next === 1)
            }
            Rectangle {
                id: frame
                x: 16 + 48
                y: 4
                width: line.width - 48 - 32
                height: row.implicitHeight + 8
                radius: 8
                color: KitTheme.colors.surface
                border.width: 1
                border.color: KitTheme.colors.outlineVariant
                InventoryScheduleListItem {
                    id: row
                    anchors { left: parent.left; right: parent.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    name: line.name
                    shortDays: line.shortDays
                    activeDays: line.activeDays
                    startDate: line.startDate
                    startTime: line.startTime
                    endDate: line.endDate
                    endTime: line.endTime
                    editAction: () => screen.controller.edit(line.id)
                    deleteAction: () => screen.controller.remove(line.id)
                }
            }
        }
    }

    Rectangle {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 80
        color: KitTheme.colors.surface
        VelmarFilledButton {
            objectName: "schedulesApply"
            anchors { left: parent.left; right: parent.right; margins: screen.margin; verticalCenter: parent.verticalCenter }
            buttonHeight: 52
            text: L10n.tr.format("orderListHintsApply")
            tapAction: () => screen.controller.apply()
        }
    }
}
