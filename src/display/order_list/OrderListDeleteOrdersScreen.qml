pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The purge page: the marked orders as cards and the purge button.
Rectangle {
    id: screen

    required property OrderListDeleteOrdersController controller

    color: KitTheme.colors.surface

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.theme.appBarBackground
        VelmarIconButton {
            objectName: "appBarBack"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE901
            tapAction: () => screen.controller.back()
        }
        VelmarText {
            objectName: "orderListDeleteTitle"
            anchors.centerIn: parent
            text: L10n.tr.format("deleteOrders")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: bottomBar.top }

        VelmarCircularLoadingIndicator {
            objectName: "orderListDeleteLoading"
            anchors.centerIn: parent
            visible: screen.controller.status === OrderListDeleteOrdersController.Loading
        }
        VelmarText {
            objectName: "orderListDeleteError"
            anchors.centerIn: parent
            visible: screen.controller.status === OrderListDeleteOrdersController.Failed
            text: L10n.tr.format("errorOccured")
            color: KitTheme.colors.onSurface
        }
        ListView {
            id: list
            objectName: "orderListDeleteCards"
            anchors.fill: parent
            visible: screen.controller.status === OrderListDeleteOrdersController.Loaded
            clip: true
            model: screen.controller.cards
            delegate: OrderListCard {
                width: list.width
            }
        }
    }

    Item {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 88
        VelmarFilledButton {
            objectName: "orderListPurge"
            anchors { fill: parent; margins: 16 }
            text: L10n.tr.format("deleteOrders")
            tapAction: () => screen.controller.purge()
        }
    }
}
