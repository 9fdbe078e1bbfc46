pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The Yorv checkout's number entry over a dark veil: the calculator card
// (title, display, a 3 x 4 key grid whose last cell is the backspace icon
// inside the "OK" key, Cancel and Save) or the cash-received pad (the field
// and due line beside the keys and Pay). A tap beside it closes it.
Rectangle {
    id: view

    required property DravonAmountDialog dialog
    readonly property var keys: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0", "OK"]

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: view.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: view.dialog.close()
    }

    component KeyGrid: Grid {
        id: grid
        property real cell: 80
        property string prefix: "dravonKey"
        columns: 3
        spacing: 8
        Repeater {
            model: view.keys
            delegate: Rectangle {
                id: key
                required property string modelData
                required property int index
                objectName: grid.prefix + key.modelData
                width: grid.cell * 1.2
                height: grid.cell
                radius: 8
                color: KitTheme.screenColors.keyFace
                Text {
                    anchors.centerIn: parent
                    visible: key.modelData !== "OK"
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    color: KitTheme.colors.onSurface
                    text: key.modelData
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.dialog.key(key.modelData)
                }
                // The backspace icon has a tap area of its own inside the "OK" key.
                Text {
                    objectName: key.modelData === "OK" ? grid.prefix + "Erase" : ""
                    visible: key.modelData === "OK"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    color: KitTheme.screenColors.muted
                    text: "\u232B"
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -6
                        onClicked: view.dialog.erase()
                    }
                }
            }
        }
    }

    component ActionButton: Rectangle {
        id: action
        property string text
        property bool filled: true
        property bool available: true
        signal pressed()
        height: 56
        radius: 10
        color: action.filled ? (action.available ? KitTheme.screenColors.positive : KitTheme.screenColors.confirmDisabled)
                             : KitTheme.colors.surface
        border.width: action.filled ? 0 : 1
        border.color: KitTheme.colors.onSurface
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: action.available ? KitTheme.colors.onSurface
                                    : (action.filled ? KitTheme.screenColors.onConfirmDisabled : KitTheme.screenColors.muted)
            text: action.text
        }
        MouseArea {
            anchors.fill: parent
            enabled: action.available
            onClicked: action.pressed()
        }
    }

    Rectangle {
        objectName: "dravonCalculatorCard"
        visible: !view.dialog.cashReceived
        anchors.centerIn: parent
        width: calcColumn.implicitWidth + 48
        height: calcColumn.implicitHeight + 48
        radius: 12
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }
        Column {
            id: calcColumn
            anchors.centerIn: parent
            spacing: 16
            Text {
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: view.dialog.boldTitle ? Font.DemiBold : Font.Normal
                color: KitTheme.colors.onSurface
                text: view.dialog.title
            }
            Rectangle {
                width: calcGrid.width
                height: 64
                radius: 8
                color: KitTheme.screenColors.fieldFill
                Text {
                    objectName: "dravonCalculatorDisplay"
                    anchors { fill: parent; margins: 12 }
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 30
                    color: view.dialog.display === "" ? KitTheme.screenColors.fieldHint : KitTheme.colors.onSurface
                    text: view.dialog.display === "" ? view.dialog.hint : view.dialog.display
                }
            }
            KeyGrid { id: calcGrid }
            Row {
                spacing: 12
                ActionButton {
                    objectName: "dravonCalculatorCancel"
                    width: (calcGrid.width - 12) / 2
                    filled: false
                    text: L10n.tr.format("dravonPayCancel")
                    onPressed: view.dialog.close()
                }
                ActionButton {
                    objectName: "dravonCalculatorSave"
                    width: (calcGrid.width - 12) / 2
                    text: L10n.tr.format("dravonPaySave")
                    onPressed: view.dialog.save()
                }
            }
        }
    }

    Rectangle {
        objectName: "dravonCashReceived"
        visible: view.dialog.cashReceived
        anchors.fill: parent
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }
        readonly property bool wide: width > height
        Item {
            id: fieldPane
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: parent.wide ? parent.width * 0.6 : parent.width
            height: parent.wide ? parent.height : parent.height * 0.4
            Column {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 32 }
                spacing: 16
                Text {
                    objectName: "dravonCashBack"
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    color: KitTheme.colors.onSurface
                    text: "\u2190"
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -10
                        onClicked: view.dialog.close()
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    font.pixelSize: 26
                    font.weight: Font.DemiBold
                    color: KitTheme.colors.onSurface
                    text: view.dialog.title
                }
                Rectangle {
                    width: parent.width
                    height: 72
                    radius: 8
                    color: KitTheme.screenColors.fieldFill
                    Text {
                        objectName: "dravonCashField"
                        anchors { fill: parent; margins: 14 }
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        font.pixelSize: 30
                        color: KitTheme.colors.onSurface
                        text: view.dialog.display
                    }
                }
                Text {
                    objectName: "dravonCashDue"
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    color: KitTheme.colors.onSurface
                    text: view.dialog.dueText
                }
            }
        }
        Rectangle {
            visible: parent.wide
            anchors { left: fieldPane.right; top: parent.top; bottom: parent.bottom }
            width: 1
            color: KitTheme.screenColors.hairline
        }
        Column {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: parent.wide ? parent.width * 0.3 : 0
            anchors.verticalCenterOffset: parent.wide ? 0 : parent.height * 0.15
            spacing: 24
            KeyGrid {
                id: cashGrid
                prefix: "dravonCashKey"
            }
            ActionButton {
                objectName: "dravonCashPay"
                width: cashGrid.width
                available: view.dialog.canPay
                text: L10n.tr.format("dravonPayPay")
                onPressed: view.dialog.save()
            }
        }
    }
}
