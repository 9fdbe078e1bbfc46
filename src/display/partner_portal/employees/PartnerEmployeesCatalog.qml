pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The list of the partner's employees: the drawer button, the title and the
// add button (the invitation; the list reloads once it has closed); a row
// per employee with its e-mail, phone and access type, leading to its page,
// the open employee's row selected. It reads the list again when it appears
// and on a pull.
Rectangle {
    id: catalogue

    required property PartnerEmployeesFlowController flow
    property var openDrawer: null
    readonly property real pullDistance: 72

    color: KitTheme.colors.surface
    Component.onCompleted: catalogue.flow.reload()

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("partnerPortalEmployeesCatalogTitle")
        automaticLeading: false
        leading: VelmarIconButton {
            objectName: "employeesDrawerButton"
            iconCodePoint: 0xE900
            tapAction: () => KitFields.call(catalogue.openDrawer)
        }
        CustomLoadingIndicator {
            objectName: "employeesRefreshing"
            anchors.verticalCenter: parent.verticalCenter
            visible: catalogue.flow.refreshing
            color: KitTheme.colors.primary
        }
        VelmarIconButton {
            objectName: "employeesAdd"
            iconCodePoint: 0xE90D
            tapAction: () => catalogue.flow.openInvite()
        }
        Item { width: 4; height: 1 }
    }
    Rectangle {
        id: line
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    ListView {
        id: list
        objectName: "employeesList"
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        visible: catalogue.flow.catalogueStatus === PartnerEmployeesFlowController.List
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: catalogue.flow.employees
        onDragEnded: {
            if (list.verticalOvershoot <= -catalogue.pullDistance)
                catalogue.flow.refresh();
        }
        delegate: Column {
            id: row
            required property var id
            required property string email
            required property string phone
            required property string accessType
            required property bool selected
            width: list.width
            VelmarListTile {
                id: tile
                objectName: "employeeRow" + row.id
                width: parent.width
                implicitHeight: Math.max(72, lines.implicitHeight + 16)
                selected: row.selected
                tapAction: () => catalogue.flow.openEmployee(row.id)
                trailing: VelmarIcon {
                    codePoint: 0xE908
                    size: 24
                    color: KitTheme.colors.onSurfaceVariant
                }
                Item {
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16 + 24 + 16
                    height: lines.implicitHeight
                    Column {
                        id: lines
                        anchors { left: parent.left; right: badge.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        Repeater {
                            model: [{ glyph: 0xE916, text: row.email, name: "employeeEmail" },
                                    { glyph: 0xE91C, text: row.phone, name: "employeePhone" }]
                            delegate: Row {
                                id: glyphLine
                                required property var modelData
                                width: lines.width
                                spacing: 8
                                VelmarIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    codePoint: glyphLine.modelData.glyph
                                    size: 18
                                    color: KitTheme.colors.onSurfaceVariant
                                }
                                VelmarText {
                                    objectName: glyphLine.modelData.name
                                    width: glyphLine.width - 26
                                    text: glyphLine.modelData.text
                                    textFormat: Text.PlainText
                                    textStyle: KitTheme.text.bodyMedium
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                            }
                        }
                    }
                    Rectangle {
                        id: badge
                        objectName: "employeeAccessType"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: Math.min(badgeText.implicitWidth + 24, 112)
                        height: badgeText.implicitHeight + 8
                        radius: height / 2
                        color: KitTheme.colors.secondaryContainer
                        border.width: 1
                        border.color: KitTheme.colors.outlineVariant
                        VelmarText {
                            id: badgeText
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 24)
                            text: row.accessType
                            textFormat: Text.PlainText
                            textStyle: KitTheme.text.bodySmall
                            color: KitTheme.colors.onSecondaryContainer
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            Rectangle {
                x: 16
                width: parent.width - 32
                height: 1
                color: KitTheme.colors.outlineVariant
            }
        }
    }
    VelmarCircularLoadingIndicator {
        objectName: "employeesLoading"
        anchors.centerIn: parent
        visible: catalogue.flow.catalogueStatus === PartnerEmployeesFlowController.Loading
    }
    PortalErrorLayout {
        objectName: "employeesError"
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        visible: catalogue.flow.catalogueStatus === PartnerEmployeesFlowController.Failed
        errorText: catalogue.flow.catalogueError
        reloadAction: () => catalogue.flow.reload()
    }
}
