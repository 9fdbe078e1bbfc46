pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The partner editor: the signed-in partner's own profile or a
// sub-partner's, with Save and the delete entry. Phone, e-mail, login,
// country and currency are read only.
Item {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerEditorController create: page.controller as PartnerEditorController
    readonly property PartnerForm form: page.create.form

    objectName: "partnerEditorPage"

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: page.create.ownProfile ? L10n.tr.format("partnerPortalDrawerProfileLabel") : ""
        automaticLeading: false
        // The own profile is a section of the portal: its drawer leads on.
        leading: Row {
            VelmarIconButton {
                objectName: "portalDrawerButton"
                visible: page.create.ownProfile
                iconCodePoint: 0xE900
                tapAction: () => page.portal.openDrawer()
            }
            VelmarIconButton {
                objectName: "partnerEditorClose"
                visible: !page.create.ownProfile
                iconCodePoint: 0xE912
                tapAction: () => page.create.close()
            }
        }
        Item {
            width: saveButton.width
            height: saveButton.height
            VelmarFilledButton {
                id: saveButton
                objectName: "partnerEditorSave"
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
        Item {
            id: menuButton
            objectName: "partnerEditorMenu"
            width: 44
            height: 44
            Accessible.name: L10n.tr.format("kitAppBarMenu")
            KitIcon {
                anchors.centerIn: parent
                size: 28
                name: "more_vert"
                color: KitTheme.colors.onSurface
            }
            TapHandler { onTapped: deleteMenu.open() }
            VelmarPopupMenu {
                id: deleteMenu
                objectName: "partnerEditorDeleteMenu"
                // The reason a partner that owns something is not deleted
                // stands under the entry: a touch screen shows no tooltip.
                readonly property var deleteEntry: ({text: L10n.tr.format("partnerPortalDelete"),
                                                     textColor: KitTheme.colors.error,
                                                     tapAction: () => page.create.remove(page.Window.width)})
                entries: page.create.deleteTooltip === "" ? [deleteMenu.deleteEntry]
                         : [deleteMenu.deleteEntry, {text: page.create.deleteTooltip, dense: 1,
                                                     textColor: KitTheme.colors.onSurfaceVariant}]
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
    VelmarCircularLoadingIndicator {
        visible: page.create.status === PartnerEditorController.Loading
        anchors.centerIn: parent
        size: 107
    }
    PortalErrorLayout {
        visible: page.create.status === PartnerEditorController.Failed
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        errorText: page.create.errorText
        reloadAction: () => page.create.retry()
    }
    VelmarText {
        objectName: "partnerEditorNotFound"
        visible: page.create.status === PartnerEditorController.Deleted
        anchors.centerIn: parent
        text: L10n.tr.format("partnerNotFound")
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.onSurface
    }
    // The fields one a row on narrow windows; two a row, 16 apart, on wide
    // ones, the last odd one across (the portal's form layout).
    // One form while there is one (the editor's comes with the profile).
    Repeater {
        model: page.form !== null ? 1 : 0
        delegate: Flickable {
            id: formView
            anchors { left: page.left; right: page.right; top: line.bottom; bottom: page.bottom; margins: 16 }
            objectName: "partnerEditorForm"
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
                    readOnly: true
                    labelKey: "partnerPortalFormLabelPhone"
                }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_email"
                    field: page.form.email
                    readOnly: true
                    labelKey: "partnerPortalFormLabelEmail"
                }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_login"
                    field: page.form.login
                    readOnly: true
                    labelKey: "partnerPortalFormLabelLogin"
                }
                PartnerFormText {
                    width: flow.cell
                    objectName: "partnerField_password"
                    field: page.form.password
                    labelKey: "partnerPortalFormLabelPassword"
                    secret: true
                }
                PartnerLocationFields { form: page.form.addressFields; kind: "country"; readOnly: true; width: flow.cell }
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
        objectName: "partnerEditorBusy"
        visible: page.create.loading && page.form !== null
        anchors.fill: parent
        color: Qt.alpha(KitTheme.colors.surface, 0.2)
        MouseArea { anchors.fill: parent }
        VelmarCircularLoadingIndicator {
            anchors.centerIn: parent
            size: 107
        }
    }
}
