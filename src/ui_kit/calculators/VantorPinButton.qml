import QtQuick
import Velmar.UiKit

// A key of the Vantor PIN pads: a digit, or a white icon with an optional
// caption below it.
Rectangle {
    id: key

    property string digit
    property int iconCodePoint: 0
    property real iconSize: 30
    property string caption
    property real captionPixelSize: 22
    property var tapAction: null

    height: 56
    radius: 4
    color: KitTheme.screenColors.darkKey

    Text {
        objectName: "vantorKeyDigit"
        anchors.centerIn: parent
        visible: key.digit !== ""
        textFormat: Text.PlainText
        text: key.digit
        font.pixelSize: 22
        fontSizeMode: Text.Fit
        color: KitTheme.screenColors.onDarkGround
    }
    Column {
        anchors.centerIn: parent
        visible: key.digit === ""
        VelmarIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: key.iconCodePoint > 0
            codePoint: key.iconCodePoint
            size: key.iconSize
            color: KitTheme.screenColors.onDarkGround
        }
        Text {
            objectName: "vantorKeyCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            width: key.width - 4
            horizontalAlignment: Text.AlignHCenter
            height: key.height - 4 - (key.iconCodePoint > 0 ? key.iconSize : 0)
            visible: key.caption !== ""
            verticalAlignment: Text.AlignVCenter
            minimumPixelSize: 6
            textFormat: Text.PlainText
            text: key.caption
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            font.pixelSize: key.captionPixelSize
            color: KitTheme.screenColors.onDarkGround
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: KitFields.call(key.tapAction)
    }
}
