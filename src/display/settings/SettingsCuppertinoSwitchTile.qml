import QtQuick
import Velmar.UiKit

// A settings row: its title on the left, one line cut with an ellipsis, and
// a switch on the right. The page holds the value; a toggle tells it the new
// one through toggledTo.
Item {
    id: tile

    property string title
    property bool value: false
    property color titleColor: "black"
    signal toggledTo(bool on)

    implicitWidth: 320
    implicitHeight: 48

    Text {
        anchors { left: parent.left; right: track.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        textFormat: Text.PlainText
        text: tile.title
        elide: Text.ElideRight
        maximumLineCount: 1
        font: KitTheme.text.titleSmall.font
        color: tile.titleColor
    }
    Rectangle {
        id: track
        objectName: "settingsSwitchTrack"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 51
        height: 31
        radius: height / 2
        color: tile.value ? KitTheme.screenColors.switchOn : KitTheme.screenColors.switchOff

        Rectangle {
            width: 27
            height: 27
            radius: width / 2
            y: 2
            x: tile.value ? parent.width - width - 2 : 2
            color: "white"
        }
        TapHandler {
            onTapped: tile.toggledTo(!tile.value)
        }
    }
}
