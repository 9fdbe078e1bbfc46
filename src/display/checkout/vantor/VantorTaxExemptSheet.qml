pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The tax-exempt sheet over the window: the name and the ID card number,
// "Deny" and "Accept" (which needs both).
Rectangle {
    id: frame

    required property VantorCheckoutDialog dialog

    objectName: "vantorTaxExemptSheet"
    visible: frame.dialog.open && frame.dialog.controller !== null
    color: KitTheme.screenColors.scrim
    MouseArea { anchors.fill: parent }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: sheet.implicitHeight + 32
        radius: 10
        color: KitTheme.screenColors.darkPanel
        Column {
            id: sheet
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 10
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorCheckoutTaxExempt")
                font.pixelSize: 18
                color: KitTheme.screenColors.onDarkGround
            }
            Rectangle {
                width: sheet.width
                height: 40
                radius: 6
                color: KitTheme.screenColors.darkCard
                TextInput {
                    id: exemptName
                    objectName: "vantorTaxExemptName"
                    anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                    verticalAlignment: TextInput.AlignVCenter
                    color: KitTheme.screenColors.onDarkGround
                    font.pixelSize: 16
                }
                // What the field asks for, while it is empty.
                Text {
                    objectName: "vantorTaxExemptNameHint"
                    anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                    verticalAlignment: Text.AlignVCenter
                    visible: exemptName.text.length === 0
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptTypeInName")
                    elide: Text.ElideRight
                    color: KitTheme.screenColors.onDarkGround
                    opacity: 0.5
                    font.pixelSize: 16
                }
            }
            Rectangle {
                width: sheet.width
                height: 40
                radius: 6
                color: KitTheme.screenColors.darkCard
                TextInput {
                    id: exemptId
                    objectName: "vantorTaxExemptId"
                    anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                    verticalAlignment: TextInput.AlignVCenter
                    color: KitTheme.screenColors.onDarkGround
                    font.pixelSize: 16
                }
                // What the field asks for, while it is empty.
                Text {
                    objectName: "vantorTaxExemptIdHint"
                    anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                    verticalAlignment: Text.AlignVCenter
                    visible: exemptId.text.length === 0
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderOrderCheckoutScreenActionsTaxExemptId")
                    elide: Text.ElideRight
                    color: KitTheme.screenColors.onDarkGround
                    opacity: 0.5
                    font.pixelSize: 16
                }
            }
            Row {
                spacing: 10
                Repeater {
                    model: ["vantorCheckoutDeny", "vantorCheckoutAccept"]
                    delegate: Rectangle {
                        id: exemptButton
                        required property string modelData
                        required property int index
                        width: 120
                        height: 40
                        radius: 6
                        color: exemptButton.index === 1 ? KitTheme.screenColors.panelButton : KitTheme.screenColors.darkCard
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: L10n.tr.format(exemptButton.modelData)
                            font.pixelSize: 15
                            color: KitTheme.screenColors.onDarkGround
                        }
                        TapHandler {
                            onTapped: {
                                if (exemptButton.index === 0) {
                                    frame.dialog.controller.denyTaxExempt();
                                    return;
                                }
                                if (frame.dialog.controller.acceptTaxExempt(exemptName.text, exemptId.text)) {
                                    exemptName.text = "";
                                    exemptId.text = "";
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
