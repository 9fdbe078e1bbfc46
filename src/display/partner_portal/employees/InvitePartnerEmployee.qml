pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The invitation ("invite"): the partner's access types are read first; then
// the phone (masked), the e-mail and the access type, with Save. A failed
// invitation keeps what was typed; while one runs a veil takes every touch.
Rectangle {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property InvitePartnerEmployeeController invitation: page.controller as InvitePartnerEmployeeController
    readonly property bool showsForm: page.invitation !== null
                                      && page.invitation.status === InvitePartnerEmployeeController.Form

    objectName: "invitePartnerEmployee"
    color: KitTheme.colors.surface
    MouseArea { anchors.fill: parent }

    VelmarTextController { id: phoneText }
    VelmarTextController { id: emailText }

    Connections {
        target: page.invitation
        function onInvalidField(key) {
            const item = key === "phone" ? phoneBox : key === "email" ? emailBox : typeBox;
            body.contentY = Math.max(0, Math.min(item.y, body.contentHeight - body.height));
        }
    }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        automaticLeading: false
        leading: VelmarCloseButton {
            objectName: "inviteClose"
            tapAction: () => page.portal.back()
        }
        VelmarFilledButton {
            objectName: "inviteSave"
            anchors.verticalCenter: parent.verticalCenter
            visible: page.showsForm
            buttonHeight: 40
            text: L10n.tr.format("saveLabel")
            tapAction: () => page.invitation.save()
        }
        Item { width: 12; height: 1 }
    }
    Rectangle {
        id: line
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    Flickable {
        id: body
        objectName: "inviteForm"
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        visible: page.showsForm
        clip: true
        contentHeight: fields.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: fields
            x: 16
            y: 16
            width: body.width - 32
            spacing: 24
            VelmarTextFormField {
                id: phoneBox
                objectName: "invitePhone"
                width: parent.width
                controller: phoneText
                decoration: ({ labelText: L10n.tr.format("partnerPortalFormLabelPhone") + "*", helperText: "" })
                inputMethodHints: Qt.ImhDialableCharactersOnly
                errorText: page.invitation ? page.invitation.phone.error : ""
                changeAction: text => {
                    page.invitation.phone.setText(text);
                    if (phoneText.text !== page.invitation.phone.text)
                        phoneText.text = page.invitation.phone.text;
                }
                submitAction: () => emailBox.input.forceActiveFocus()
            }
            VelmarTextFormField {
                id: emailBox
                objectName: "inviteEmail"
                width: parent.width
                controller: emailText
                decoration: ({ labelText: L10n.tr.format("partnerPortalFormLabelEmail") + "*", helperText: "" })
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                errorText: page.invitation ? page.invitation.email.error : ""
                changeAction: text => page.invitation.email.setText(text)
            }
            EmployeeAccessTypeField {
                id: typeBox
                width: parent.width
                choice: page.invitation ? page.invitation.accessType : null
            }
        }
    }

    VelmarCircularLoadingIndicator {
        objectName: "inviteLoading"
        anchors.centerIn: parent
        visible: page.invitation !== null && page.invitation.status === InvitePartnerEmployeeController.Loading
    }
    PortalErrorLayout {
        objectName: "inviteError"
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        visible: page.invitation !== null && page.invitation.status === InvitePartnerEmployeeController.Failed
        errorText: page.invitation ? page.invitation.errorText : ""
        reloadAction: () => page.invitation.retry()
    }
    Rectangle {
        objectName: "inviteVeil"
        anchors.fill: parent
        visible: page.invitation !== null && page.invitation.busy
        color: Qt.rgba(KitTheme.colors.onSurface.r, KitTheme.colors.onSurface.g, KitTheme.colors.onSurface.b, 0.2)
        MouseArea { anchors.fill: parent }
        VelmarCircularLoadingIndicator { anchors.centerIn: parent }
    }
}
