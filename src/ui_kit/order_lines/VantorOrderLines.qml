pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The Vantor order panel's seats and lines over a model of
// VantorOrderPanelRow (vantor_order_panel_row.h): each seat's head, its
// lines or "There is no items", the current seat framed blue, then
// "+ Add Seat". Rows are made as they scroll into view; a view that only
// shows an order leaves the tap signals unconnected. With `headMenus` each
// seat's head carries a menu glyph of its own.
ListView {
    id: list

    property bool headMenus: false

    signal headTapped(int tab)
    signal headMenuTapped(int tab)
    signal addSeatTapped()
    signal lineTapped(int row)

    objectName: "vantorOrderLines"
    clip: true
    spacing: 0
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: Item {
        id: row

        required property int index
        required property int kind
        required property int tab
        required property bool framed
        required property bool frameEnds
        required property string title
        required property int shade
        required property string badge
        required property bool struck
        required property bool voided
        required property string unitPrice
        required property string total
        required property var modifierTexts
        required property var modifierAmounts
        required property string discount
        required property string note
        required property string sent
        required property bool kept

        readonly property bool isLine: row.kind === 1
        readonly property color frameColor: KitTheme.screenColors.switchActive

        width: ListView.view.width
        height: row.kind === 0 ? 40 : row.kind === 3 ? 48 : row.kind === 2 ? 44 : lineCard.height + 6 + (row.sent !== "" || row.kept ? 20 : 0)

        // The current seat's frame, drawn by each of its rows.
        Rectangle { visible: row.framed; x: 0; width: 2; height: parent.height; color: row.frameColor }
        Rectangle { visible: row.framed; x: parent.width - 2; width: 2; height: parent.height; color: row.frameColor }
        Rectangle {
            visible: row.framed && row.frameEnds
            width: parent.width
            height: 2
            y: row.kind === 0 ? 0 : parent.height - 2
            color: row.frameColor
        }

        // A seat's head.
        Text {
            objectName: row.kind === 0 ? "vantorSeatHead" + row.tab : ""
            visible: row.kind === 0
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.title
            font.pixelSize: 16
            font.bold: true
            color: KitTheme.screenColors.onDarkGround
        }
        TapHandler {
            enabled: row.kind === 0 || row.kind === 3
            onTapped: row.kind === 0 ? list.headTapped(row.tab) : list.addSeatTapped()
        }

        Text {
            objectName: row.kind === 0 ? "vantorSeatMenu" + row.tab : ""
            visible: row.kind === 0 && list.headMenus
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: "\u22ee"
            font.pixelSize: 18
            font.bold: true
            color: KitTheme.screenColors.onDarkGround
            MouseArea {
                anchors { fill: parent; margins: -10 }
                enabled: parent.visible
                onClicked: list.headMenuTapped(row.tab)
            }
        }

        // An empty seat.
        Text {
            visible: row.kind === 2
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: row.title
            font.pixelSize: 14
            color: KitTheme.screenColors.onDarkGround
        }

        // "+ Add Seat".
        Text {
            objectName: row.kind === 3 ? "vantorAddSeat" : ""
            visible: row.kind === 3
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.title
            font.pixelSize: 16
            color: KitTheme.screenColors.onDarkGround
        }

        // A line.
        Rectangle {
            id: lineCard
            objectName: "vantorLine" + row.index
            visible: row.isLine
            x: 6
            y: 3
            width: parent.width - 12
            height: row.isLine ? lineColumn.implicitHeight + 16 : 0
            radius: 6
            color: row.shade === 0 ? KitTheme.screenColors.switchActive
                 : row.shade === 1 ? KitTheme.screenColors.lineSent
                 : row.shade === 2 ? KitTheme.screenColors.lineDisabled
                 : KitTheme.screenColors.linePlain
            TapHandler { onTapped: list.lineTapped(row.index) }
            Column {
                id: lineColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                spacing: 4
                Item {
                    width: parent.width
                    height: Math.max(nameText.implicitHeight, 20)
                    Rectangle {
                        id: badgeBox
                        visible: row.badge !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        width: visible ? badgeText.implicitWidth + 8 : 0
                        height: 18
                        radius: 2.5
                        color: Qt.rgba(1, 1, 1, 0.2)
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: row.badge
                            font.pixelSize: 12
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                    Text {
                        id: nameText
                        anchors { left: badgeBox.right; leftMargin: badgeBox.visible ? 6 : 0; right: amounts.left
                                  rightMargin: 6; verticalCenter: parent.verticalCenter }
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: row.title
                        font.pixelSize: 14
                        font.strikeout: row.struck
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Row {
                        id: amounts
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 8
                        Text {
                            visible: row.voided
                            textFormat: Text.PlainText
                            text: L10n.tr.format("vantorDataVoided")
                            font.pixelSize: 14
                            font.strikeout: true
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            visible: !row.voided && row.unitPrice !== ""
                            textFormat: Text.PlainText
                            text: row.unitPrice
                            font.pixelSize: 13
                            color: Qt.rgba(1, 1, 1, 0.7)
                        }
                        Text {
                            objectName: "vantorLineTotal"
                            visible: !row.voided
                            textFormat: Text.PlainText
                            text: row.total
                            font.pixelSize: 14
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                }
                Repeater {
                    model: row.modifierTexts.length
                    delegate: Item {
                        id: modifier
                        required property int index
                        width: lineColumn.width
                        height: 18
                        Text {
                            anchors.left: parent.left
                            textFormat: Text.PlainText
                            text: row.modifierTexts[modifier.index] ?? ""
                            font.pixelSize: 13
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            anchors.right: parent.right
                            textFormat: Text.PlainText
                            text: row.modifierAmounts[modifier.index] ?? ""
                            font.pixelSize: 13
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                }
                Item {
                    visible: row.discount !== ""
                    width: parent.width
                    height: 18
                    Text {
                        anchors.left: parent.left
                        textFormat: Text.PlainText
                        text: L10n.tr.format("vantorDataDiscount")
                        font.pixelSize: 13
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Text {
                        anchors.right: parent.right
                        textFormat: Text.PlainText
                        text: row.discount
                        font.pixelSize: 13
                        color: KitTheme.screenColors.onDarkGround
                    }
                }
                Text {
                    visible: row.note !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: row.note
                    font.pixelSize: 13
                    opacity: 0.5
                    color: KitTheme.screenColors.onDarkGround
                }
            }
        }
        Text {
            objectName: "vantorLineSent"
            visible: row.isLine && row.sent !== ""
            anchors { right: parent.right; rightMargin: 8; bottom: parent.bottom }
            textFormat: Text.PlainText
            text: row.sent
            font.pixelSize: 12
            color: KitTheme.screenColors.muted
        }
        // A line held on the terminal since its Send failed.
        Text {
            objectName: row.isLine ? "vantorLineNotSent" : ""
            visible: row.isLine && row.kept
            anchors { right: parent.right; rightMargin: 8; bottom: parent.bottom }
            textFormat: Text.PlainText
            text: row.kept ? L10n.tr.format("orderScreenLineNotSent") : ""
            font { pixelSize: 12; bold: true }
            color: KitTheme.screenColors.warning
        }
    }
}
