import QtQuick
import Velmar.UiKit

// The checkout screens' rounded text button, optionally with a trailing
// button behind a divider. While disabled a press does nothing.
Rectangle {
    id: button

    property string text
    property var tapAction: null
    property bool disabled: false
    property real padding: 12
    property var fill
    property var borderColor
    property color textColor: KitTheme.screenColors.onPaper
    property var cornerRadius
    property real fontSize: 14
    property int fontWeight: Font.Normal
    // A trailing button's content; nothing shows no divider.
    property Component trailing: null

    implicitWidth: row.implicitWidth + 2 * padding
    implicitHeight: label.implicitHeight + 2 * padding
    radius: Math.min(cornerRadius !== undefined ? cornerRadius : 100, height / 2)
    color: fill !== undefined ? fill : "transparent"
    border.width: 1
    border.color: KitBasics.checkoutBorder(borderColor, fill)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 0

        VelmarText {
            id: label
            objectName: "checkoutLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.width - 2 * button.padding
                            - (trailingLoader.item ? trailingLoader.width + 21 : 0))
            text: button.text
            textStyle: KitTheme.appTheme.textTheme.bodyMedium
            color: button.textColor
            font.pixelSize: button.fontSize
            font.weight: button.fontWeight
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            visible: trailingLoader.item !== null
            width: 20
            height: label.height
            Rectangle {
                anchors.centerIn: parent
                width: 1
                height: parent.height
                color: KitTheme.screenColors.splitLine
            }
        }
        Loader {
            id: trailingLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: button.trailing
        }
    }
    MouseArea {
        anchors.fill: parent
        z: -1
        enabled: !button.disabled
        onClicked: KitFields.call(button.tapAction)
    }
}
