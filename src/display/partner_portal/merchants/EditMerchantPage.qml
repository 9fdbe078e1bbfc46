pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// One merchant account's profile: the full name, region, city, time zone
// and notes to change (the texts its editor's form), the login, phone,
// e-mail, country and currency shown; Save and Delete. A refusal shows
// under its field or on the form's banner; the close asks the editors'
// question when something was changed.
Item {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property EditMerchantController editor: controller as EditMerchantController
    readonly property FormModel formModel: page.editor.editor.form
    function fieldText(key: string): string {
        const field = page.formModel.field(key);
        return field !== null ? field.text : "";
    }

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
            tapAction: () => page.editor.editor.cancel()
        }
        VelmarFilledButton {
            objectName: "editMerchantSave"
            preset: 1
            disabled: page.editor.waiting || page.editor.status !== EditMerchantController.Form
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
    // Made once the profile is there, so that the fields start from it. One
    // field a row on narrow windows, two a row on wide ones (the portal's
    // form layout).
    Repeater {
        model: page.editor.status === EditMerchantController.Form && page.editor.addressFields !== null ? 1 : 0
        delegate: Flickable {
            id: formView
            anchors { left: page.left; right: page.right; top: line.bottom; bottom: page.bottom; margins: 16 }
            objectName: "editMerchantForm"
            readonly property PortalAddressFields place: page.editor.addressFields
            contentWidth: width
            contentHeight: fields.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Connections {
                target: page.editor
                function onScrollTo(field) {
                    const row = fields.children[field];
                    if (row)
                        formView.contentY = Math.max(0, Math.min(row.y, formView.contentHeight - formView.height));
                }
            }
            Flow {
                id: fields
                readonly property bool wide: KitLayout.isWide(formView.Window.width)
                readonly property real cell: fields.wide ? (fields.width - 16) / 2 : fields.width
                width: formView.width
                spacing: fields.wide ? 16 : 0
                VelmarTextFormField {
                    objectName: "editMerchantFio"
                    width: fields.cell
                    decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelFullNames") + "*", helperText: " "})
                    initialValue: page.fieldText("fio")
                    errorText: page.formModel.field("fio").error
                    changeAction: text => page.formModel.field("fio").setText(text)
                }
                VelmarTextFormField {
                    width: fields.cell
                    readOnly: true
                    decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelLogin") + "*", helperText: " "})
                    initialValue: page.fieldText("username")
                }
                VelmarTextFormField {
                    width: fields.cell
                    readOnly: true
                    decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelPhone") + "*", helperText: " "})
                    initialValue: page.fieldText("phone")
                }
                VelmarTextFormField {
                    width: fields.cell
                    readOnly: true
                    decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelEmail") + "*", helperText: " "})
                    initialValue: page.fieldText("email")
                }
                PartnerLocationFields { form: formView.place; kind: "country"; readOnly: true; width: fields.cell }
                PartnerFormText {
                    width: fields.cell
                    objectName: "partnerField_currency"
                    field: formView.place.valute
                    labelKey: "partnerPortalFormLabelCurrency"
                    readOnly: true
                }
                PartnerLocationFields { form: formView.place; kind: "region"; width: fields.cell }
                PartnerLocationFields { form: formView.place; kind: "city"; width: fields.cell }
                // Its label carries its own "*".
                PartnerLocationFields {
                    form: formView.place
                    kind: "timezone"
                    labelKey: "masterWizardCreateBusinessTimezone"
                    mandatory: false
                    width: fields.cell
                }
                VelmarTextFormField {
                    objectName: "editMerchantNotes"
                    width: fields.width
                    minLines: 4
                    maxLines: 20
                    decoration: ({labelText: L10n.tr.format("partnerPortalFormLabelAccountInfo"), helperText: " "})
                    initialValue: page.fieldText("account_info")
                    errorText: page.formModel.field("account_info").error
                    changeAction: text => page.formModel.field("account_info").setText(text)
                }
            }
        }
    }
    KitFormBanner {
        objectName: "editMerchantFormError"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        shown: page.editor.status === EditMerchantController.Form
        text: page.formModel.error
        notice: page.formModel.notice
        margin: 16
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
    // While the back office works the page takes no touch. While a save or
    // delete waits for its answer the page says so, and Cancel stops
    // waiting; the form stays as typed.
    Rectangle {
        objectName: "editMerchantBusy"
        visible: page.editor.waiting || page.editor.status === EditMerchantController.Loading
                 || page.editor.editor.asking
        anchors.fill: parent
        color: "transparent"
        Rectangle { anchors.fill: parent; color: KitTheme.screenColors.scrim; opacity: 0.2 }
        MouseArea { anchors.fill: parent }
        VelmarCircularLoadingIndicator {
            visible: page.editor.status === EditMerchantController.Loading
            anchors.centerIn: parent
            size: 107
        }
        KitWaitingCard {
            visible: page.editor.waiting
            color: "transparent"
            textObjectName: "editMerchantWaitingText"
            stopObjectName: "editMerchantStopWaiting"
            stopAction: () => page.editor.stopWaiting()
        }
    }
}
