pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// One employee: an empty page until the employee and the partner's access
// types are read; then the phone and e-mail of its editor's form (not to be
// changed), the access type, Save and a menu with Delete (the revocation,
// asked first). The close asks the editors' question when another access
// type was chosen; a refusal shows on the access type or in the form's
// banner; while a write waits the kit's waiting card takes every touch.
Rectangle {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerEmployeePageController employee: page.controller as PartnerEmployeePageController
    readonly property bool showsForm: page.employee !== null
                                      && page.employee.status === PartnerEmployeePageController.Form
    readonly property FormModel form: page.employee !== null ? page.employee.editor.form : null
    function fieldText(key: string): string {
        const field = page.form !== null ? page.form.field(key) : null;
        return field !== null ? field.text : "";
    }

    objectName: "partnerEmployeePage"
    color: KitTheme.colors.surface
    MouseArea { anchors.fill: parent }
    Connections {
        target: page.employee
        function onLeft() { page.portal.back() }
    }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        automaticLeading: false
        leading: VelmarCloseButton {
            objectName: "employeeClose"
            // After the question when another access type was chosen.
            tapAction: () => {
                if (page.employee)
                    page.employee.editor.cancel();
                else
                    page.portal.back();
            }
        }
        VelmarFilledButton {
            objectName: "employeeSave"
            anchors.verticalCenter: parent.verticalCenter
            visible: page.showsForm
            buttonHeight: 40
            text: L10n.tr.format("saveLabel")
            tapAction: () => page.employee.editor.save()
        }
        VelmarPopupMenu {
            objectName: "employeeMenu"
            anchors.verticalCenter: parent.verticalCenter
            visible: page.showsForm
            followerAnchor: 1
            entries: [
                { text: L10n.tr.format("commonDelete"), textColor: KitTheme.colors.error,
                  tapAction: () => page.employee.askDelete(page.Window.window ? page.Window.window.width : page.width) }
            ]
        }
        Item { width: 4; height: 1 }
    }
    Rectangle {
        id: line
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    VelmarTextController {
        id: phoneText
        text: page.fieldText("phone")
    }
    VelmarTextController {
        id: emailText
        text: page.fieldText("email")
    }

    Flickable {
        id: body
        objectName: "employeeForm"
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
                objectName: "employeePhone"
                width: parent.width
                enabled: false
                readOnly: true
                controller: phoneText
                decoration: ({ labelText: L10n.tr.format("partnerPortalFormLabelPhone") + "*", helperText: "" })
            }
            VelmarTextFormField {
                objectName: "employeeEmail"
                width: parent.width
                enabled: false
                readOnly: true
                controller: emailText
                decoration: ({ labelText: L10n.tr.format("partnerPortalFormLabelEmail") + "*", helperText: "" })
            }
            EmployeeAccessTypeField {
                width: parent.width
                choice: page.employee ? page.employee.accessType : null
                refusal: page.form !== null && page.form.field("role_id") !== null ? page.form.field("role_id").error : ""
            }
        }
    }

    VelmarCircularLoadingIndicator {
        objectName: "employeeLoading"
        anchors.centerIn: parent
        visible: page.employee !== null && page.employee.status === PartnerEmployeePageController.Loading
    }
    PortalErrorLayout {
        objectName: "employeeError"
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        visible: page.employee !== null && (page.employee.status === PartnerEmployeePageController.TypesFailed
                                            || page.employee.status === PartnerEmployeePageController.EmployeeFailed)
        errorText: page.employee ? page.employee.errorText : ""
        reloadAction: () => page.employee.retry()
    }
    KitFormBanner {
        objectName: "employeeFormError"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        shown: page.showsForm
        text: page.form !== null ? page.form.error : ""
        notice: page.form !== null && page.form.notice
        margin: 16
    }
    KitWaitingCard {
        objectName: "employeeVeil"
        visible: page.employee !== null && page.employee.busy
        // Cancel stops waiting for a save; the form stays as chosen.
        stopAction: () => {
            if (page.form !== null && page.form.saving)
                page.employee.editor.cancel();
        }
    }
}
