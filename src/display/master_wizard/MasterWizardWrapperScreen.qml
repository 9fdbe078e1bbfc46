pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.MasterWizard

// The business setup wizard: the step on top of the wizard's own stack.
RefreshPopPrevention {
    id: screen

    required property MasterWizardWrapperController controller

    Rectangle {
        anchors.fill: parent
        color: KitTheme.colors.surface

        VelmarAppBar {
            id: bar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: L10n.tr.format("masterWizardRegistration")
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "masterWizardClose"
                visible: screen.controller.step === "preregistration"
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.close()
            }
        }
    }
}
