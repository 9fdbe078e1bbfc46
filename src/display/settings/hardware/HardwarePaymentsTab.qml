import QtQuick
import Velmar.Display.Settings

// The payments tab of the hardware page.
Item {
    id: tab

    required property HardwareSettingsController controller

    objectName: "hardwarePaymentsTab"

    // The list is made with its controller handed in, the payments' own one,
    // which is there from the page's start or never.
    Loader {
        id: list
        anchors.fill: parent
        Component.onCompleted: {
            if (tab.controller.payments !== null)
                list.setSource("HardwarePaymentsList.qml", {controller: tab.controller.payments});
        }
    }
}
