import QtQuick
import Velmar.UiKit
import Velmar.Display.TableGuests

// The guest count of a new order: the edition's keypad bound to the field,
// under a bar with the page's title and a way back.
Rectangle {
    id: screen

    required property TableGuestsController controller
    readonly property bool dark: screen.controller.layout === TableGuestsController.Quenda
        || screen.controller.layout === TableGuestsController.Vantor
    // The Yorv edition's page wears the Dravon layout's white theme.
    readonly property bool dravon: screen.controller.layout === TableGuestsController.Yorv
    readonly property color foreground: screen.dark ? "white" : screen.dravon ? DravonTheme.text : KitTheme.colors.onSurface

    color: screen.controller.layout === TableGuestsController.Vantor ? "black"
        : screen.controller.layout === TableGuestsController.Quenda ? KitTheme.screenColors.scrim
        : screen.dravon ? DravonTheme.background
        : KitTheme.colors.surface

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        Text {
            objectName: "tableGuestsBack"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 28
            color: screen.foreground
            text: "\u2190"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -12
                onClicked: screen.controller.back()
            }
        }
        Text {
            objectName: "tableGuestsTitle"
            anchors.centerIn: parent
            visible: screen.controller.layout !== TableGuestsController.Quenda
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: screen.foreground
            text: L10n.tr.format("tableGuestsTitle")
        }
    }

    VelmarCalculator {
        objectName: "tableGuestsVelmarCalculator"
        visible: screen.controller.layout !== TableGuestsController.Quenda
        anchors { horizontalCenter: parent.horizontalCenter; top: bar.bottom; topMargin: 24 }
        title: screen.controller.layout === TableGuestsController.Vantor ? L10n.tr.format("tableGuestsNumberVantor")
                                                                         : L10n.tr.format("tableGuestsNumber")
        controller: screen.controller.field
        fixedDecimals: false
        fieldTextColor: screen.foreground
        // The keypad's limit counts the shortest decimal text of the number
        // (12 is "12.0"): four characters admit the two whole digits of 1 to 99.
        lengthLimitDigits: 4
        confirmAction: (text, percent) => screen.controller.submit()
    }

    QuendaCalculator {
        objectName: "tableGuestsQuendaCalculator"
        visible: screen.controller.layout === TableGuestsController.Quenda
        anchors { horizontalCenter: parent.horizontalCenter; top: bar.bottom; topMargin: 24 }
        title: L10n.tr.format("tableGuestsPartySize")
        controller: screen.controller.field
        doneAction: () => screen.controller.submit()
    }
}
