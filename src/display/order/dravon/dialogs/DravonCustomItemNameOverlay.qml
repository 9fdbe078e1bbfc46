pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Custom Item Name": a field that starts empty, Cancel and a green Save.
Item {
    id: overlay

    required property DravonCustomItemNameDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
    }
    Rectangle {
        objectName: "dravonCustomItemNameCard"
        anchors.centerIn: parent
        width: overlay.width * 0.6
        height: content.implicitHeight + 48
        radius: 12
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 16
            Text {
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonCustomItemNameTitle")
            }
            CustomTextField {
                id: field
                objectName: "dravonCustomItemNameField"
                width: parent.width
                hintText: L10n.tr.format("dravonCustomItemTitle")
                showSuffix: false
                Component.onCompleted: field.forceActiveFocus()
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                DravonDialogButton {
                    objectName: "dravonCustomItemNameCancel"
                    face: KitTheme.screenColors.keyFace
                    ink: KitTheme.screenColors.onPaper
                    text: L10n.tr.format("buttonCancel")
                    onTapped: overlay.dialog.close()
                }
                DravonDialogButton {
                    objectName: "dravonCustomItemNameSave"
                    face: KitTheme.screenColors.positive
                    text: L10n.tr.format("buttonSave")
                    onTapped: overlay.dialog.save(field.text)
                }
            }
        }
    }
}
