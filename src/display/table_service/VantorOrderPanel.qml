pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Vantor tables' side panel: the open orders of the shown room, the
// signed-in waiter's under "My Tables" (a tap shows the order's lines) and
// everyone else's under "Other Tables" (inert). The back arrow leaves the
// order for the list, or closes the panel from the list.
Rectangle {
    id: panel

    required property TablesScreenController controller
    property bool showOrderData: false
    // On a small screen the panel lies under the rooms, full width.
    property bool small: false

    signal closeRequested()

    color: KitTheme.screenColors.darkPanel
    radius: 12

    component Card: Rectangle {
        id: card
        required property int index
        required property string name
        required property int objectType
        required property color colour
        required property string items
        required property string client
        required property string elapsed
        required property string guests
        required property string total
        property bool mine: false

        width: parent ? parent.width : 0
        height: Math.max(96, panel.Window.height * 0.12)
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.1)

        Row {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
            Column {
                width: 60
                spacing: 2
                Item {
                    width: 50
                    height: 50
                    Rectangle {
                        anchors.centerIn: parent
                        width: card.objectType === 0 ? 34 : 50
                        height: width
                        rotation: card.objectType === 0 ? 45 : 0
                        radius: card.objectType === 0 ? 0 : width / 2
                        color: card.colour
                    }
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: card.name
                        font.pixelSize: 8
                        color: KitTheme.screenColors.onDarkGround
                    }
                }
                Text {
                    width: 60
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: card.client
                    font.pixelSize: 10
                    color: KitTheme.screenColors.onDarkGround
                }
            }
            Rectangle { width: 1; height: parent.height; color: KitTheme.screenColors.onDarkGround }
            Column {
                width: parent.width - 82
                spacing: 6
                Row {
                    spacing: 6
                    Text {
                        objectName: "vantorCardItems"
                        width: parent.parent.width - (clock.visible ? 70 : 0)
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: card.items
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Row {
                        id: clock
                        objectName: "vantorCardClock"
                        visible: card.elapsed !== ""
                        spacing: 2
                        KitIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; name: "schedule"; color: KitTheme.screenColors.onDarkGround }
                        Text {
                            objectName: "vantorCardTime"
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: card.elapsed
                            font.pixelSize: 10
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                }
                Row {
                    spacing: 12
                    Text {
                        textFormat: Text.PlainText
                        text: card.guests
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: card.total
                        color: KitTheme.screenColors.onDarkGround
                    }
                }
            }
        }
    }

    // Touches on the panel stay off the room under it.
    MouseArea { anchors.fill: parent }

    // The header, its top corners rounded: dark over the list, lighter over
    // an order's lines.
    Rectangle {
        id: header
        objectName: "vantorPanelHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 60
        radius: panel.radius
        color: panel.showOrderData ? KitTheme.screenColors.darkPanelOpen : KitTheme.screenColors.darkPanel
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
        Item {
            objectName: "vantorPanelBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 44
            height: 44
            KitIcon {
                anchors.centerIn: parent
                size: 24
                name: "arrow_back"
                color: KitTheme.screenColors.onDarkGround
            }
            // Its own press: the room under the panel stays untouched once it closes.
            MouseArea {
                anchors.fill: parent
                onClicked: { if (panel.showOrderData) panel.showOrderData = false; else panel.closeRequested(); }
            }
        }
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("tableServiceTitle")
            font.pixelSize: 16
            color: KitTheme.screenColors.onDarkGround
        }
    }

    Flickable {
        objectName: "vantorOrderList"
        visible: !panel.showOrderData
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 10 }
        contentHeight: list.implicitHeight
        clip: true
        Column {
            id: list
            width: parent.width
            spacing: 10
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("tableServiceVantorMyTables")
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onDarkGround
            }
            Repeater {
                model: panel.controller.myCards
                delegate: Card {
                    id: own
                    objectName: "vantorMyCard" + own.index
                    mine: true
                    MouseArea {
                        anchors.fill: parent
                        onClicked: { if (panel.controller.openCard(own.index)) panel.showOrderData = true; }
                    }
                }
            }
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("tableServiceVantorOtherTables")
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onDarkGround
            }
            Repeater {
                model: panel.controller.otherCards
                // A colleague's card does not open.
                delegate: Card {
                    id: other
                    objectName: "vantorOtherCard" + other.index
                    MouseArea { anchors.fill: parent }
                }
            }
        }
    }

    // The opened card's order as the order page's panel shows it: the
    // seats with their lines, only to look at.
    Item {
        objectName: "vantorOrderData"
        visible: panel.showOrderData
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 10 }
        Text {
            id: cardTable
            objectName: "vantorOrderDataTable"
            height: 36
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: panel.controller.cardTable
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: KitTheme.screenColors.onDarkGround
        }
        VantorOrderLines {
            anchors { left: parent.left; right: parent.right; top: cardTable.bottom; bottom: parent.bottom }
            model: panel.controller.cardPanel
        }
    }
}
