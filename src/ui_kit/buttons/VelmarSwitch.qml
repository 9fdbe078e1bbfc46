import QtQuick
import Velmar.UiKit

// A label taking the free width and a 32-high switch. Without a change
// action the switch is disabled.
Item {
    id: row

    property string label
    property bool value: false
    // Called with the new value; the owner sets `value`.
    property var changeAction: null

    readonly property bool disabled: typeof changeAction !== "function"
    readonly property velmarSelectionStyle colors: KitTheme.switchColors(value, disabled, area.pressed, KitTheme.revision)

    implicitWidth: 320
    implicitHeight: 32

    VelmarText {
        objectName: "switchLabel"
        anchors { left: parent.left; right: track.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: row.label
        textStyle: KitTheme.text.labelXSmall
        elide: Text.ElideRight
    }
    Rectangle {
        id: track
        objectName: "switchTrack"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 52
        height: 32
        radius: 16
        color: row.colors.track
        border.color: row.colors.trackOutline
        border.width: 2

        Rectangle {
            objectName: "switchThumb"
            readonly property real side: area.pressed ? 28 : row.value ? 24 : 16
            x: row.value ? track.width - width - (track.height - height) / 2 : (track.height - height) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: side
            height: side
            radius: side / 2
            color: row.colors.thumb
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: !row.disabled
            onClicked: {
                const action = row.changeAction;
                action(!row.value);
            }
        }
    }
}
