pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// One merchant account's profile: the full name and the notes to change,
// the login, phone, e-mail and time zone shown; Save and Delete.
Item {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property EditMerchantController editor: controller as EditMerchantController

    objectName: "editMerchantPage"

    Rectangle { anchors.fill: parent; color: KitTheme.colors.surface }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: page.editor.username
        automaticLeading: false
        leading: VelmarIconButton {
            objectName: "editMerchantClose"
            iconCodePoint: 0xE912
            tapAction: () => page.editor.close()
        }
        VelmarFilledButton {
            objectName: "editMerchantSave"
            preset: 1
            disabled: page.editor.busy || page.editor.status !== EditMerchantController.Form
            text: L10n.tr.format("saveLabel")
            tapAction: () => page.editor.save()
        }
        Item { width: 4; height: 1 }
        VelmarMenu {
            objectName: "editMerchantMenu"
            items: [{ value: "delete", text: L10n.tr.format("partnerPortalDelete") }]
            selectAction: value => page.editor.remove(page.Window.width)
        }
        Item { width: 4; height: 1 }
    }
    Rectangle {
        id: line
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 1
        color: KitTheme.colors.outlineVariant
    }
    // Made once the profile is there, so that the fields start from it.
    Loader {
        active: page.editor.status === EditMerchantController.Form
        id: form
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        sourceComponent: Component {
            Flickable {
                objectName: "editMerchantForm"
                contentHeight: fields.implicitHeight + 32
                clip: true
                Column {
                    id: fields
                    x: 16
                    y: 16
                    width: Math.min(parent.width - 32, 720)
                    spacing: 12
                    VelmarTextFormField {
                        objectName: "editMerchantFio"
                        width: parent.width
                        decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelFullNames") + "*"})
                        initialValue: page.editor.fio
                        errorText: page.editor.fioError
                        changeAction: text => page.editor.setFio(text)
                    }
                    VelmarTextFormField {
                        width: parent.width
                        readOnly: true
                        decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelLogin") + "*"})
                        initialValue: page.editor.username
                    }
                    VelmarTextFormField {
                        width: parent.width
                        readOnly: true
                        decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelPhone") + "*"})
                        initialValue: page.editor.phone
                    }
                    VelmarTextFormField {
                        width: parent.width
                        readOnly: true
                        decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelEmail") + "*"})
                        initialValue: page.editor.email
                    }
                    VelmarTextFormField {
                        width: parent.width
                        readOnly: true
                        decoration: ({labelText: L10n.tr.format("masterWizardCreateBusinessTimezone")})
                        initialValue: page.editor.timezone
                    }
                    VelmarTextFormField {
                        objectName: "editMerchantNotes"
                        width: parent.width
                        maxLines: 20
                        decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelAccountInfo")})
                        initialValue: page.editor.details
                        errorText: page.editor.detailsError
                        changeAction: text => page.editor.setDetails(text)
                    }
                }
            }
        }
    }
    VelmarText {
        objectName: "editMerchantFailure"
        visible: page.editor.status === EditMerchantController.Failed || page.editor.status === EditMerchantController.Deleted
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: page.editor.status === EditMerchantController.Deleted ? L10n.tr.format("partnerNotFound") : page.editor.errorText
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.onSurface
    }
    // While the back office works the page takes no touch.
    Rectangle {
        visible: page.editor.busy || page.editor.status === EditMerchantController.Loading
        anchors.fill: parent
        color: "transparent"
        Rectangle { anchors.fill: parent; color: KitTheme.screenColors.scrim; opacity: 0.2 }
        MouseArea { anchors.fill: parent }
        VelmarCircularLoadingIndicator { anchors.centerIn: parent; size: 107 }
    }
}
