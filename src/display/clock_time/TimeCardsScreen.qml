import QtQuick
import Velmar.UiKit
import Velmar.Display.ClockTime

// Every employee's newest clock transaction: the clocked-in list above the
// clocked-out one when upright, side by side otherwise.
Rectangle {
    id: screen

    required property TimeCardsController controller

    readonly property bool completed: controller.status === TimeCardsController.Completed
    readonly property bool landscape: width > height

    color: KitTheme.colors.surface
    // Dark as the reports it opens from, where those draw dark.
    property bool holdsDark: false
    Component.onCompleted: {
        if (screen.controller.dark) {
            KitTheme.holdDark();
            screen.holdsDark = true;
        }
    }
    Component.onDestruction: {
        if (screen.holdsDark)
            KitTheme.releaseDark();
    }

    component TimeCardsHeading: VelmarText {
        font.bold: true
        color: KitTheme.screenColors.markOut
    }

    component TimeCardsList: Column {
        property alias model: cards.model

        Repeater {
            id: cards

            Item {
                id: card

                required property string employeeName
                required property string date
                required property string time
                required property bool clockedIn

                width: parent ? parent.width : 0
                height: 44

                VelmarText {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    text: card.employeeName
                    color: KitTheme.colors.onSurface
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    VelmarText {
                        objectName: "timeCardWhen"
                        text: card.date + " " + card.time
                        color: KitTheme.colors.onSurface
                    }
                    VelmarText {
                        text: L10n.tr.format(card.clockedIn ? "timeCardsScreenIn" : "timeCardsScreenOut")
                        font.bold: true
                        color: card.clockedIn ? KitTheme.screenColors.markIn : KitTheme.screenColors.markOut
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: KitTheme.screenColors.hairline
                }
            }
        }
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.colors.surface

        VelmarBackButton {
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            router: screen.controller
        }
        VelmarText {
            anchors.centerIn: parent
            text: L10n.tr.format("timeCardsScreenTitle")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    VelmarCircularLoadingIndicator {
        anchors.centerIn: parent
        visible: screen.controller.status === TimeCardsController.Loading
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 16 }
        visible: screen.completed
        contentHeight: lists.implicitHeight
        clip: true

        // Each list stands under its own heading: a positioner passes over an
        // empty list, which would otherwise move the other list beside the
        // wrong heading.
        Grid {
            id: lists
            objectName: screen.landscape ? "timeCardsAlbum" : "timeCardsPortrait"
            readonly property real sectionWidth: screen.landscape ? (lists.width - lists.columnSpacing) / 2 : lists.width
            width: parent.width
            columns: screen.landscape ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            Column {
                objectName: "timeCardsClockedInSection"
                width: lists.sectionWidth
                TimeCardsHeading { text: L10n.tr.format("timeCardsScreenClockIn") }
                TimeCardsList {
                    objectName: "timeCardsClockedIn"
                    width: parent.width
                    model: screen.controller.clockedIn
                }
            }
            Column {
                objectName: "timeCardsClockedOutSection"
                width: lists.sectionWidth
                TimeCardsHeading { text: L10n.tr.format("timeCardsScreenClockOut") }
                TimeCardsList {
                    objectName: "timeCardsClockedOut"
                    width: parent.width
                    model: screen.controller.clockedOut
                }
            }
        }
    }
}
