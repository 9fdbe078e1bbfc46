pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Checkout

// The Yorv receipt's e-mail or text form over the receipt page: the field
// with its check, the key pad of the phone form, the consent box and Send.
// Landscape sets the field beside the keys; portrait stacks them.
Rectangle {
    id: view

    required property DravonReceiptSendDialog dialog
    readonly property bool wide: view.width > view.height
    readonly property var keys: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0", "<"]

    anchors.fill: parent
    color: KitTheme.colors.surface
    visible: view.dialog.open

    MouseArea { anchors.fill: parent }

    Column {
        id: form
        anchors { left: parent.left; top: parent.top; margins: 32 }
        width: view.wide ? view.width * (view.dialog.phone ? 0.6 : 0.75) - 64 : view.width - 64
        spacing: 16
        Text {
            objectName: "dravonSendBack"
            textFormat: Text.PlainText
            font.pixelSize: 28
            color: KitTheme.colors.onSurface
            text: "\u2190"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -10
                onClicked: view.dialog.close()
            }
        }
        Text {
            textFormat: Text.PlainText
            font.pixelSize: 26
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
            text: view.dialog.phone ? L10n.tr.format("dravonReceiptEnterPhone") : L10n.tr.format("dravonReceiptEnterEmail")
        }
        TextField {
            objectName: "dravonSendField"
            width: form.width
            font.pixelSize: 30
            readOnly: view.dialog.phone
            inputMethodHints: view.dialog.phone ? Qt.ImhNoPredictiveText : Qt.ImhEmailCharactersOnly
            placeholderText: view.dialog.phone ? "9876543210" : "name@example.com"
            text: view.dialog.field
            onTextEdited: view.dialog.field = text
            background: Rectangle { color: KitTheme.screenColors.fieldFill; radius: 6 }
        }
        Text {
            objectName: "dravonSendError"
            visible: view.dialog.field !== "" && !view.dialog.valid
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: KitTheme.screenColors.errorText
            text: view.dialog.error
        }
        CheckBox {
            objectName: "dravonSendConsent"
            checked: view.dialog.consent
            text: L10n.tr.format("dravonReceiptConsent")
            onToggled: view.dialog.consent = checked
        }
    }

    Column {
        anchors { right: parent.right; rightMargin: 32 }
        anchors.top: view.wide ? parent.top : form.bottom
        anchors.topMargin: 32
        width: view.wide ? view.width * (view.dialog.phone ? 0.4 : 0.25) - 64 : view.width - 64
        spacing: 24
        Grid {
            id: pad
            objectName: "dravonSendKeys"
            visible: view.dialog.phone
            columns: 3
            spacing: 8
            Repeater {
                model: view.keys
                delegate: Rectangle {
                    id: key
                    required property string modelData
                    objectName: "dravonSendKey" + key.modelData
                    width: (pad.parent.width - 16) / 3
                    height: 64
                    radius: 8
                    color: KitTheme.screenColors.keyFace
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.pixelSize: 26
                        color: KitTheme.colors.onSurface
                        text: key.modelData === "<" ? "\u232B" : key.modelData
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: key.modelData === "<" ? view.dialog.erase() : view.dialog.key(key.modelData)
                    }
                }
            }
        }
        Rectangle {
            objectName: "dravonSendButton"
            width: parent.width
            height: 64
            radius: 10
            color: view.dialog.valid && !view.dialog.sending ? KitTheme.screenColors.positive
                                                              : KitTheme.screenColors.confirmDisabled
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.pixelSize: 20
                color: view.dialog.valid ? KitTheme.colors.onSurface : KitTheme.screenColors.onConfirmDisabled
                text: L10n.tr.format("dravonReceiptSend")
            }
            MouseArea {
                anchors.fill: parent
                enabled: view.dialog.valid && !view.dialog.sending
                onClicked: view.dialog.send()
            }
        }
    }

    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: view.dialog.sending
    }
}
