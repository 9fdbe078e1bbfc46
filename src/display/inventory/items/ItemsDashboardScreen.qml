pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The items dashboard: the bar with the way back (or the drawer), the
// search, the add tile and the item rows; a row opens its editor.
Rectangle {
    id: screen

    required property ItemsDashboardController controller

    color: KitTheme.colors.surface

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.colors.surface

        VelmarText {
            objectName: "itemsDashboardBack"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: screen.controller.canPop ? "←" : "☰"
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
            MouseArea {
                anchors.fill: parent
                anchors.margins: -12
                onClicked: screen.controller.canPop ? screen.controller.back() : screen.controller.openDrawer()
            }
        }
        VelmarText {
            anchors.centerIn: parent
            text: L10n.tr.format("reportsContentItems")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    InventorySearchTextField {
        id: searchField
        objectName: "itemsDashboardSearch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
        changeAction: (text) => screen.controller.search(text)
        clearAction: () => screen.controller.search("")
    }

    InventoryAddNewObjectWidget {
        id: addTile
        objectName: "itemsDashboardAdd"
        anchors { left: parent.left; right: parent.right; top: searchField.bottom; margins: 12 }
        label: L10n.tr.format("reportsContentAddItemPlus")
        tapAction: () => screen.controller.add()
    }

    ListView {
        objectName: "itemsDashboardList"
        anchors { left: parent.left; right: parent.right; top: addTile.bottom; bottom: parent.bottom; margins: 12 }
        clip: true
        model: screen.controller.rows
        delegate: Item {
            id: itemRow
            required property int index
            required property string name
            required property string category
            required property string price
            required property bool inMenu
            width: ListView.view.width
            height: 52

            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.open(itemRow.index)
            }
            Row {
                anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16; verticalCenter: parent.verticalCenter }
                spacing: 16
                Text {
                    width: parent.width * 0.4
                    textFormat: Text.PlainText
                    text: itemRow.name
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    color: KitTheme.colors.onSurface
                }
                Text {
                    width: parent.width * 0.25
                    textFormat: Text.PlainText
                    text: itemRow.category
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    color: KitTheme.screenColors.muted
                }
                Rectangle {
                    objectName: "itemsDashboardInMenu"
                    width: 24
                    height: 24
                    radius: 4
                    border.width: 2
                    border.color: KitTheme.screenColors.primary
                    color: itemRow.inMenu ? KitTheme.screenColors.primary : "transparent"
                    Text {
                        anchors.centerIn: parent
                        visible: itemRow.inMenu
                        text: "✓"
                        font.pixelSize: 16
                        color: KitTheme.colors.onPrimary
                    }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -10
                        onClicked: screen.controller.setInMenu(itemRow.index, !itemRow.inMenu)
                    }
                }
                Item { width: parent.width * 0.1 - 40; height: 1 }
                Text {
                    width: parent.width * 0.2
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: itemRow.price
                    font.pixelSize: 16
                    color: KitTheme.colors.onSurface
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.screenColors.divider
            }
        }
    }
}
