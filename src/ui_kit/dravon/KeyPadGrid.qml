pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Dravon key pad over a text field: "1" to "9", then backspace, "0"
// and "00", each row 9 % of the window's height. A digit appends and puts
// the cursor at the end; backspace takes the last character off.
Grid {
    id: pad

    required property TextInput field
    property real rowHeight: 60
    property real fontSize: 20

    objectName: "keyPadGrid"
    columns: 3
    spacing: 8

    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "00"]
        delegate: Rectangle {
            id: key
            required property string modelData
            required property int index
            objectName: "keyPadKey" + key.index
            width: (pad.width - pad.spacing * 2) / 3
            height: pad.rowHeight
            radius: 6
            color: KitTheme.screenColors.keyFace
            Text {
                anchors.centerIn: parent
                visible: key.modelData !== ""
                textFormat: Text.PlainText
                font.pixelSize: pad.fontSize
                color: KitTheme.screenColors.onPaper
                text: key.modelData
            }
            KitIcon {
                anchors.centerIn: parent
                visible: key.modelData === ""
                name: "backspace"
                size: pad.fontSize + 4
                color: KitTheme.screenColors.onPaper
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    pad.field.text = DravonRegisterKit.keyPadPressed(pad.field.text, key.modelData);
                    pad.field.cursorPosition = pad.field.text.length;
                }
            }
        }
    }
}
