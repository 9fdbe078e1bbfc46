pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The list of the partner's employees on the kit's list page: the drawer
// button, the title and the add button (the invitation; the list reloads
// once it has closed); a row per employee with its e-mail, phone and access
// type, leading to its page, the open employee's row selected. It reads the
// list again when it appears and on a pull.
KitListPage {
    id: catalogue

    required property PartnerEmployeesFlowController flow
    property var openDrawer: null

    objectName: "employeesList"
    controller: catalogue.flow.list
    titleKey: "partnerPortalEmployeesCatalogTitle"
    searchable: false
    leading: [
        VelmarIconButton {
            objectName: "employeesDrawerButton"
            iconCodePoint: 0xE900
            tapAction: () => KitFields.call(catalogue.openDrawer)
        }
    ]
    delegate: Item {
        id: row
        required property var id
        required property string email
        required property string phone
        required property string accessType
        objectName: "employeeRow" + row.id
        width: ListView.view ? ListView.view.width : 0
        height: Math.max(72, lines.implicitHeight + 16)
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
        VelmarIcon {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            codePoint: 0xE908
            size: 24
            color: KitTheme.colors.onSurfaceVariant
        }
        Rectangle {
            anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 16; bottom: parent.bottom }
            height: 1
            color: KitTheme.colors.outlineVariant
        }
    }
}
