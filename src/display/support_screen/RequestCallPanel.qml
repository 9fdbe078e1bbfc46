import QtQuick
import Velmar.UiKit
import Velmar.Display.SupportScreen

// The phone of a call-back request; "Skip" or a tap beside it sends nothing.
Rectangle {
    id: frame

    required property RequestCallDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.skip()
    }
    Rectangle {
        objectName: "requestCallPanel"
        anchors.centerIn: parent
        width: Math.max(frame.width / 3, 320)
        height: Math.max(frame.height / 3, content.implicitHeight + buttons.height + 48)
        radius: 8
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16
            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("supportRequestCall")
                font.pixelSize: KitTheme.text.titleLarge.pixelSize
                color: KitTheme.colors.onSurface
            }
            VelmarTextFormField {
                id: phone
                objectName: "requestCallPhone"
                width: parent.width
                decoration: ({labelText: L10n.tr.format("printingPaymentReceiptCustomerPhone")})
                inputMethodHints: Qt.ImhDialableCharactersOnly
                errorText: frame.dialog.phoneError
                formatter: (before, start, end, typed) => frame.dialog.shapePhone(typed)
                submitAction: () => frame.dialog.submit(phone.text)
            }
        }
        // The two answers stand at the bottom of the panel.
        Row {
            id: buttons
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 16
            VelmarOutlinedButton {
                objectName: "requestCallSkip"
                width: (parent.width - 16) / 2
                text: L10n.tr.format("supportRequestCallSkip")
                tapAction: () => frame.dialog.skip()
            }
            VelmarFilledButton {
                objectName: "requestCallSend"
                width: (parent.width - 16) / 2
                text: L10n.tr.format("supportRequestCall")
                tapAction: () => frame.dialog.submit(phone.text)
            }
        }
    }
}
