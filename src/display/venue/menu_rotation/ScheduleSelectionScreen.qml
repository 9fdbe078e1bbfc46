pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The schedule picker ("/schedule-selection"): the search, "Add Schedule  +",
// select-all beside the captions, each live schedule with its tick beside
// its row in a frame, and Apply at the foot, which hands the ticked ones
// back.
Rectangle {
    id: screen

    required property SchedulePickerController controller

    readonly property real margin: screen.width >= 900 ? 24 : 16

    color: KitTheme.colors.surface

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.colors.surfaceContainer
        VelmarIconButton {
            id: backButton
            objectName: "schedulesBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE901
            tapAction: () => screen.controller.back()
        }
        VelmarText {
            objectName: "schedulesTitle"
            anchors { left: backButton.right; right: parent.right; rightMargin: backButton.width + 16; verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: L10n.tr.format("venueAddSchedules")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    Column {
        id: top
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: screen.margin }
        spacing: 12
        VelmarSearchField {
            objectName: "schedulesSearch"
            width: top.width
            leftPadding: 0
            rightPadding: 0
            field.label: L10n.tr.format("formsSearch")
            changeAction: text => screen.controller.setSearch(text)
        }
        VelmarOutlinedButton {
            objectName: "schedulesAdd"
            buttonHeight: 48
            text: L10n.tr.format("venueAddScheduleButton")
            tapAction: () => screen.controller.addSchedule()
        }
        Row {
            width: top.width
            height: 48
            VelmarCheckbox {
                objectName: "schedulesSelectAll"
                anchors.verticalCenter: parent.verticalCenter
                value: screen.controller.allTicked ? 1 : 0
                changeAction: next => screen.controller.tickAll(next === 1)
            }
            InventorySheduleTitleRowWidget {
                width: top.width - 48 - 16
                x: 8
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    ListView {
        id: list
        objectName: "schedulesList"
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: footer.top; margins: screen.margin }
        clip: true
        spacing: 8
        model: screen.controller.rows
        delegate: Row {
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
            objectName: "scheduleLine" + index
            width: list.width
            spacing: 0
            VelmarCheckbox {
                objectName: "scheduleTick"
                anchors.verticalCenter: parent.verticalCenter
                value: line.ticked ? 1 : 0
                changeAction: next => screen.controller.tick(line.id, next === 1)
            }
            Rectangle {
                width: line.width - 48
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
