import QtQuick
import Velmar.UiKit
import Velmar.Display.ReceiptOptions
// The bodies below are made in this file's context and read its ids; the
// linter cannot follow a component handed to the loader.
// qmllint disable unqualified

// The receipt-options page: the body of the current edition and the snack
// bar of the step's failures, which the controller hides on its clock.
Rectangle {
    id: screen

    required property RecieptOptionsController controller

    color: KitTheme.colors.surface

    Loader {
        objectName: "body"
        anchors.fill: parent
        sourceComponent: screen.controller.quenda ? quendaBody : velmarBody
    }
    Component {
        id: velmarBody
        VelmarRecieptOptions { controller: screen.controller }
    }
    Component {
        id: quendaBody
        QuendaCheckoutRecieptOptions { controller: screen.controller }
    }

    SnackBar {
        objectName: "snackBar"
        z: 10
        text: screen.controller.message
        MouseArea {
            anchors.fill: parent
            onClicked: screen.controller.dismissMessage()
        }
    }
}
