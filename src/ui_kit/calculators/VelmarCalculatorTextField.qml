import QtQuick
import Velmar.UiKit

// The entry field of the Velmar calculator: a small grey caption above a
// read-only line that only the keypad fills.
Column {
    id: field

    property string title
    property string hint
    property VelmarTextController controller: null
    readonly property string text: controller ? controller.text : ""
    property alias captionColor: caption.color
    // The typed digits in the text role of the page the field sits on (the
    // box is see-through).
    property color textColor: KitTheme.colors.onSurface
    property alias borderColor: box.border.color
    property alias borderRadius: box.radius

    spacing: 4

    Text {
        id: caption
        objectName: "calculatorCaption"
        width: field.width
        textFormat: Text.PlainText
        text: field.title
        font.pointSize: 12
        color: KitTheme.screenColors.fieldText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
    Rectangle {
        id: box
        objectName: "calculatorFieldBox"
        width: field.width
        height: 48
        radius: 12
        color: "transparent"
        border.color: KitTheme.screenColors.primary
        border.width: 1

        TextInput {
            id: input
            objectName: "calculatorInput"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: TextInput.AlignLeft
            readOnly: true
            activeFocusOnPress: false
            selectByMouse: false
            text: field.text
            font.pixelSize: 20
            color: field.textColor
            clip: true
        }
        Text {
            objectName: "calculatorHint"
            anchors.fill: input
            verticalAlignment: Text.AlignVCenter
            visible: field.text === ""
            textFormat: Text.PlainText
            text: field.hint
            font.pointSize: 16
            color: KitTheme.screenColors.fieldText
        }
    }
}
