import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// Without bound components: the form view makes the fields.
// The page that registers a new partner: the form's thirteen fields, one a
// row on narrow windows and two on wide ones, under an app bar with Save.
Item {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property CreatePartnerController create: page.controller as CreatePartnerController
    readonly property PartnerForm form: page.create.form

    objectName: "createPartnerPage"

    function findField(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = page.findField(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    Connections {
        target: page.form
        function onScrollTo(field) {
            const row = page.findField(formView.contentItem, "formField" + field);
            if (row)
                formView.contentY = Math.max(0, Math.min(row.mapToItem(formView.contentItem, 0, 0).y,
                                                         formView.contentHeight - formView.height));
        }
    }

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
    LayoutFormView {
        id: formView
        objectName: "createPartnerForm"
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom; margins: 16 }
        fields: [fioField, dbaField, phoneField, emailField, loginField, passwordField, countryField, zipField,
                 regionField, cityField, currencyField, zoneField, noteField]
    }
    Component {
        id: fioField
        PartnerFormText {
            objectName: "partnerField_fio"
            field: page.form.fio
            labelKey: "partnerPortalFormLabelFullNames"
        }
    }
    Component {
        id: dbaField
        PartnerFormText {
            objectName: "partnerField_dba"
            field: page.form.dba
            labelKey: "partnerPortalFormLabelDba"
        }
    }
    Component {
        id: phoneField
        PartnerFormText {
            objectName: "partnerField_phone"
            field: page.form.phone
            labelKey: "partnerPortalFormLabelPhone"
        }
    }
    Component {
        id: emailField
        PartnerFormText {
            objectName: "partnerField_email"
            field: page.form.email
            labelKey: "partnerPortalFormLabelEmail"
        }
    }
    Component {
        id: loginField
        PartnerFormText {
            objectName: "partnerField_login"
            field: page.form.login
            labelKey: "partnerPortalFormLabelLogin"
        }
    }
    Component {
        id: passwordField
        PartnerFormText {
            objectName: "partnerField_password"
            field: page.form.password
            labelKey: "partnerPortalFormLabelPassword"
            secret: true
        }
    }
    Component {
        id: countryField
        PartnerLocationFields { form: page.form; kind: "country" }
    }
    Component {
        id: zipField
        PartnerFormText {
            objectName: "partnerField_zipCode"
            field: page.form.zipCode
            labelKey: "partnerPortalFormLabelZipCode"
            onHasFocusChanged: {
                if (!hasFocus)
                    page.form.leaveZipCode();
            }
        }
    }
    Component {
        id: regionField
        PartnerLocationFields { form: page.form; kind: "region" }
    }
    Component {
        id: cityField
        PartnerLocationFields { form: page.form; kind: "city" }
    }
    Component {
        id: currencyField
        PartnerFormText {
            objectName: "partnerField_currency"
            field: page.form.valute
            labelKey: "partnerPortalFormLabelCurrency"
            readOnly: true
        }
    }
    Component {
        id: zoneField
        PartnerLocationFields { form: page.form; kind: "timezone" }
    }
    Component {
        id: noteField
        PartnerFormText {
            objectName: "partnerField_note"
            field: page.form.note
            labelKey: "partnerPortalFormLabelNote"
            mandatory: false
            maxLines: 20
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
