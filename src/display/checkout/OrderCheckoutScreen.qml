import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The checkout shell: the edition's checkout page beside the split-by-seat
// panel. The back gesture goes through the controller, which reloads the
// order below first.
FocusScope {
    id: screen

    required property OrderCheckoutScreenController controller

    focus: true
    Keys.onBackPressed: (event) => { event.accepted = true; screen.controller.back() }
    // Escape closes the Velmar checkout's other payments before it leaves the checkout.
    Keys.onEscapePressed: (event) => {
        event.accepted = true;
        const velmar = screen.controller.velmar as VelmarCheckoutController;
        if (screen.velmarShown && velmar && velmar.otherPayments !== null)
            velmar.closeOtherPayments();
        else if (screen.dravonShown)
            (screen.controller.dravon as DravonPayController).back();
        else
            screen.controller.back();
    }

    Rectangle {
        anchors.fill: parent
        color: KitTheme.colors.surface
    }

    // The Velmar and Quenda editions' own checkouts cover the shell's plain page.
    readonly property bool velmarShown: screen.controller.velmar !== null && screen.controller.layout === OrderCheckoutScreenController.Velmar
    readonly property bool quendaShown: screen.controller.quenda !== null && screen.controller.layout === OrderCheckoutScreenController.Quenda
    readonly property bool dravonShown: screen.controller.dravon !== null && screen.controller.layout === OrderCheckoutScreenController.Dravon

    Loader {
        objectName: "velmarCheckout"
        anchors.fill: parent
        z: 1
        active: screen.velmarShown
        sourceComponent: VelmarCheckoutScreen {
            id: velmarScreen
            // The shell whose loader shows this screen.
            readonly property OrderCheckoutScreen shell: {
                let p = parent;
                while (p && !(p as OrderCheckoutScreen))
                    p = p.parent;
                return p as OrderCheckoutScreen;
            }
            controller: velmarScreen.shell.controller.velmar as VelmarCheckoutController
        }
    }

    Loader {
        objectName: "quendaCheckout"
        anchors.fill: parent
        z: 1
        active: screen.quendaShown
        sourceComponent: QuendaCheckoutScreen {
            id: quendaScreen
            // The shell whose loader shows this screen.
            readonly property OrderCheckoutScreen shell: {
                let p = parent;
                while (p && !(p as OrderCheckoutScreen))
                    p = p.parent;
                return p as OrderCheckoutScreen;
            }
            controller: quendaScreen.shell.controller.quenda as QuendaCheckoutController
        }
    }

    Loader {
        objectName: "dravonCheckout"
        anchors.fill: parent
        z: 1
        active: screen.dravonShown
        sourceComponent: DravonPayScreen {
            id: dravonScreen
            // The shell whose loader shows this screen.
            readonly property OrderCheckoutScreen shell: {
                let p = parent;
                while (p && !(p as OrderCheckoutScreen))
                    p = p.parent;
                return p as OrderCheckoutScreen;
            }
            controller: dravonScreen.shell.controller.dravon as DravonPayController
        }
    }

    readonly property bool vantorShown: screen.controller.vantor !== null && screen.controller.layout === OrderCheckoutScreenController.Vantor

    Loader {
        objectName: "vantorCheckout"
        anchors.fill: parent
        z: 1
        active: screen.vantorShown
        sourceComponent: VantorCheckoutScreen {
            id: vantorScreen
            // The shell whose loader shows this screen.
            readonly property OrderCheckoutScreen shell: {
                let p = parent;
                while (p && !(p as OrderCheckoutScreen))
                    p = p.parent;
                return p as OrderCheckoutScreen;
            }
            controller: vantorScreen.shell.controller.vantor as VantorCheckoutController
        }
    }

    SplitBySeatPanel {
        id: panel
        objectName: "splitBySeat"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        checks: screen.controller.seatChecks
        visible: panel.checkCount > 0 && !screen.velmarShown && !screen.quendaShown && !screen.dravonShown && !screen.vantorShown
        width: visible ? (screen.width > screen.height ? screen.width / 4.5 : screen.width / 3) : 0
    }

    // Until each edition's checkout page is built, a plain page serves them all.
    Item {
        objectName: "checkoutEditionPage"
        property string edition: screen.controller.edition
        visible: !screen.velmarShown && !screen.quendaShown && !screen.dravonShown && !screen.vantorShown
        anchors { left: panel.right; right: parent.right; top: parent.top; bottom: parent.bottom }

        VelmarAppBar {
            id: bar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: screen.controller.tableName
            automaticLeading: false
        }
        Loader {
            objectName: "checkoutPlainPage"
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            active: screen.controller.page !== null
            sourceComponent: CheckoutPlainPage {
                id: plainPage
                // The screen whose loader shows this page.
                readonly property OrderCheckoutScreen screen: {
                    let p = parent;
                    while (p && !(p as OrderCheckoutScreen))
                        p = p.parent;
                    return p as OrderCheckoutScreen;
                }
                controller: plainPage.screen.controller.page
            }
        }
        Text {
            objectName: "checkoutEditionText"
            visible: screen.controller.page === null
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: screen.controller.edition + " " + screen.controller.orderId
            font.pixelSize: 18
        }
    }
}
