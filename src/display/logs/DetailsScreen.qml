import QtQuick
import Velmar.UiKit
import Velmar.Display.Logs

// One error's text, details and stack trace; a tap on the stack trace
// copies it.
// Drawn in the light theme whatever the brightness: the kit's AppBar and
// BorderedBox it is made of carry light colours of their own.
Rectangle {
    id: screen

    required property DetailsController controller

    color: KitTheme.lightTheme.kitColors.surface

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Details"
        onBackClicked: screen.controller.back()
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentHeight: boxes.implicitHeight + 32
        clip: true

        Column {
            id: boxes
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            BorderedBox {
                objectName: "detailsText"
                width: parent.width
                text: screen.controller.text
            }
            BorderedBox {
                objectName: "detailsDetails"
                width: parent.width
                text: screen.controller.details
            }
            BorderedBox {
                objectName: "detailsStackTrace"
                width: parent.width
                text: screen.controller.stackTrace
                onTapped: screen.controller.copyStackTrace()
            }
        }
    }

    SnackBar {
        objectName: "detailsSnack"
        text: screen.controller.snackText
    }
}
