import QtQuick
import Velmar.UiKit

// One key of the Quenda discount and weight pads; "OK" stands out in green.
Rectangle {
    id: key

    property string text
    property var tapAction: null
    property color textColor: isOk ? KitTheme.screenColors.onAction : KitTheme.screenColors.fieldLabel
    readonly property bool isOk: text === "OK"

    implicitWidth: 96
    implicitHeight: 80
    radius: 8
    color: text === "" ? "transparent" : isOk ? KitTheme.screenColors.confirm : KitTheme.screenColors.paper

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: KitTheme.screenColors.keypadEdge
        opacity: area.pressed && key.text !== "" ? 0.3 : 0
    }
    Text {
        objectName: "keyLabel"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: key.text
        font.pixelSize: 24
        color: key.textColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: key.text !== ""
        onClicked: KitFields.call(key.tapAction)
    }
}
