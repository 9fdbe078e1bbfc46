pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The employees ("/employees") and the deleted employees
// ("/employee-restore"): each employee's full name over its role chips
// (blue) and workplace chips (green). The live list searches the usernames
// and adds; the deleted list ticks employees and restores the ticked ones.
Rectangle {
    id: screen

    required property EmployeesListController controller

    color: KitTheme.colors.surface

    component Chip: Rectangle {
        id: chip
        property string label
        property color tone
        height: chipText.implicitHeight + 8
        width: chipText.implicitWidth + 24
        radius: height / 2
        color: "transparent"
        border.color: chip.tone
        border.width: 1
        VelmarText {
            id: chipText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: chip.label
            textStyle: KitTheme.text.labelSmall
            color: chip.tone
        }
    }

    KitListPage {
        id: page
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: restoreBar.top }
        controller: screen.controller.list
        titleKey: screen.controller.deleted ? "reportsContectDeletedEmployees" : "reportsContentEmployees"
        searchable: !screen.controller.deleted
        addable: !screen.controller.deleted
        leading: [
            VelmarIconButton {
                objectName: "employeesDrawer"
                visible: screen.controller.hasDrawer
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            },
            VelmarIconButton {
                objectName: "employeesBack"
                visible: !screen.controller.hasDrawer
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.back()
            }
        ]
        filters: [
            VelmarTextButton {
                objectName: "employeesRestoreEntry"
                visible: !screen.controller.deleted
                buttonHeight: 40
                text: L10n.tr.format("reportsContentRestore")
                tapAction: () => screen.controller.openRestore()
            }
        ]
        delegate: Item {
            id: line

            required property int index
            required property string id
            required property string fio
            required property var roles
            required property var workplaces

            objectName: "employeeLine" + line.index
            width: ListView.view ? ListView.view.width : 0
            height: content.implicitHeight + 24

            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.list.open(line.index)
            }
            VelmarCheckbox {
                id: tick
                objectName: "employeeTick"
                visible: screen.controller.deleted
                anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                value: screen.controller.isTicked(line.id, screen.controller.ticked) ? 1 : 0
                changeAction: () => screen.controller.toggle(line.id)
            }
            Column {
                id: content
                anchors {
                    left: tick.visible ? tick.right : parent.left; leftMargin: 20
                    right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter
                }
                spacing: 8
                VelmarText {
                    objectName: "employeeName"
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: line.fio
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.onSurface
                }
                Flow {
                    objectName: "employeeRoles"
                    width: parent.width
                    spacing: 6
                    visible: line.roles.length > 0
                    Repeater {
                        model: line.roles
                        delegate: Chip {
                            required property string modelData
                            label: modelData
                            tone: KitTheme.screenColors.primary
                        }
                    }
                }
                Flow {
                    objectName: "employeeWorkplaces"
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: line.workplaces
                        delegate: Chip {
                            required property string modelData
                            label: modelData
                            tone: KitTheme.screenColors.positive
                        }
                    }
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.colors.outlineVariant
            }
        }
    }

    Rectangle {
        id: restoreBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: screen.controller.deleted ? 68 : 0
        visible: screen.controller.deleted
        color: KitTheme.colors.surface
        VelmarFilledButton {
            objectName: "employeesRestore"
            anchors { fill: parent; leftMargin: 20; rightMargin: 20; topMargin: 10; bottomMargin: 10 }
            text: L10n.tr.format("reportsContentRestore")
            disabled: screen.controller.restoring
            tapAction: () => screen.controller.restore()
        }
    }
}
