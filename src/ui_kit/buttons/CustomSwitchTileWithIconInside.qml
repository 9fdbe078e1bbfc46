import QtQuick
import Velmar.UiKit

// A switch followed by a small label; while on, and when asked, a check
// mark sits inside the track's right end and lets taps through. A label
// longer than `maximumWidth` allows is cut short with an ellipsis.
Row {
    id: tile

    property bool value: false
    property var changeAction: null
    property bool showCheck: false
    property string title
    property real maximumWidth: Infinity

    spacing: 8

    Item {
        id: trackBox
        implicitWidth: track.implicitWidth
        implicitHeight: track.implicitHeight

        CupertinoSwitch {
            id: track
            objectName: "tileSwitch"
            checked: tile.value
            activeColor: KitBasics.tileSwitchTrack()
            toggleAction: next => KitFields.call(tile.changeAction, next)
        }
        Text {
            objectName: "tileCheckMark"
            visible: KitBasics.tileCheckMarkShown(tile.value, tile.showCheck)
            anchors.right: track.right
            anchors.rightMargin: 7
            anchors.verticalCenter: track.verticalCenter
            textFormat: Text.PlainText
            text: KitTheme.iconGlyph("check")
            font.family: KitTheme.iconSetFamily
            color: KitBasics.tileCheckMark()
            font.pixelSize: 16
        }
    }
    VelmarText {
        objectName: "tileTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, Math.max(0, tile.maximumWidth - trackBox.width - tile.spacing))
        text: tile.title
        textStyle: KitTheme.appTheme.textTheme.bodySmall
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
