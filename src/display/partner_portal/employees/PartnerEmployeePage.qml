pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// One employee: an empty page until the employee and the partner's access
// types are read; then the phone and e-mail (not to be changed), the access
// type, Save and a menu with Delete (the revocation, asked first). While a
// change runs a veil takes every touch.
Rectangle {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerEmployeePageController employee: page.controller as PartnerEmployeePageController
    readonly property bool showsForm: page.employee !== null
                                      && page.employee.status === PartnerEmployeePageController.Form

    objectName: "partnerEmployeePage"
    color: KitTheme.colors.surface
    MouseArea { anchors.fill: parent }
    Connections {
        target: page.employee
        function onLeaveAgreed() { page.portal.back() }
    }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        automaticLeading: false
        leading: VelmarCloseButton {
            objectName: "employeeClose"
            // After the question when another access type was chosen.
            tapAction: () => {
                if (!page.employee || !page.employee.askLeave())
                    page.portal.back();
            }
        }
        VelmarFilledButton {
            objectName: "employeeSave"
            anchors.verticalCenter: parent.verticalCenter
            visible: page.showsForm
            buttonHeight: 40
            text: L10n.tr.format("saveLabel")
            tapAction: () => page.employee.save()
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
        text: page.employee ? page.employee.phone : ""
    }
    VelmarTextController {
        id: emailText
        text: page.employee ? page.employee.email : ""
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
    Rectangle {
        objectName: "employeeVeil"
        anchors.fill: parent
        visible: page.employee !== null && page.employee.busy
        color: Qt.rgba(KitTheme.colors.onSurface.r, KitTheme.colors.onSurface.g, KitTheme.colors.onSurface.b, 0.2)
        MouseArea { anchors.fill: parent }
        VelmarCircularLoadingIndicator { anchors.centerIn: parent }
    }
}
