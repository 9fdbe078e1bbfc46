pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Velmar order page: the keyboard scanner around the engine's page (the
// status page, the closed order, the shift-closed page or the order page
// with its app bar, order panel and goods grid side by side, or one of them
// in portrait).
Rectangle {
    id: screen

    required property OrderScreenController controller

    readonly property bool portrait: screen.height > screen.width
    readonly property bool orderShown: screen.controller.status === OrderScreenController.Order

    color: KitTheme.colors.surface

    PhysicalBarcodeScannerListener {
        id: scanner
        objectName: "orderScanner"
        anchors.fill: parent
        onScanned: (text) => screen.controller.scanned(text)

        Item {
            objectName: "orderStatusPage"
            anchors.fill: parent
            visible: screen.controller.status === OrderScreenController.Loading

            // A load that waits for a server that does not answer can be left.
            VelmarIconButton {
                objectName: "orderStatusBack"
                anchors { left: parent.left; top: parent.top; margins: 8 }
                visible: screen.controller.showBackArrow
                width: 48
                height: 48
                label: VelmarText {
                    text: "\u2190"
                    color: KitTheme.colors.onSurface
                    textStyle: KitTheme.text.titleLarge
                }
                tapAction: () => screen.controller.back()
            }
            VelmarCircularLoadingIndicator {
                anchors.centerIn: parent
                visible: screen.controller.status === OrderScreenController.Loading
            }
            Text {
                objectName: "orderStatusMessage"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: 48 }
                width: parent.width * 0.6
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: screen.controller.statusMessage
                font.pixelSize: 16
                color: KitTheme.colors.onSurface
            }
        }

        VelmarClosedOrderPage {
            objectName: "orderClosedPage"
            anchors.fill: parent
            visible: screen.controller.status === OrderScreenController.Closed && screen.controller.closedOrder !== null
            controller: visible ? screen.controller : null
        }

        OrderShiftClosedPage {
            objectName: "orderShiftClosedPage"
            anchors.fill: parent
            visible: screen.controller.status === OrderScreenController.ShiftClosed
            controller: screen.controller
        }

        Item {
            objectName: "orderPage"
            anchors.fill: parent
            visible: screen.orderShown

            OrderAppBar {
                id: appBar
                anchors { left: parent.left; right: parent.right; top: parent.top }
                controller: screen.controller
                portrait: screen.portrait
            }

            OrderData {
                id: panel
                objectName: "orderPanel"
                anchors { left: parent.left; top: dravonPane.visible && screen.portrait ? dravonPane.bottom : appBar.bottom; bottom: parent.bottom }
                width: screen.portrait ? parent.width : parent.width / 2
                controller: screen.controller
                portrait: screen.portrait
                searchFocus: scanner
            }

            // The Dravon layout's menu side and lines, until its own register comes.
            Loader {
                id: dravonPane
                visible: screen.controller.dravonMenu !== null
                anchors {
                    left: screen.portrait ? parent.left : panel.right; right: parent.right; top: appBar.bottom
                    bottom: screen.portrait ? undefined : parent.bottom
                }
                height: screen.portrait ? parent.height * 0.6 : undefined
                Component.onCompleted: if (screen.controller.dravonMenu !== null) setSource("../dravon/menu/DravonRegisterPane.qml",
                                                             { menu: screen.controller.dravonMenu })
                Binding { target: dravonPane.item; property: "portrait"; value: screen.portrait; when: dravonPane.item !== null }
            }

            OrderGoods {
                objectName: "orderGoods"
                visible: !screen.portrait && screen.controller.dravonMenu === null
                anchors { left: panel.right; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
                controller: screen.controller
                bordered: true
                focusReturn: scanner
                gridName: "orderGoodsGrid"
            }

            DravonDialogsStrip {
                anchors { right: parent.right; bottom: parent.bottom; margins: 16; rightMargin: screen.portrait ? 88 : 16 }
                port: screen.controller.dravonDialogs as DravonDialogsPort
            }

            Rectangle {
                objectName: "orderLinesSwitch"
                visible: screen.portrait
                anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
                width: 56
                height: 56
                radius: 28
                color: KitTheme.screenColors.primary

                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: screen.controller.linesShown ? "\u25A6" : "\u2630"
                    font.pixelSize: 24
                    color: KitTheme.screenColors.onAction
                }
                Rectangle {
                    objectName: "orderBadge"
                    visible: screen.controller.badgeCount > 0
                    anchors { right: parent.right; top: parent.top; rightMargin: -4; topMargin: -4 }
                    width: Math.max(22, badgeText.implicitWidth + 10)
                    height: 22
                    radius: 11
                    color: KitTheme.screenColors.negative

                    Text {
                        id: badgeText
                        objectName: "orderBadgeText"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: String(screen.controller.badgeCount)
                        font.pixelSize: 12
                        color: KitTheme.screenColors.onAction
                    }
                }
                TapHandler {
                    onTapped: screen.controller.toggleLines()
                }
            }
        }
    }
}
