import QtQuick
import Velmar.UiKit

// The masked entry line above the Vantor PIN pads; only the keys type into it.
Column {
    id: entry

    property string caption
    property string hint
    property VelmarTextController controller: null
    readonly property string text: controller ? controller.text : ""

    spacing: 4

    Text {
        objectName: "vantorEntryCaption"
        width: entry.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: entry.caption
        elide: Text.ElideRight
        font.pointSize: 12
        color: KitTheme.screenColors.entryAccent
    }
    Item {
        width: entry.width
        height: 40
        TextInput {
            id: input
            objectName: "vantorEntryInput"
            anchors.fill: parent
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            readOnly: true
            activeFocusOnPress: false
            selectByMouse: false
            echoMode: TextInput.Password
            passwordCharacter: "\u2022"
            text: entry.text
            font.pointSize: 20
            color: KitTheme.screenColors.entryAccent
        }
        Text {
            objectName: "vantorEntryHint"
            anchors.centerIn: parent
            visible: entry.text === ""
            textFormat: Text.PlainText
            text: entry.hint
            font.pointSize: 16
            color: KitTheme.screenColors.fieldText
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: KitTheme.screenColors.entryAccent
        }
    }
}
