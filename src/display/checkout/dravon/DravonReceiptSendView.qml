pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Checkout

// The Yorv receipt's e-mail or text form on its page. Landscape: the field
// with its check beside the key pad of the phone form and "Done". Portrait:
// the e-mail form under an app bar with the consent texts, "Cancel" and
// "Send"; the phone form with its labelled field, the consent texts, the
// key pad and "Done".
Rectangle {
    id: view

    required property DravonReceiptSendDialog dialog
    readonly property bool wide: view.width > view.height

    anchors.fill: parent
    color: KitTheme.colors.surface
    visible: view.dialog.open

    MouseArea { anchors.fill: parent }

    component BackArrow: Text {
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

    component Field: CustomTextField {
        objectName: "dravonSendField"
        readOnly: view.dialog.phone
        inputMethodHints: view.dialog.phone ? Qt.ImhNoPredictiveText : Qt.ImhEmailCharactersOnly
        showSuffix: false
        text: view.dialog.field
        changeAction: (text) => view.dialog.field = text
    }

    component FieldError: Text {
        objectName: "dravonSendError"
        visible: view.dialog.field !== "" && !view.dialog.valid
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: KitTheme.screenColors.errorText
        text: view.dialog.error
    }

    component Note: Text {
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: KitTheme.screenColors.muted
    }

    component Consent: Row {
        spacing: 8
        CheckBox {
            id: consentBox
            objectName: "dravonSendConsent"
            checked: view.dialog.consent
            onToggled: view.dialog.consent = checked
        }
        Text {
            width: parent.width - consentBox.width - 8
            anchors.verticalCenter: consentBox.verticalCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("dravonReceiptConsent")
        }
    }

    component Keys: KeyPadGrid {
        rowHeight: 64
        fontSize: 26
        onKeyPressed: (key) => view.dialog.key(key)
        onErasePressed: view.dialog.erase()
    }

    component SendButton: Rectangle {
        id: sendButton
        property string text: L10n.tr.format("dravonReceiptDone")
        objectName: "dravonSendButton"
        height: 64
        radius: 10
        color: view.dialog.valid && !view.dialog.sending ? KitTheme.screenColors.positive
                                                          : KitTheme.screenColors.confirmDisabled
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: view.dialog.valid ? KitTheme.colors.onSurface : KitTheme.screenColors.onConfirmDisabled
            text: sendButton.text
        }
        MouseArea {
            anchors.fill: parent
            enabled: view.dialog.valid && !view.dialog.sending
            onClicked: view.dialog.send()
        }
    }

    // Landscape: two panes split by a thin line.
    Item {
        objectName: "dravonSendLandscape"
        anchors.fill: parent
        visible: view.wide
        Column {
            id: leftPane
            anchors { left: parent.left; top: parent.top; margins: 32 }
            width: view.width * (view.dialog.phone ? 0.6 : 0.75) - 64
            spacing: 16
            BackArrow {}
            Text {
                textFormat: Text.PlainText
                font.pixelSize: 26
                font.weight: Font.DemiBold
                color: KitTheme.colors.onSurface
                text: view.dialog.phone ? L10n.tr.format("dravonReceiptEnterPhone")
                                        : L10n.tr.format("dravonReceiptEnterEmail")
            }
            Field {
                width: leftPane.width
                fontSize: 30
                hintFontSize: 30
                hintText: view.dialog.phone ? "9876543210" : "name@example.com"
                fillColor: KitTheme.screenColors.fieldFill
                noBorder: true
            }
            FieldError {}
        }
        Rectangle {
            x: view.width * (view.dialog.phone ? 0.6 : 0.75)
            width: 1
            height: parent.height
            color: KitTheme.screenColors.hairline
        }
        Column {
            id: rightPane
            anchors { right: parent.right; top: parent.top; margins: 32 }
            width: view.width * (view.dialog.phone ? 0.4 : 0.25) - 64
            spacing: 24
            Keys {
                visible: view.dialog.phone
                width: rightPane.width
            }
            SendButton { width: rightPane.width }
        }
    }

    // Portrait e-mail form: the app bar over the form, the buttons at the foot.
    Item {
        objectName: "dravonSendPortraitEmail"
        anchors.fill: parent
        visible: !view.wide && !view.dialog.phone
        Rectangle {
            id: appBar
            width: parent.width
            height: 64
            color: KitTheme.colors.surface
            BackArrow {
                anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
            }
            Text {
                objectName: "dravonSendTitle"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: Font.Bold
                color: KitTheme.colors.onSurface
                text: L10n.tr.format("dravonReceiptEmail")
            }
        }
        Column {
            id: emailForm
            anchors { left: parent.left; right: parent.right; top: appBar.bottom; margins: 24 }
            spacing: 18
            Rectangle { width: emailForm.width; height: 1; color: KitTheme.screenColors.hairline }
            Text {
                width: emailForm.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                font.pixelSize: 20
                color: KitTheme.colors.onSurface
                text: L10n.tr.format("dravonReceiptFormWhere")
            }
            Field {
                width: emailForm.width
                fontSize: 20
                hintFontSize: 20
                hintText: L10n.tr.format("dravonReceiptFormEmailHint")
                fillColor: "transparent"
                isUnderline: true
                borderColor: KitTheme.screenColors.link
            }
            FieldError {}
            Consent { width: emailForm.width }
            Note {
                width: emailForm.width
                text: L10n.tr.format("dravonReceiptFormEmailAgree")
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: buttons.top; bottomMargin: 16 }
            height: 1
            color: KitTheme.screenColors.hairline
        }
        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
            spacing: 16
            Rectangle {
                objectName: "dravonSendCancel"
                width: Math.max(100, cancelText.implicitWidth + 32)
                height: 60
                radius: 10
                color: KitTheme.colors.surface
                border.width: 1
                border.color: KitTheme.screenColors.hairline
                Text {
                    id: cancelText
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    color: KitTheme.colors.onSurface
                    text: L10n.tr.format("dravonPayCancel")
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.dialog.close()
                }
            }
            SendButton {
                width: 140
                height: 60
                text: L10n.tr.format("dravonReceiptSend")
            }
        }
    }

    // Portrait phone form, scrolling when it does not fit.
    Flickable {
        objectName: "dravonSendPortraitPhone"
        anchors.fill: parent
        visible: !view.wide && view.dialog.phone
        contentHeight: phoneForm.implicitHeight + 48
        clip: true
        Column {
            id: phoneForm
            x: 24
            y: 24
            width: view.width - 48
            spacing: 18
            BackArrow {}
            Text {
                width: phoneForm.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: KitTheme.colors.onSurface
                text: L10n.tr.format("dravonReceiptFormEnterNumber")
            }
            Text {
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: KitTheme.screenColors.positive
                text: L10n.tr.format("dravonReceiptFormPhoneLabel")
            }
            Field {
                width: phoneForm.width
                fontSize: 20
                hintFontSize: 20
                hintText: "+1"
                fillColor: KitTheme.colors.successContainer
                isUnderline: true
                borderColor: KitTheme.screenColors.positive
            }
            FieldError {}
            Consent { width: phoneForm.width }
            Note {
                width: phoneForm.width
                text: L10n.tr.format("dravonReceiptFormInternational")
            }
            Note {
                width: phoneForm.width
                text: L10n.tr.format("dravonReceiptFormSmsAgree")
            }
            Keys {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(496, phoneForm.width)
            }
            SendButton { width: phoneForm.width }
        }
    }

    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: view.dialog.sending
    }
}
