pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Delivery

// The address form at the foot of the window: the street, unit, city, state
// and ZIP, the label, the removal of a stored address, Cancel and Apply.
Rectangle {
    id: frame

    required property DeliveryAddressForm dialog

    function fieldText(field) { return field.effectiveController.text; }

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    Rectangle {
        id: sheet
        objectName: "deliveryAddressForm"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height - 32, body.implicitHeight + 32)
        radius: 10
        color: KitTheme.colors.surface

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: sheet.radius
            color: sheet.color
        }
        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: body.implicitHeight
            clip: true
            Column {
                id: body
                width: parent.width
                spacing: 12
                Row {
                    spacing: 8
                    VelmarIconButton {
                        objectName: "deliveryAddressBack"
                        label: VelmarText {
                            text: "\u2190"
                            color: KitTheme.colors.onSurface
                            textStyle: KitTheme.text.titleLarge
                        }
                        tapAction: () => frame.dialog.close()
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.tr.format(frame.dialog.editing ? "deliveryClientsAddressEdit" : "deliveryClientsAddressCreate")
                        font.pixelSize: 20
                        font.bold: true
                        color: KitTheme.colors.onSurface
                    }
                }
                VelmarTextField {
                    id: streetField
                    objectName: "deliveryAddressStreet"
                    width: body.width
                    title: L10n.tr.format("deliveryClientsAddress").toUpperCase()
                    hint: L10n.tr.format("deliveryClientChooseRequiredFieldAdressBox")
                    Component.onCompleted: streetField.effectiveController.text = frame.dialog.fullAddress
                }
                VelmarTextField {
                    id: unitField
                    objectName: "deliveryAddressUnit"
                    width: body.width
                    hint: L10n.tr.format("deliveryClientChooseRequiredFieldAdressApt")
                    Component.onCompleted: unitField.effectiveController.text = frame.dialog.unit
                }
                Row {
                    width: body.width
                    spacing: 12
                    readonly property real share: (body.width - 24) / 6
                    VelmarTextField {
                        id: cityField
                        objectName: "deliveryAddressCity"
                        width: parent.share * 3
                        title: L10n.tr.format("deliveryClientChooseCityTitle").toUpperCase()
                        Component.onCompleted: cityField.effectiveController.text = frame.dialog.city
                    }
                    VelmarTextField {
                        id: stateField
                        objectName: "deliveryAddressState"
                        width: parent.share * 2
                        title: L10n.tr.format("deliveryClientChooseStateTitle").toUpperCase()
                        Component.onCompleted: stateField.effectiveController.text = frame.dialog.state
                    }
                    VelmarTextField {
                        id: zipField
                        objectName: "deliveryAddressZip"
                        width: parent.share
                        title: L10n.tr.format("deliveryClientChooseZipTitle").toUpperCase()
                        Component.onCompleted: zipField.effectiveController.text = frame.dialog.zip
                    }
                }
                VelmarTextField {
                    id: labelField
                    objectName: "deliveryAddressLabel"
                    width: body.width
                    title: L10n.tr.format("deliveryClientChooseAdrressTitle")
                    Component.onCompleted: labelField.effectiveController.text = frame.dialog.name
                }
                VelmarOutlinedButton {
                    objectName: "deliveryAddressRemove"
                    width: body.width
                    visible: frame.dialog.editing
                    buttonHeight: 48
                    text: L10n.tr.format("deliveryClientsDelete")
                    tapAction: () => frame.dialog.remove()
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12
                    VelmarOutlinedButton {
                        objectName: "deliveryAddressCancel"
                        buttonHeight: 48
                        text: L10n.tr.format("deliveryBoardCancel")
                        tapAction: () => frame.dialog.close()
                    }
                    VelmarFilledButton {
                        objectName: "deliveryAddressApply"
                        buttonHeight: 48
                        text: L10n.tr.format("deliveryBoardApply")
                        tapAction: () => frame.dialog.apply(frame.fieldText(streetField), frame.fieldText(unitField),
                                                            frame.fieldText(cityField), frame.fieldText(stateField),
                                                            frame.fieldText(zipField), frame.fieldText(labelField))
                    }
                }
            }
        }
    }
}
