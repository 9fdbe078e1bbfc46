import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The menu of the clean-up tools: marking orders deleted and purging the
// marked ones. A tap beside it closes it.
Rectangle {
    id: frame

    required property OrderListDeletionMenuDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderListDeletionMenu"
        anchors.centerIn: parent
        width: 300
        height: menu.implicitHeight + 24
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: menu
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 8
            VelmarTextButton {
                objectName: "orderListMarkOrders"
                width: parent.width
                text: L10n.tr.format("markOrdersDeleted")
                tapAction: () => frame.dialog.markOrders()
            }
            VelmarTextButton {
                objectName: "orderListDeleteOrders"
                width: parent.width
                text: L10n.tr.format("deleteOrders")
                tapAction: () => frame.dialog.deleteOrders()
            }
        }
    }
}
