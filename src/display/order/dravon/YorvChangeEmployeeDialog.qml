import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Dravon layout's change of waiter: a swap mark and "Transfer main
// dining room <table> to" over the Yorv waiter picker. A tap beside it
// closes it.
Rectangle {
    id: frame

    required property YorvEmployeePickerDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "yorvEmployeePickerDialog"
        anchors.centerIn: parent
        width: Math.min(frame.width - 64, 640)
        height: Math.min(frame.height - 64, content.implicitHeight + 48)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 24 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 20

                Row {
                    spacing: 12
                    VelmarIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xE923
                        size: 28
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        objectName: "yorvEmployeePickerTransfer"
                        anchors.verticalCenter: parent.verticalCenter
                        width: content.width - 40
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: frame.dialog.transferText
                        font.pixelSize: 20
                        font.weight: Font.DemiBold
                        color: KitTheme.colors.onSurface
                    }
                }
                YorvEmployeePicker {
                    width: content.width
                    dialog: frame.dialog
                }
            }
        }
    }
}
