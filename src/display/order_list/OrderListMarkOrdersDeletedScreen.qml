pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The mark page: the closed orders, each with a tick, Cancel and the mark
// button.
Rectangle {
    id: screen

    required property OrderListMarkOrdersDeletedController controller

    color: KitTheme.colors.surface

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.theme.appBarBackground
        VelmarText {
            objectName: "orderListMarkTitle"
            anchors.centerIn: parent
            text: L10n.tr.format("markOrdersDeleted")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: bottomBar.top }

        VelmarCircularLoadingIndicator {
            objectName: "orderListMarkLoading"
            anchors.centerIn: parent
            visible: screen.controller.status === OrderListMarkOrdersDeletedController.Loading
        }
        VelmarText {
            objectName: "orderListMarkError"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            horizontalAlignment: Text.AlignHCenter
            visible: screen.controller.status === OrderListMarkOrdersDeletedController.Failed
            text: L10n.tr.format("errorOccured")
            color: KitTheme.screenColors.danger
        }
        ListView {
            id: list
            objectName: "orderListMarkCards"
            anchors { fill: parent; topMargin: screen.controller.status === OrderListMarkOrdersDeletedController.Failed ? 48 : 0 }
            visible: screen.controller.status === OrderListMarkOrdersDeletedController.Listed
                || screen.controller.status === OrderListMarkOrdersDeletedController.Failed
            clip: true
            model: screen.controller.cards
            delegate: Item {
                id: row
                required property int index
                required property OrderListCardItem card
                required property bool ticked
                objectName: "orderListMarkRow" + row.index
                width: list.width
                height: shown.height
                VelmarCheckbox {
                    id: tick
                    objectName: "orderListMarkTick" + row.index
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    value: row.ticked ? 1 : 0
                    changeAction: () => screen.controller.toggle(row.index)
                }
                OrderListCard {
                    id: shown
                    anchors { left: tick.right; right: parent.right }
                    index: row.index
                    card: row.card
                }
            }
        }
    }

    Row {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: 56
        spacing: 10
        VelmarOutlinedButton {
            objectName: "orderListMarkCancel"
            width: (parent.width - 10) / 2
            text: L10n.tr.format("buttonCancel")
            tapAction: () => screen.controller.cancel()
        }
        VelmarFilledButton {
            objectName: "orderListMarkConfirm"
            width: (parent.width - 10) / 2
            text: L10n.tr.format("markOrdersDeleted")
            tapAction: () => screen.controller.mark()
        }
    }
}
