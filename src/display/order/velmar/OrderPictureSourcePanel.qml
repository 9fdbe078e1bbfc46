import QtQuick
import QtQuick.Dialogs
import Velmar.UiKit
import Velmar.Display.Order

// Where the item's new picture comes from: "Select a file" opens the
// platform's file picker, the address tile takes the typed address.
Rectangle {
    id: frame

    required property OrderPictureSourceDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    FileDialog {
        id: files
        nameFilters: ["*.png *.jpg *.jpeg *.webp *.bmp"]
        onAccepted: frame.dialog.pickFile(files.selectedFile)
    }

    Rectangle {
        objectName: "orderPictureSource"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 450)
        height: body.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenStopListImagePickerSelectSource")
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            VelmarTextField {
                id: address
                objectName: "orderPictureAddress"
                width: parent.width
                hint: "url"
                errorText: frame.dialog.refusal
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                Rectangle {
                    objectName: "orderPictureFile"
                    width: 140
                    height: 56
                    radius: 8
                    color: KitTheme.screenColors.unselected
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format("orderOrderScreenStopListImagePickerFile")
                        color: KitTheme.screenColors.primary
                    }
                    TapHandler { onTapped: files.open() }
                }
                Rectangle {
                    objectName: "orderPictureAddressApply"
                    width: 140
                    height: 56
                    radius: 8
                    color: KitTheme.screenColors.unselected
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format("orderStopListAddressApply")
                        color: KitTheme.screenColors.primary
                    }
                    TapHandler { onTapped: frame.dialog.takeAddress(address.effectiveController.text) }
                }
            }
        }
    }
}
