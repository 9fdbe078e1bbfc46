pragma ComponentBehavior: Bound
import QtQuick
import Velmar.Display.Settings

// The payments tab of the hardware page.
Item {
    id: tab

    required property HardwareSettingsController controller

    objectName: "hardwarePaymentsTab"

    Loader {
        anchors.fill: parent
        active: tab.controller.payments !== null
        sourceComponent: HardwarePaymentsList {
            controller: tab.controller.payments
        }
    }
}
