pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.ClockTime

// Clocking in and out, breaks and the worked intervals of the last 24 hours:
// the main layout (Velmar, Yorv), the Vantor table (Tovel) or an empty body
// (Quenda, which clocks in from its tables).
Rectangle {
    id: screen

    required property ClockTimeScreenController controller

    readonly property bool completed: controller.status === ClockTimeScreenController.Completed
    readonly property bool onBreak: controller.standing === ClockTimeScreenController.OnBreak
    readonly property bool working: controller.standing === ClockTimeScreenController.Working
    // The Dravon layout's page wears its white theme whatever the brightness.
    readonly property color frameColor: controller.darkFrame ? KitTheme.screenColors.darkFrame
                                      : controller.dravonTheme ? DravonTheme.background : KitTheme.colors.surface
    readonly property color frameText: controller.darkFrame ? KitTheme.screenColors.onDarkGround
                                     : controller.dravonTheme ? DravonTheme.text : KitTheme.colors.onSurface
    readonly property color mainText: controller.dravonTheme ? DravonTheme.text : KitTheme.colors.onSurface
    readonly property color mainMuted: controller.dravonTheme ? DravonTheme.text : KitTheme.colors.onSurfaceVariant

    color: frameColor

    // The app bar: the drawer or the Vantor menu at the start, the title, the time cards at the end.
    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: screen.frameColor

        VelmarIconButton {
            objectName: "clockTimeMenu"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            label: VelmarText {
                text: "\u2630"
                color: screen.frameText
                textStyle: KitTheme.text.titleLarge
            }
            tapAction: () => screen.controller.openMenu()
        }
        VelmarText {
            anchors.centerIn: parent
            text: L10n.tr.format("clockTimeTitle")
            textStyle: KitTheme.text.titleLarge
            color: screen.frameText
        }
        VelmarTextButton {
            objectName: "timeCardsButton"
            visible: !screen.controller.darkFrame
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: L10n.tr.format("timeCardsScreenTitle")
            tapAction: () => screen.controller.openTimeCards()
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: bottomBar.top }

        VelmarCircularLoadingIndicator {
            anchors.centerIn: parent
            visible: screen.controller.status === ClockTimeScreenController.Loading
        }

        // The main layout: the header over the interval list.
        Column {
            objectName: "clockTimeMain"
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
            visible: screen.completed && screen.controller.layout === ClockTimeScreenController.Main

            Row {
                spacing: 12

                CustomNetworkImage {
                    visible: screen.controller.avatarUrl !== ""
                    width: 56
                    height: 56
                    url: screen.controller.avatarUrl
                }
                Column {
                    VelmarText {
                        objectName: "clockTimeRole"
                        text: screen.controller.roleName
                        color: screen.mainMuted
                    }
                    VelmarText {
                        objectName: "clockTimeEmployee"
                        text: screen.controller.employeeName
                        textStyle: KitTheme.text.titleMedium
                        color: screen.mainText
                    }
                }
            }
            Row {
                spacing: 8

                VelmarText {
                    text: L10n.tr.format("clockTimeContentTotalHours")
                    color: screen.mainText
                }
                VelmarText {
                    objectName: "clockTimeTotalHours"
                    text: screen.controller.totalHours
                    textStyle: KitTheme.text.titleMedium
                    color: screen.mainText
                }
            }
            // Taps the back office has not stored yet: the status above is
            // what it holds, these follow once it answers.
            VelmarText {
                objectName: "clockTimePending"
                visible: screen.controller.pending !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: screen.controller.pending
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.screenColors.warning
            }
            // Stored events dated later than now: they count from then on.
            VelmarText {
                objectName: "clockTimeUpcoming"
                visible: screen.controller.upcoming !== ""
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: screen.controller.upcoming
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.colors.onSurfaceVariant
            }
            ListView {
                objectName: "clockTimeIntervals"
                width: parent.width
                height: body.height - y - 16
                clip: true
                model: screen.controller.intervals
                delegate: Item {
                    id: interval

                    required property int index
                    required property string date
                    required property string hours
                    required property string roleName
                    required property string timeRange

                    width: ListView.view.width
                    height: 64

                    Column {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        VelmarText { text: interval.date; color: screen.mainText }
                        VelmarText { text: interval.hours; textStyle: KitTheme.text.titleMedium; color: screen.mainText }
                    }
                    Column {
                        anchors { right: print.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        VelmarText { text: interval.roleName; textStyle: KitTheme.text.bodySmall; color: screen.mainMuted }
                        VelmarText { text: interval.timeRange; textStyle: KitTheme.text.bodySmall; color: screen.mainMuted }
                    }
                    VelmarTextButton {
                        id: print
                        objectName: "clockTimePrint"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: L10n.tr.format("buttonPrint")
                        tapAction: () => screen.controller.showReport(interval.index)
                    }
                }
            }
        }

        // The Vantor layout on its white panel: the employee, then the Date /
        // Job / In / Out / Hours table.
        // On a compact window the Vantor layout opens with the live clock.
        readonly property bool vantorCompact: screen.controller.layout === ClockTimeScreenController.Vantor
                                              && screen.controller.compactWindow(screen.width)
        KitLiveClock {
            id: vantorClock
            timePattern: "hh:mm a"
        }
        VelmarText {
            id: vantorClockText
            objectName: "clockTimeVantorClock"
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
            visible: screen.completed && body.vantorCompact
            text: vantorClock.time
            textStyle: KitTheme.text.displaySmall
            color: screen.frameText
        }
        Rectangle {
            anchors.fill: vantor
            anchors.margins: -8
            radius: 8
            color: KitTheme.colors.surface
            visible: vantor.visible
        }
        Column {
            id: vantor
            objectName: "clockTimeVantor"
            anchors.fill: parent
            anchors.margins: 16
            anchors.topMargin: vantorClockText.visible ? vantorClockText.implicitHeight + 32 : 16
            spacing: 8
            visible: screen.completed && screen.controller.layout === ClockTimeScreenController.Vantor

            VelmarText {
                text: screen.controller.employeeName
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            VelmarText {
                objectName: "clockTimeVantorPending"
                visible: screen.controller.pending !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: screen.controller.pending
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.screenColors.warning
            }
            VelmarText {
                objectName: "clockTimeVantorUpcoming"
                visible: screen.controller.upcoming !== ""
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: screen.controller.upcoming
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.colors.onSurfaceVariant
            }
            Row {
                id: vantorHead
                width: parent.width
                readonly property real cell: width / 5

                VelmarText { width: vantorHead.cell; text: L10n.tr.format("clockTimeContentDate"); color: KitTheme.colors.primary }
                VelmarText { width: vantorHead.cell; text: L10n.tr.format("clockTimeContentJob"); color: KitTheme.colors.onSurface }
                VelmarText { width: vantorHead.cell; text: L10n.tr.format("clockTimeContentIn"); color: KitTheme.colors.onSurface }
                VelmarText { width: vantorHead.cell; text: L10n.tr.format("clockTimeContentOut"); color: KitTheme.colors.onSurface }
                VelmarText { width: vantorHead.cell; text: L10n.tr.format("clockTimeContentHours"); color: KitTheme.colors.onSurface }
            }
            ListView {
                objectName: "clockTimeVantorRows"
                width: parent.width
                height: vantor.height - y
                clip: true
                model: screen.controller.intervals
                delegate: Row {
                    id: vantorRow

                    required property string date
                    required property string roleName
                    required property string inTime
                    required property string outTime
                    required property string hours

                    width: ListView.view.width
                    height: 40
                    readonly property real cell: width / 5
                    readonly property color ink: KitTheme.colors.onSurface

                    VelmarText { width: vantorRow.cell; text: vantorRow.date; color: vantorRow.ink }
                    VelmarText { width: vantorRow.cell; text: vantorRow.roleName; color: KitTheme.colors.onSurfaceVariant }
                    VelmarText { objectName: "clockTimeIn"; width: vantorRow.cell; text: vantorRow.inTime; color: vantorRow.ink }
                    VelmarText { objectName: "clockTimeOut"; width: vantorRow.cell; text: vantorRow.outTime; color: vantorRow.ink }
                    VelmarText { width: vantorRow.cell; text: vantorRow.hours; color: vantorRow.ink }
                }
            }
        }
    }

    // The actions; hidden while loading, so that none is sent twice.
    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 72 : 0
        visible: screen.completed && screen.controller.layout !== ClockTimeScreenController.Empty
        color: KitTheme.colors.surface
        border.color: KitTheme.colors.outlineVariant

        Row {
            anchors.centerIn: parent
            spacing: 16

            // The Vantor break button, and the way back from a break in the main layout.
            CustomButton {
                objectName: "clockTimeBreak"
                visible: screen.onBreak || (screen.working && screen.controller.layout === ClockTimeScreenController.Vantor)
                text: L10n.tr.format(screen.onBreak ? "clockTimeContentEndBreak" : "clockTimeContentStartBreak")
                tapAction: () => screen.onBreak ? screen.controller.breakOut() : screen.controller.breakIn()
            }
            CustomButton {
                objectName: "clockTimeClock"
                visible: !screen.onBreak
                text: L10n.tr.format(screen.working ? "clockTimeContentClockOut" : "clockTimeContentClockIn")
                background: screen.working ? KitTheme.screenColors.negative : KitTheme.screenColors.primary
                textColor: KitTheme.screenColors.onDarkGround
                tapAction: () => screen.working ? screen.controller.clockOut() : screen.controller.clockIn()
            }
            VelmarTextButton {
                objectName: "clockTimeExit"
                text: L10n.tr.format("clockTimeContentExit")
                tapAction: () => screen.controller.exit()
            }
        }
    }
}
