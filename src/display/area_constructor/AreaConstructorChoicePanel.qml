pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.AreaConstructor

// A title over one full-width outlined button per name; a tap beside the
// box closes it without a choice.
Rectangle {
    id: frame

    required property AreaConstructorChoiceDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "areaConstructorChoice"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        height: Math.min(parent.height - 32, body.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: body.implicitHeight
            clip: true

            Column {
                id: body
                width: parent.width
                spacing: 10

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: frame.dialog.title
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: KitTheme.colors.onSurface
                }
                Repeater {
                    model: frame.dialog.names
                    delegate: VelmarOutlinedButton {
                        id: choice
                        required property int index
                        required property string modelData
                        objectName: "areaConstructorChoice" + choice.index
                        width: body.width
                        buttonHeight: 44
                        text: choice.modelData
                        tapAction: () => frame.dialog.choose(choice.index)
                    }
                }
            }
        }
    }
}
