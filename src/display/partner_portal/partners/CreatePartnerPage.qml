pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The page that registers a new partner: the form's thirteen fields, one a
// row on narrow windows and two on wide ones, under an app bar with Save.
Item {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property CreatePartnerController create: page.controller as CreatePartnerController
    readonly property PartnerForm form: page.create.form

    objectName: "createPartnerPage"

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("partnerPortalCreateNewPartnerAppBarTitle")
        automaticLeading: false
        leading: VelmarIconButton {
            objectName: "createPartnerClose"
            iconCodePoint: 0xE912
            tapAction: () => page.create.close()
        }
        Item {
            width: saveButton.width
            height: saveButton.height
            VelmarFilledButton {
                id: saveButton
                objectName: "createPartnerSave"
                text: page.create.loading ? "" : L10n.tr.format("saveLabel")
                disabled: page.create.loading
                tapAction: () => page.create.save()
            }
            VelmarCircularLoadingIndicator {
                visible: page.create.loading
                anchors.centerIn: parent
                size: 24
            }
        }
        Item { width: 4; height: 1 }
    }
    Rectangle {
        id: line
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 1
        color: KitTheme.colors.outlineVariant
    }
    // The fields one a row on narrow windows; two a row, 16 apart, on wide
    // ones, the last odd one across (the portal's form layout).
    // One form while there is one (the editor's comes with the profile).
    Repeater {
        model: page.form !== null ? 1 : 0
        delegate: Flickable {
            id: formView
            anchors { left: page.left; right: page.right; top: line.bottom; bottom: page.bottom; margins: 16 }
            objectName: "createPartnerForm"
            contentWidth: width
            contentHeight: flow.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Connections {
                target: page.form
                function onScrollTo(field) {
                    const row = flow.children[field];
                    if (row)
                        formView.contentY = Math.max(0, Math.min(row.y, formView.contentHeight - formView.height));
                }
            }
            Flow {
                id: flow
                readonly property bool wide: KitLayout.isWide(formView.Window.width)
                readonly property real cell: flow.wide ? (flow.width - 16) / 2 : flow.width
                width: formView.width
                spacing: flow.wide ? 16 : 0
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_fio"
                    field: page.form.fio
                    labelKey: "partnerPortalFormLabelFullNames"
                }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_dba"
                    field: page.form.dba
                    labelKey: "partnerPortalFormLabelDba"
                }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_phone"
                    field: page.form.phone
                    labelKey: "partnerPortalFormLabelPhone"
                }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_email"
                    field: page.form.email
                    labelKey: "partnerPortalFormLabelEmail"
                }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_login"
                    field: page.form.login
                    labelKey: "partnerPortalFormLabelLogin"
                }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_password"
                    field: page.form.password
                    labelKey: "partnerPortalFormLabelPassword"
                    secret: true
                }
                PartnerLocationFields { form: page.form.addressFields; kind: "country"; width: flow.cell }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_zipCode"
                    field: page.form.zipCode
                    labelKey: "partnerPortalFormLabelZipCode"
                    onHasFocusChanged: {
                        if (!hasFocus)
                        page.form.leaveZipCode();
                    }
                }
                PartnerLocationFields { form: page.form.addressFields; kind: "region"; width: flow.cell }
                PartnerLocationFields { form: page.form.addressFields; kind: "city"; width: flow.cell }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_currency"
                    field: page.form.addressFields.valute
                    labelKey: "partnerPortalFormLabelCurrency"
                    readOnly: true
                }
                PartnerLocationFields { form: page.form.addressFields; kind: "timezone"; width: flow.cell }
                PartnerFormText {
                    width: flow.width
                    objectName: "partnerField_note"
                    field: page.form.note
                    labelKey: "partnerPortalFormLabelNote"
                    mandatory: false
                    minLines: 3
                    maxLines: 20
                }
            }
        }
    }
    // While the registration runs the page takes no touches.
    Rectangle {
        objectName: "createPartnerBusy"
        visible: page.create.loading
        anchors.fill: parent
        color: Qt.alpha(KitTheme.colors.surface, 0.2)
        MouseArea { anchors.fill: parent }
        VelmarCircularLoadingIndicator {
            anchors.centerIn: parent
            size: 107
        }
    }
}
