pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The menu list ("/menu-rotation-dashboard"): the search, "Add Menu +", the
// caption "Name" and one framed row per menu with its "more" menu of Edit
// and Delete; a tap on a row opens its editor.
Rectangle {
    id: screen

    required property MenuListController controller

    readonly property real margin: screen.width >= 900 ? 24 : 16

    color: KitTheme.colors.surface

    KitListPage {
        anchors.fill: parent
        controller: screen.controller.list
        titleKey: "drawerContentMenuRotation"
        leading: [
            VelmarIconButton {
                objectName: "menusLead"
                iconCodePoint: screen.controller.hasDrawer ? 0xE900 : 0xE901
                tapAction: () => screen.controller.hasDrawer ? screen.controller.openDrawer() : screen.controller.back()
            }
        ]
        filters: [
            VelmarText {
                text: L10n.tr.format("inventoryItemName")
                textStyle: KitTheme.text.labelSmall
                color: KitTheme.colors.onSurfaceVariant
            }
        ]
        delegate: Item {
            id: line

            required property int index
            required property string id
            required property string name

            objectName: "menuLine" + line.index
            width: ListView.view ? ListView.view.width : 0
            height: frame.height + 8

            Rectangle {
                id: frame
                anchors { left: parent.left; right: parent.right; margins: screen.margin; verticalCenter: parent.verticalCenter }
                height: Math.max(56, lineName.implicitHeight + 16)
                radius: 8
                color: KitTheme.colors.surface
                border.width: 1
                border.color: KitTheme.colors.outlineVariant
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.list.open(line.index)
                }
                VelmarText {
                    id: lineName
                    objectName: "menuLineName"
                    anchors { left: parent.left; leftMargin: 16; right: lineMenu.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: line.name
                    textStyle: KitTheme.text.bodyLarge
                    color: KitTheme.colors.onSurface
                }
                VelmarPopupMenu {
                    id: lineMenu
                    objectName: "menuLineMore"
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    entries: [
                        {text: L10n.tr.format("settingsHardwareSettingsButtonsEdit"), tapAction: () => screen.controller.open(line.id)},
                        {text: L10n.tr.format("reportsContentDelete"), tapAction: () => screen.controller.remove(line.id)}
                    ]
                }
            }
        }
    }
}
