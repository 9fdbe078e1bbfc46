import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The bar of transfer mode, in place of the top menu: back, the title, From,
// To, the room picker and Transfer.
Rectangle {
    id: bar

    required property TransferOrderBarController controller

    implicitHeight: 58
    color: KitTheme.colors.surface

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 16

        TableServiceBackButton {
            objectName: "transferBack"
            anchors.verticalCenter: parent.verticalCenter
            onTapped: bar.controller.back()
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            font.pixelSize: 20
            text: L10n.tr.format("tableServiceQuendaTransferOrder")
        }
        TableServiceChoiceBox {
            objectName: "transferFrom"
            anchors.verticalCenter: parent.verticalCenter
            focused: bar.controller.fromFocused
            label: bar.controller.fromText
            onTapped: bar.controller.fromTapped()
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            text: "\u2192"
        }
        TableServiceChoiceBox {
            objectName: "transferTo"
            anchors.verticalCenter: parent.verticalCenter
            focused: bar.controller.toFocused
            label: bar.controller.toText
            onTapped: bar.controller.toTapped()
        }
        TableServiceRoomMenu {
            anchors.verticalCenter: parent.verticalCenter
            picker: bar.controller.picker
            emptyText: L10n.tr.format("tableServiceNoTablesToTransfer")
        }
        Rectangle {
            objectName: "transferButton"
            anchors.verticalCenter: parent.verticalCenter
            width: transferLabel.implicitWidth + 32
            height: 40
            radius: 20
            color: bar.controller.transferOn ? KitTheme.screenColors.confirm : KitTheme.screenColors.confirmDisabled

            Text {
                id: transferLabel
                anchors.centerIn: parent
                textFormat: Text.PlainText
                color: bar.controller.transferOn ? KitTheme.screenColors.onConfirm
                                                 : KitTheme.screenColors.onConfirmDisabled
                text: L10n.tr.format("tableServiceQuendaTransfer")
            }
            MouseArea {
                anchors.fill: parent
                onClicked: bar.controller.transfer()
            }
        }
    }

    Text {
        objectName: "transferMessage"
        anchors.top: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: bar.controller.message !== ""
        textFormat: Text.PlainText
        color: KitTheme.colors.error
        text: bar.controller.message
    }
}
