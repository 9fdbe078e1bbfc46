pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The custom item screen's key pad: "1" to "9", then "00", "0" and
// backspace, keys 1.2 times as wide as high. It hands the key on ("" for
// backspace); the screen writes it at the end of the focused field.
Grid {
    id: pad

    signal pressed(string key)

    objectName: "keyPadGridAlt"
    columns: 3
    spacing: 8
    readonly property real keyWidth: (pad.width - pad.spacing * 2) / 3

    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0", ""]
        delegate: Rectangle {
            id: key
            required property string modelData
            objectName: "keyPadAltKey" + (key.modelData === "" ? "Back" : key.modelData)
            width: pad.keyWidth
            height: pad.keyWidth / 1.2
            radius: 8
            color: KitTheme.screenColors.keyFace
            Text {
                anchors.centerIn: parent
                visible: key.modelData !== ""
                textFormat: Text.PlainText
                font.pixelSize: 28
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onPaper
                text: key.modelData
            }
            KitIcon {
                anchors.centerIn: parent
                visible: key.modelData === ""
                name: "backspace"
                size: 30
                color: KitTheme.screenColors.onPaper
            }
            MouseArea { anchors.fill: parent; onClicked: pad.pressed(key.modelData) }
        }
    }
}
