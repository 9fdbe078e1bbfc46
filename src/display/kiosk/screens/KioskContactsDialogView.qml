pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kiosk

// The customer's name, phone and e-mail before checkout, as the kiosk asks
// for them; each field says what is wrong as it is typed, and Next stays
// until every field is right.
Rectangle {
    id: frame

    required property KioskContactsDialog dialog
    readonly property real unit: frame.width / (frame.width > frame.height ? 1920 : 1080)

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    component ContactField: ColumnLayout {
        id: field
        property string label
        property bool needed
        property int kind
        property alias text: input.text
        property alias input: input
        property string hint
        property string message
        signal edited()
        Layout.fillWidth: true
        spacing: 8 * frame.unit
        Text {
            textFormat: Text.PlainText
            text: field.label + (field.needed ? " *" : "")
            color: field.needed ? KioskLook.primaryColor : KioskLook.textColor
            font.family: KioskLook.displayLarge.family
            font.pixelSize: KioskLook.displayLarge.size * frame.unit
        }
        CustomTextField {
            id: input
            objectName: "kioskContactInput" + field.kind
            Layout.fillWidth: true
            boxHeight: 110 * frame.unit
            fontFamily: KioskLook.headlineSmall.family
            fontSize: KioskLook.headlineSmall.size * frame.unit
            hintFontSize: KioskLook.headlineSmall.size * frame.unit
            textColor: KioskLook.textColor
            hintText: field.hint
            fillColor: "transparent"
            borderColor: field.needed ? KioskLook.primaryColor : KioskLook.borderColor
            showSuffix: false
            inputMethodHints: field.kind === KioskContactsDialog.Phone ? Qt.ImhDialableCharactersOnly
                                               : field.kind === KioskContactsDialog.Email ? Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                                                                  : Qt.ImhNone
            changeAction: (text) => {
                field.edited()
                field.message = frame.dialog.messageFor(field.kind, input.text)
            }
        }
        Text {
            objectName: "kioskContactMessage" + field.kind
            visible: field.message !== ""
            textFormat: Text.PlainText
            text: field.kind === KioskContactsDialog.Name ? field.message.toUpperCase() : field.message
            color: KitTheme.screenColors.danger
            font.family: KioskLook.displaySmall.family
            font.pixelSize: KioskLook.displaySmall.size * frame.unit
        }
    }

    Rectangle {
        objectName: "kioskContactsDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40 * frame.unit, 1000 * frame.unit)
        height: content.implicitHeight + 80 * frame.unit
        radius: 10
        color: KioskLook.backgroundColor

        ColumnLayout {
            id: content
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 40 * frame.unit }
            spacing: 30 * frame.unit
            ContactField {
                id: name
                visible: frame.dialog.showName
                kind: KioskContactsDialog.Name
                label: L10n.tr.format("kioskMessagesName")
                needed: frame.dialog.needName
                onEdited: {
                    const typed = frame.dialog.typedName(name.text)
                    if (typed !== name.text) name.text = typed
                }
            }
            ContactField {
                id: phone
                visible: frame.dialog.showPhone
                kind: KioskContactsDialog.Phone
                label: L10n.tr.format("kioskContactsPhone")
                needed: frame.dialog.needPhone
                hint: frame.dialog.phoneMask
                onEdited: {
                    const typed = frame.dialog.typedPhone(phone.text)
                    if (typed !== phone.text) phone.text = typed
                }
            }
            ContactField {
                id: email
                visible: frame.dialog.showEmail
                kind: KioskContactsDialog.Email
                label: L10n.tr.format("kioskContactsEmail")
                needed: frame.dialog.needEmail
                onEdited: frame.dialog.typedEmail()
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 20 * frame.unit
                spacing: 30 * frame.unit
                OrderButton {
                    objectName: "kioskContactsBack"
                    backgroundColor: "transparent"
                    bordered: true
                    captionColor: KioskLook.textColor
                    caption: L10n.tr.format("kioskCaptionCancel").toUpperCase()
                    onTapped: frame.dialog.back()
                }
                OrderButton {
                    objectName: "koisk_next"
                    caption: L10n.tr.format("kioskButtonsNext").toUpperCase()
                    onTapped: {
                        name.message = frame.dialog.messageFor(0, name.text)
                        phone.message = frame.dialog.messageFor(1, phone.text)
                        email.message = frame.dialog.messageFor(2, email.text)
                        frame.dialog.next(name.text, phone.text, email.text)
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        const first = frame.dialog.showName ? name : frame.dialog.showPhone ? phone : email
        first.input.forceActiveFocus()
    }
}
