pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The second edition's checkout: in landscape the split checks, the check
// column and the payment panel side by side on a dark ground; in portrait
// an app bar with the order and "Options" over the check column. The
// engine's waiting shows the "PLEASE WAIT" box; the close waits behind an
// invisible barrier.
Item {
    id: screen

    required property QuendaCheckoutController controller
    readonly property bool portrait: height > width

    Rectangle {
        anchors.fill: parent
        visible: !screen.portrait
        color: Qt.rgba(0, 0, 0, 0.87)
    }
    Rectangle {
        anchors.fill: parent
        visible: screen.portrait
        color: KitTheme.colors.surface
    }

    // ---- Landscape ----
    Item {
        id: album
        objectName: "quendaAlbum"
        visible: !screen.portrait
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 35; bottomMargin: 35 }

        Row {
            anchors.fill: parent
            spacing: 8

            SplitBySeatPanel {
                id: strip
                objectName: "quendaSplitStrip"
                visible: strip.checkCount > 0
                width: visible ? screen.width / 4.5 : 0
                height: parent.height
                radius: 12
                checks: screen.controller.seatChecks
            }
            QuendaCheckoutMainTop {
                objectName: "quendaMainTop"
                width: parent.width - strip.width - right.width - (strip.visible ? 2 : 1) * parent.spacing
                height: parent.height
                controller: screen.controller
            }
            QuendaCheckoutRight {
                id: right
                objectName: "quendaRight"
                height: parent.height
                screenWidth: screen.width
                controller: screen.controller
            }
        }
    }
    MouseArea {
        objectName: "quendaBack"
        visible: !screen.portrait
        x: 16
        y: 4
        width: backLabel.implicitWidth + 32
        height: 28
        onClicked: screen.controller.back()
        Text {
            id: backLabel
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
            text: "\u2190 " + L10n.tr.format("quendaCheckoutBack")
        }
    }

    // ---- Portrait ----
    Item {
        id: phone
        objectName: "quendaPortrait"
        visible: screen.portrait
        anchors.fill: parent

        Rectangle {
            id: bar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 92
            color: KitTheme.colors.surface
            MouseArea {
                objectName: "quendaPortraitBack"
                width: 64
                height: parent.height
                onClicked: screen.controller.back()
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    text: "\u2190"
                }
            }
            Column {
                anchors.centerIn: parent
                Text {
                    objectName: "quendaPortraitTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 18
                    text: screen.controller.title
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    text: screen.controller.subtitle
                }
            }
            NewQuendaCheckoutButton {
                objectName: "quendaOptions"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: 120
                color: KitTheme.screenColors.neutral
                text: L10n.tr.format("quendaCheckoutOptions")
                tapAction: () => screen.controller.openOptions()
            }
        }
        QuendaCheckoutMainTopPortrait {
            objectName: "quendaMainTopPortrait"
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            controller: screen.controller
        }
    }

    // A refused line tap.
    Rectangle {
        objectName: "quendaMessage"
        visible: screen.controller.message !== ""
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: messageText.implicitWidth + 32
        height: messageText.implicitHeight + 20
        radius: 6
        color: KitTheme.screenColors.darkFrame
        Text {
            id: messageText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: KitTheme.screenColors.onDarkGround
            text: screen.controller.message
        }
    }

    // The engine works: nothing behind can be tapped.
    MouseArea {
        objectName: "quendaLoading"
        anchors.fill: parent
        visible: screen.controller.loading
        Rectangle {
            anchors.fill: parent
            color: KitTheme.screenColors.scrim
        }
        QuendaIndicator {
            anchors.centerIn: parent
        }
    }
    // The way out after the close: an invisible barrier.
    MouseArea {
        objectName: "quendaClosingBarrier"
        anchors.fill: parent
        visible: screen.controller.closing
    }
}
