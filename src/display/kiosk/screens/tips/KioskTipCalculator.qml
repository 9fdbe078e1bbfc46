pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Kiosk

// The custom-tip calculator over the tips page: the typed tip with its
// symbol, the hint of what a percent comes to, the two mode keys, the
// keypad and Next.
Rectangle {
    id: frame

    required property KioskTipCalculatorDialog dialog
    readonly property bool portrait: frame.width <= frame.height
    readonly property real unit: frame.width / (frame.portrait ? 1080 : 1920)

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open
    // A keyboard types into the field as the keypad does.
    focus: true
    Keys.onPressed: (event) => { event.accepted = frame.dialog.typed(event.key, event.text) }
    Component.onCompleted: frame.forceActiveFocus()

    // A tap beside the calculator changes nothing.
    MouseArea { anchors.fill: parent }

    component Key: Rectangle {
        id: key
        property string label
        property bool highlighted: false
        signal tapped()
        width: 200 * frame.unit
        height: (frame.portrait ? 110 : 86) * frame.unit
        color: key.highlighted ? KioskLook.primaryColor : "transparent"
        border.color: KioskLook.borderColor
        border.width: 2
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.family: KioskLook.fontFamily
            text: key.label
            font.pixelSize: 40 * frame.unit
            font.bold: true
            color: key.highlighted ? KioskLook.primaryTextColor : KioskLook.textColor
        }
        MouseArea { anchors.fill: parent; onClicked: key.tapped() }
    }

    Rectangle {
        objectName: "kioskTipCalculator"
        anchors.centerIn: parent
        width: content.width + 80 * frame.unit
        height: content.height + 80 * frame.unit
        color: KioskLook.backgroundColor

        Column {
            id: content
            anchors.centerIn: parent
            spacing: 14 * frame.unit

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                font.family: KioskLook.fontFamily
                text: L10n.tr.format("kioskButtonsCustomTips").toUpperCase()
                font.pixelSize: 44 * frame.unit
                font.bold: true
                color: KioskLook.textColor
            }
            Row {
                spacing: 20 * frame.unit
                Rectangle {
                    width: keypad.width - 130 * frame.unit
                    height: (frame.portrait ? 110 : 86) * frame.unit
                    color: "transparent"
                    border.color: KioskLook.borderColor
                    border.width: 2
                    Text {
                        objectName: "kioskTipCalculatorField"
                        anchors { fill: parent; leftMargin: 20 * frame.unit }
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        font.family: KioskLook.fontFamily
                        text: frame.dialog.fieldText
                        font.pixelSize: 44 * frame.unit
                        color: KioskLook.textColor
                    }
                }
                Key {
                    objectName: "kioskTipCalculatorBackspace"
                    width: 110 * frame.unit
                    label: ""
                    onTapped: frame.dialog.backspace()
                    KitIcon {
                        anchors.centerIn: parent
                        name: "backspace"
                        size: 48 * frame.unit
                        color: KioskLook.textColor
                    }
                }
            }
            Text {
                objectName: "kioskTipCalculatorHint"
                visible: frame.dialog.percentMode
                textFormat: Text.PlainText
                font.family: KioskLook.fontFamily
                text: frame.dialog.hint
                font.pixelSize: 36 * frame.unit
                color: KioskLook.textColor
            }
            Row {
                spacing: 20 * frame.unit
                Key {
                    objectName: "kioskTipCalculatorAmountMode"
                    width: (keypad.width - 20 * frame.unit) / 2
                    label: frame.dialog.currencySymbol
                    highlighted: !frame.dialog.percentMode
                    onTapped: frame.dialog.chooseMode(frame.dialog.currencySymbol)
                }
                Key {
                    objectName: "kioskTipCalculatorPercentMode"
                    width: (keypad.width - 20 * frame.unit) / 2
                    label: "%"
                    highlighted: frame.dialog.percentMode
                    onTapped: frame.dialog.chooseMode("%")
                }
            }
            Grid {
                id: keypad
                columns: 3
                spacing: 14 * frame.unit
                Repeater {
                    model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", ".00", "0", "clear"]
                    delegate: Key {
                        required property string modelData
                        objectName: "kioskTipKey_" + modelData
                        label: modelData === "clear" ? L10n.tr.format("kioskButtonsClear").toUpperCase() : modelData
                        // ".00" has no place in a percent.
                        opacity: modelData === ".00" && frame.dialog.percentMode ? 0 : 1
                        enabled: opacity > 0
                        onTapped: frame.dialog.press(modelData)
                    }
                }
            }
            Key {
                objectName: "kioskTipCalculatorNext"
                width: keypad.width
                label: L10n.tr.format("kioskButtonsNext").toUpperCase()
                highlighted: true
                onTapped: frame.dialog.next()
            }
        }
    }
}
