pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The Dravon key pad of a phone number typed by touch: "1" to "9", then
// "+" (an international number starts with it), "0" and backspace. The pad
// only tells which key was pressed; the host owns the text.
Grid {
    id: pad

    property real rowHeight: 60
    property real fontSize: 20

    // A digit key's text or "+".
    signal keyPressed(string key)
    signal erasePressed()

    objectName: "keyPadGrid"
    columns: 3
    spacing: 8

    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "0", ""]
        delegate: Rectangle {
            id: key
            required property string modelData
            objectName: "keyPadKey" + (key.modelData === "" ? "Erase" : key.modelData)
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
                onClicked: key.modelData === "" ? pad.erasePressed() : pad.keyPressed(key.modelData)
            }
        }
    }
}
