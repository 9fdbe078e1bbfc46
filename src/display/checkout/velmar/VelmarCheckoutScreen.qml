pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The Velmar edition's checkout: the app bar with the order number and the
// actions menu; the split checks and the ordered lines beside (landscape)
// or above (portrait) the payment panel; the loading overlay and the split
// dialogs over it. Nothing is drawn before the first state with an order.
Item {
    id: screen

    required property VelmarCheckoutController controller
    readonly property bool portrait: screen.height > screen.width

    Rectangle {
        objectName: "velmarCheckoutFrame"
        anchors.fill: parent
        visible: screen.controller.hasOrder
        color: VelmarCheckoutStyle.frame

        Item {
            id: bar
            objectName: "velmarCheckoutAppBar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56

            VelmarIconButton {
                objectName: "velmarCheckoutBack"
                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                width: 48
                height: 48
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.back()
            }
            Text {
                objectName: "velmarCheckoutTitle"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: screen.controller.title
                font.pixelSize: VelmarCheckoutStyle.headline
                font.bold: true
                color: VelmarCheckoutStyle.onFrame
            }
            VelmarIconButton {
                id: menuButton
                objectName: "velmarCheckoutActions"
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                width: 48
                height: 48
                visible: actionsList.count > 0
                iconCodePoint: 0xE91D
                tapAction: () => { actionsMenu.visible = true }
            }
        }

        Item {
            id: body
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 8 }

            VelmarCheckoutContent {
                id: content
                controller: screen.controller
                x: 0
                y: 0
                width: screen.portrait ? body.width : (body.width - 8) / 2
                height: screen.portrait ? body.height - payment.height - 8 : body.height
            }
            VelmarCheckoutPayment {
                id: payment
                controller: screen.controller
                portrait: screen.portrait
                windowWidth: screen.width
                windowHeight: screen.height
                x: screen.portrait ? 0 : content.width + 8
                y: screen.portrait ? body.height - payment.height : 0
                width: screen.portrait ? body.width : (body.width - 8) / 2
                height: screen.portrait ? body.height * 0.62 : body.height
            }
        }

        // The actions menu, 50 below its button.
        Item {
            id: actionsMenu
            objectName: "velmarCheckoutActionsMenu"
            anchors.fill: parent
            visible: false
            MouseArea {
                anchors.fill: parent
                onClicked: actionsMenu.visible = false
            }
            Rectangle {
                anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 50 }
                width: 320
                height: Math.min(actionsList.contentHeight + 16, actionsMenu.height - 60)
                radius: 4
                color: KitTheme.colors.surfaceContainer
                ListView {
                    id: actionsList
                    anchors { fill: parent; margins: 8 }
                    clip: true
                    model: screen.controller.actions
                    delegate: Rectangle {
                        id: entry
                        required property int action
                        required property string caption
                        required property string key
                        required property bool enabled
                        required property int index
                        objectName: "velmarCheckoutAction" + entry.index
                        width: ListView.view.width
                        height: 48
                        color: "transparent"
                        opacity: entry.enabled ? 1 : 0.5
                        Text {
                            anchors { left: parent.left; right: parent.right; leftMargin: 12; rightMargin: 12
                                      verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: entry.caption
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 16
                            color: KitTheme.colors.onSurface
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: entry.enabled
                            onClicked: {
                                actionsMenu.visible = false
                                screen.controller.runAction(entry.action)
                            }
                        }
                    }
                }
            }
        }
    }

    VelmarSplitDialogs {
        anchors.fill: parent
        controller: screen.controller
        windowWidth: screen.width
        windowHeight: screen.height
    }

    // The other payment types, over the screen.
    Rectangle {
        id: otherPaymentsLayer
        objectName: "velmarCheckoutOtherPayments"
        anchors.fill: parent
        visible: screen.controller.otherPayments !== null
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
        // Nothing of the checkout beside the list takes a tap while it is
        // up, nor the tap that closes it.
        KitTapCover {
            target: otherPaymentsLayer
            beside: true
            holding: otherPaymentsLayer.visible
        }
        // Made from its file with the open list handed in: a loader cannot
        // make a component bound to this file's context.
        Loader {
            id: otherPaymentsLoader
            objectName: "velmarCheckoutOtherPaymentsLoader"
            anchors.centerIn: parent
            active: screen.controller.otherPayments !== null
            function show() {
                if (otherPaymentsLoader.active)
                    otherPaymentsLoader.setSource(Qt.resolvedUrl("../OtherPaymentDialog.qml"),
                                                  {controller: screen.controller.otherPayments});
            }
            onActiveChanged: otherPaymentsLoader.show()
            Component.onCompleted: otherPaymentsLoader.show()
            onLoaded: (otherPaymentsLoader.item as OtherPaymentDialog).closeRequested.connect(screen.controller.closeOtherPayments)
        }
    }

    // "PLEASE WAIT": it cannot be dismissed; the engine's next effect closes it.
    Rectangle {
        objectName: "velmarCheckoutLoading"
        anchors.fill: parent
        visible: screen.controller.loading
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: 142
            height: 142
            radius: 10
            color: KitTheme.colors.primary
            Column {
                anchors.centerIn: parent
                spacing: 16
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("velmarCheckoutPleaseWait")
                    font.pixelSize: VelmarCheckoutStyle.body
                    color: VelmarCheckoutStyle.onAction
                }
                VelmarCircularLoadingIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 32
                    height: 32
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("velmarCheckoutCheckLoading")
                    font.pixelSize: VelmarCheckoutStyle.body
                    color: VelmarCheckoutStyle.onAction
                }
            }
        }
    }
}
