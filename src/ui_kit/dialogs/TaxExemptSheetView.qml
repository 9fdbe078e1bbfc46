pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The tax exemption over the window, as a card in its middle or a sheet
// along its foot: the question to edit or remove the order's exemption, or
// the entry of a new one (the number on the calculator, or the name, which
// takes the keyboard as it opens, and the number in text fields). A tap
// beside it closes it with nothing done; the panel takes every tap on it.
Rectangle {
    id: frame

    required property TaxExemptSheet dialog
    readonly property bool atFoot: frame.dialog.atFoot
    readonly property color panelColor: frame.atFoot ? KitTheme.screenColors.dialogCard : KitTheme.colors.surface
    readonly property color onPanel: frame.atFoot ? KitTheme.screenColors.onDialogCard : KitTheme.colors.onSurface

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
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
        if (!frame.dialog.asksName || frame.dialog.question)
            return;
        const input = frame.inputOf(nameField);
        if (input)
            input.forceActiveFocus();
    }

    Rectangle {
        objectName: "taxExemptSheet"
        width: frame.atFoot ? parent.width : Math.min(parent.width - 32, frame.dialog.asksName || frame.dialog.question ? 420 : calculator.width + 32)
        height: Math.min(parent.height, (frame.dialog.question ? question.implicitHeight : entry.implicitHeight) + 40)
        x: (parent.width - width) / 2
        y: frame.atFoot ? parent.height - height : (parent.height - height) / 2
        radius: 12
        color: frame.panelColor

        MouseArea { anchors.fill: parent }

        Column {
            id: question
            objectName: "taxExemptQuestion"
            visible: frame.dialog.question
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 6

            Item {
                width: parent.width
                height: 48
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderActionsTaxExemptAddNote")
                    font.pixelSize: 18
                    color: frame.onPanel
                }
                VelmarIconButton {
                    objectName: "taxExemptClose"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 48
                    height: 48
                    iconCodePoint: 0xE912
                    tapAction: () => frame.dialog.deny()
                }
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("orderActionsTaxExemptExists")
                font.pixelSize: 16
                font.weight: Font.Bold
                color: frame.onPanel
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("orderActionsTaxExemptEditOrRemove")
                font.pixelSize: 15
                color: frame.onPanel
                opacity: 0.8
            }
            Item { width: 1; height: 10 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                VelmarFilledButton {
                    objectName: "taxExemptRemove"
                    buttonHeight: 44
                    text: L10n.tr.format("buttonRemove")
                    tapAction: () => frame.dialog.remove()
                }
                VelmarFilledButton {
                    objectName: "taxExemptEdit"
                    buttonHeight: 44
                    text: L10n.tr.format("buttonEdit")
                    tapAction: () => frame.dialog.edit()
                }
            }
        }

        Item {
            id: entry
            visible: !frame.dialog.question
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            implicitHeight: frame.dialog.asksName ? fields.implicitHeight : calculator.implicitHeight

            VelmarCalculator {
                id: calculator
                objectName: "taxExemptCalculator"
                visible: !frame.dialog.asksName
                anchors.horizontalCenter: parent.horizontalCenter
                title: L10n.tr.format("orderActionsTaxExemptTitle")
                hint: L10n.tr.format("orderActionsTaxExemptHint")
                confirmAction: (text) => frame.dialog.accept("", text)
            }

            Column {
                id: fields
                visible: frame.dialog.asksName
                width: parent.width
                spacing: 12

                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptTypeInData")
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: frame.onPanel
                }
                VelmarTextField {
                    id: nameField
                    objectName: "taxExemptName"
                    width: parent.width
                    title: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptName")
                    hint: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptTypeInName")
                    controller: nameText
                    errorText: frame.dialog.nameError
                    changeAction: (text) => frame.dialog.typed(text, idText.text)
                }
                VelmarTextField {
                    objectName: "taxExemptId"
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
                    VelmarOutlinedButton {
                        objectName: "taxExemptDeny"
                        width: (buttons.width - 12) / 2
                        buttonHeight: 48
                        text: L10n.tr.format("dialogButtonDeny")
                        tapAction: () => frame.dialog.deny()
                    }
                    VelmarFilledButton {
                        objectName: "taxExemptAccept"
                        width: (buttons.width - 12) / 2
                        buttonHeight: 48
                        text: L10n.tr.format("dialogButtonAccept")
                        tapAction: () => frame.dialog.accept(nameText.text, idText.text)
                    }
                }
            }
        }
    }
}
