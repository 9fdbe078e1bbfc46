pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The employee editor ("/add-employees"): the kit's editor page over the
// employee's form, "Select all" of the workplaces under it, a loading
// indicator while the employee is read and the failure when it could not be.
Rectangle {
    id: screen

    required property EmployeeEditorController controller

    color: KitTheme.colors.surface

    KitEditorPage {
        objectName: "employeeEditor"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: selectAll.top }
        visible: screen.controller.status === EmployeeEditorController.Form
        editor: screen.controller.editor
    }
    Rectangle {
        id: selectAll
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 56 : 0
        visible: screen.controller.status === EmployeeEditorController.Form && screen.controller.hasWorkplaces
        color: KitTheme.colors.surfaceContainer
        VelmarSwitch {
            objectName: "employeeSelectAllWorkplaces"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            label: L10n.tr.format("venueSelectAllWorkplaces")
            value: screen.controller.allWorkplaces
            changeAction: on => screen.controller.selectAllWorkplaces(on)
        }
    }
    CustomLoadingIndicator {
        objectName: "employeeLoading"
        anchors.centerIn: parent
        visible: screen.controller.status === EmployeeEditorController.Loading
        color: KitTheme.colors.primary
    }
    VelmarText {
        objectName: "employeeFailure"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 24 }
        visible: screen.controller.status === EmployeeEditorController.Failed
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: screen.controller.failure
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.error
    }
}
