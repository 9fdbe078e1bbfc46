pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Yorv tables' bar: the back arrow while order lines are moved, the
// title with the move's question, the refresh, and the room tabs under it.
// The tables have no search and no menu of their own, so the bar offers none.
Rectangle {
    id: bar

    required property TablesScreenController controller

    color: KitTheme.colors.surface
    implicitHeight: 120

    Item {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64

        VelmarIconButton {
            id: leading
            objectName: bar.controller.showCancel ? "yorvTablesBack" : "yorvTablesDrawer"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            label: KitIcon {
                size: 28
                name: bar.controller.showCancel ? "arrow_back" : "menu"
                color: KitTheme.colors.onSurface
            }
            tapAction: () => bar.controller.showCancel ? bar.controller.cancel() : bar.controller.openDrawer()
        }
        Row {
            anchors { left: leading.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 10
            KitIcon {
                objectName: "yorvTablesIcon"
                anchors.verticalCenter: parent.verticalCenter
                size: 36
                name: "restaurant_menu"
                color: KitTheme.screenColors.primary
            }
            Text {
                objectName: "yorvTablesTitle"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("yorvDrawerDining")
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: KitTheme.colors.onSurface
            }
        }
        Text {
            objectName: "yorvTablesMovingFrom"
            anchors.centerIn: parent
            visible: bar.controller.movingFrom !== ""
            textFormat: Text.PlainText
            text: bar.controller.movingFrom
            font.pixelSize: 14
            color: KitTheme.colors.error
        }
        VelmarIconButton {
            objectName: "yorvTablesRefresh"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            label: KitIcon {
                size: 28
                name: "refresh"
                color: KitTheme.colors.onSurface
            }
            tapAction: () => bar.controller.reloadAll()
        }
    }

    ListView {
        id: tabs
        objectName: "yorvTablesTabs"
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom; margins: 8 }
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: bar.controller.rooms
        delegate: Rectangle {
            id: tab
            required property int index
            required property string modelData
            readonly property bool selected: tab.index === bar.controller.tabIndex
            objectName: "yorvTab" + tab.index
            width: Math.max(96, caption.implicitWidth + 32)
            height: tabs.height
            radius: 5
            color: tab.selected ? "black" : "transparent"
            Text {
                id: caption
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: tab.modelData
                font.pixelSize: 22
                color: tab.selected ? "white" : KitTheme.screenColors.muted
            }
            TapHandler { onTapped: bar.controller.chooseRoom(tab.index) }
        }
    }
}
