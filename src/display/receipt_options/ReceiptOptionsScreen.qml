import QtQuick
import Velmar.UiKit
import Velmar.Display.ReceiptOptions

// The receipt-options page: the body of the current edition and the snack
// bar of the step's failures, which the controller hides on its clock.
Rectangle {
    id: screen

    required property ReceiptOptionsController controller

    color: KitTheme.colors.surface

    Loader {
        objectName: "body"
        anchors.fill: parent
        sourceComponent: screen.controller.quenda ? quendaBody : velmarBody
    }
    Component {
        id: velmarBody
        VelmarReceiptOptions {
            id: velmarOptions
            // The screen whose loader shows this body.
            readonly property ReceiptOptionsScreen screen: {
                let p = parent;
                while (p && !(p as ReceiptOptionsScreen))
                    p = p.parent;
                return p as ReceiptOptionsScreen;
            }
            controller: velmarOptions.screen.controller
        }
    }
    Component {
        id: quendaBody
        QuendaCheckoutReceiptOptions {
            id: quendaOptions
            // The screen whose loader shows this body.
            readonly property ReceiptOptionsScreen screen: {
                let p = parent;
                while (p && !(p as ReceiptOptionsScreen))
                    p = p.parent;
                return p as ReceiptOptionsScreen;
            }
            controller: quendaOptions.screen.controller
        }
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
