pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// Moving lines of the current guest to another guest: the lines to tick on
// the left, the guests on the right, the count and the actions below. The
// current guest's tile cannot be chosen.
Rectangle {
    id: overlay

    required property DravonMoveItemsDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000
    color: KitTheme.screenColors.paper

    MouseArea { anchors.fill: parent }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        height: 72
        KitIcon {
            id: headerIcon
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            name: "table_restaurant"
            size: 40
            color: KitTheme.screenColors.primary
        }
        Column {
            anchors { left: headerIcon.right; leftMargin: 16; right: closeKey.left; verticalCenter: parent.verticalCenter }
            Text {
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonMoveItemsTitle")
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: KitTheme.screenColors.muted
                text: L10n.tr.format("dravonMoveItemsSubtitle")
            }
        }
        KitIcon {
            id: closeKey
            objectName: "dravonMoveClose"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            name: "close"
            size: 36
            color: KitTheme.screenColors.onPaper
            MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top; margins: 24 }

        Column {
            id: left
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: (parent.width - 33) / 2
            spacing: 12
            Row {
                spacing: 8
                VelmarCheckbox {
                    objectName: "dravonMoveSelectAll"
                    value: overlay.dialog.allSelected ? 1 : 0
                    changeAction: next => overlay.dialog.setAll(next !== 0)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    color: KitTheme.screenColors.onPaper
                    text: L10n.tr.format("dravonMoveSelectAll")
                }
            }
            ListView {
                objectName: "dravonMoveLines"
                width: parent.width
                height: left.height - 60
                clip: true
                spacing: 8
                model: overlay.dialog.lines
                delegate: Rectangle {
                    id: lineRow
                    required property int index
                    required property string name
                    required property string quantity
                    required property string price
                    required property string sum
                    required property bool selected
                    objectName: "dravonMoveLine" + lineRow.index
                    width: ListView.view.width
                    height: 72
                    radius: 8
                    color: lineRow.selected ? KitTheme.screenColors.keyFace : KitTheme.screenColors.paper
                    border.width: lineRow.selected ? 3 : 2
                    border.color: lineRow.selected ? KitTheme.screenColors.primary : KitTheme.screenColors.unselected
                    VelmarCheckbox {
                        id: tick
                        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                        value: lineRow.selected ? 1 : 0
                        changeAction: next => overlay.dialog.toggle(lineRow.index)
                    }
                    Column {
                        anchors { left: tick.right; leftMargin: 8; right: sumText.left; verticalCenter: parent.verticalCenter }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            font.bold: true
                            color: KitTheme.screenColors.onPaper
                            text: lineRow.name
                        }
                        Text {
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            color: KitTheme.screenColors.muted
                            text: lineRow.quantity + "   " + lineRow.price
                        }
                    }
                    Text {
                        id: sumText
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        font.pixelSize: 18
                        font.bold: true
                        color: KitTheme.screenColors.onPaper
                        text: lineRow.sum
                    }
                    MouseArea { anchors.fill: parent; onClicked: overlay.dialog.toggle(lineRow.index) }
                }
            }
        }
        Rectangle {
            anchors { left: left.right; leftMargin: 16; top: parent.top; bottom: parent.bottom }
            width: 1
            color: KitTheme.screenColors.divider
        }
        Column {
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: left.width
            spacing: 12
            Text {
                height: 48
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonMoveSelectGuest")
            }
            GridView {
                id: seatGrid
                objectName: "dravonMoveSeats"
                width: parent.width
                height: parent.height - 60
                clip: true
                cellWidth: seatGrid.width / 3
                cellHeight: seatGrid.cellWidth / 1.1
                model: overlay.dialog.seats
                delegate: Item {
                    id: seat
                    required property int index
                    required property string title
                    required property bool wholeTable
                    required property bool current
                    required property bool target
                    width: seatGrid.cellWidth
                    height: seatGrid.cellHeight
                    Rectangle {
                        objectName: "dravonMoveSeat" + seat.index
                        anchors { fill: parent; margins: 6 }
                        radius: 10
                        color: seat.current ? KitTheme.screenColors.sheetButton
                                            : seat.target ? KitTheme.screenColors.primary : KitTheme.screenColors.paper
                        border.width: seat.target ? 3 : 2
                        border.color: seat.target ? KitTheme.screenColors.primary : KitTheme.screenColors.unselected
                        Column {
                            anchors.centerIn: parent
                            spacing: 4
                            KitIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: seat.wholeTable ? "table_restaurant" : "person"
                                size: 32
                                color: seat.target ? KitTheme.screenColors.onAction : KitTheme.screenColors.onPaper
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                textFormat: Text.PlainText
                                font.pixelSize: 16
                                font.bold: true
                                color: seat.target ? KitTheme.screenColors.onAction : KitTheme.screenColors.onPaper
                                text: seat.title
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: seat.current
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                color: KitTheme.screenColors.muted
                                text: L10n.tr.format("dravonMoveCurrent")
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !seat.current
                            onClicked: overlay.dialog.chooseTarget(seat.index)
                        }
                    }
                }
            }
        }
    }

    Item {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
        height: 64
        Text {
            objectName: "dravonMoveCount"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 18
            color: KitTheme.screenColors.onPaper
            text: L10n.tr.format("dravonMoveSelected", { count: overlay.dialog.selectedCount })
        }
        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 12
            DravonDialogButton {
                objectName: "dravonMoveCancel"
                width: 180
                face: KitTheme.screenColors.keyFace
                ink: KitTheme.screenColors.onPaper
                text: L10n.tr.format("buttonCancel")
                onTapped: overlay.dialog.close()
            }
            DravonDialogButton {
                objectName: "dravonMoveConfirm"
                width: 220
                active: overlay.dialog.canMove
                text: L10n.tr.format("dravonMoveItemsTitle")
                onTapped: overlay.dialog.move()
            }
        }
    }
}
