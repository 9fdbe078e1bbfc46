import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The tax exemption as a sheet at the foot of the window: the name (which
// takes the keyboard as it opens), the ID card number, "Deny" and "Accept".
Rectangle {
    id: frame

    required property VantorTaxExemptSheet dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.deny()
    }

    VelmarTextController { id: nameText }
    VelmarTextController { id: idText }

    function inputOf(item) {
        if (item.objectName === "fieldInput")
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = frame.inputOf(item.children[i]);
            if (found)
                return found;
        }
        return null;
    }
    Component.onCompleted: {
        const input = frame.inputOf(nameField);
        if (input)
            input.forceActiveFocus();
    }

    Rectangle {
        objectName: "vantorTaxExemptSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height, content.implicitHeight + 40)
        radius: 12
        color: KitTheme.screenColors.dialogCard

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 12

            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptTypeInData")
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onDialogCard
            }
            VelmarTextField {
                id: nameField
                objectName: "vantorTaxExemptName"
                width: parent.width
                title: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptName")
                hint: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptTypeInName")
                controller: nameText
                errorText: frame.dialog.nameError
                changeAction: (text) => frame.dialog.typed(text, idText.text)
            }
            VelmarTextField {
                objectName: "vantorTaxExemptId"
                width: parent.width
                title: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptId")
                hint: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptId")
                controller: idText
                errorText: frame.dialog.idError
                changeAction: (text) => frame.dialog.typed(nameText.text, text)
            }
            Row {
                id: buttons
                width: parent.width
                spacing: 12
                VantorOrderDataButton {
                    objectName: "vantorTaxExemptDeny"
                    width: (buttons.width - 12) / 2
                    height: 48
                    fill: KitTheme.screenColors.primary
                    textColor: KitTheme.screenColors.onDarkGround
                    text: L10n.tr.format("dialogButtonDeny")
                    tapAction: () => frame.dialog.deny()
                }
                VantorOrderDataButton {
                    objectName: "vantorTaxExemptAccept"
                    width: (buttons.width - 12) / 2
                    height: 48
                    fill: KitTheme.screenColors.switchActive
                    textColor: KitTheme.screenColors.darkPanel
                    text: L10n.tr.format("dialogButtonAccept")
                    tapAction: () => frame.dialog.accept(nameText.text, idText.text)
                }
            }
        }
    }
}
