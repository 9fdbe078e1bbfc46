pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Order

// The wheel of a line's print priorities (see quenda_priority_wheel_dialog.h):
// a wheel 150 high of items 30 high over "Cancel" and "Confirm"; a tap
// beside the card closes it.
Item {
    id: overlay

    required property QuendaPriorityWheelDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
    }
    Rectangle {
        objectName: "quendaPriorityWheel"
        anchors.centerIn: parent
        width: 360
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.screenColors.sheetFace
        MouseArea { anchors.fill: parent }
        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12
            Tumbler {
                id: wheel
                objectName: "quendaPriorityTumbler"
                width: parent.width
                height: 150
                model: overlay.dialog.labels
                visibleItemCount: 5
                wrap: false
                Component.onCompleted: wheel.currentIndex = overlay.dialog.start
                delegate: Text {
                    id: choice
                    required property int index
                    required property string modelData
                    height: 30
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    text: choice.modelData
                    font.pixelSize: 22
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
                    color: overlay.dialog.orange[choice.index] ? KitTheme.screenColors.attention
                                                               : KitTheme.screenColors.onPaper
                }
            }
            Row {
                width: parent.width
                spacing: 4
                Repeater {
                    model: [
                        {name: "quendaWheelCancel", key: "buttonCancel", confirm: false},
                        {name: "quendaWheelConfirm", key: "buttonConfirm", confirm: true}
                    ]
                    delegate: Rectangle {
                        id: button
                        required property var modelData
                        objectName: button.modelData.name
                        width: (content.width - 4) / 2
                        height: 48
                        radius: 6
                        color: button.modelData.confirm ? KitTheme.screenColors.confirm : KitTheme.screenColors.negative
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: L10n.tr.format(button.modelData.key)
                            color: KitTheme.screenColors.onAction
                            font { pixelSize: 20; bold: true }
                        }
                        TapHandler {
                            onTapped: button.modelData.confirm ? overlay.dialog.confirm(wheel.currentIndex)
                                                               : overlay.dialog.close()
                        }
                    }
                }
            }
        }
    }
}
