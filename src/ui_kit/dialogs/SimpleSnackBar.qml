import QtQuick
import Velmar.UiKit

// A floating white snack bar with the icon of its kind. Errors carry the
// time they occurred; "Details" asks the owner's navigator for the
// error-details page; "Dismiss" hides the bar only when asked for.
Rectangle {
    id: bar

    property string message
    // 0 error, 1 info, 2 warning, 3 success
    property int type: 1
    property string details
    property bool displayDismiss: false
    property int duration: 5000
    property var timeOccurred
    // function(route, arguments): pushes a route on the owner's router.
    property var navigate: null
    readonly property var content: KitComponents.simpleSnackBar(message, type, details, displayDismiss,
                                                                 duration, timeOccurred)
    property alias timer: timer

    function show() {
        visible = true;
        timer.interval = content.durationMs;
        timer.start();
    }
    function hide() {
        timer.stop();
        visible = false;
    }

    visible: false
    width: parent ? Math.min(parent.width - 32, 600) : 600
    implicitHeight: Math.max(48, row.implicitHeight + 24)
    radius: 4
    color: KitTheme.screenColors.paper
    border.color: KitTheme.screenColors.faintEdge

    KitTimer {
        id: timer
        onTriggered: bar.visible = false
    }
    Row {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
        spacing: 10

        Text {
            objectName: "snackBarIcon"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.pixelSize: 16
            text: ["⊗", "ⓘ", "⚠", "✓"][bar.content.type]
            color: [KitTheme.screenColors.alertError, KitTheme.screenColors.alertInfo, KitTheme.screenColors.alertWarning, KitTheme.screenColors.alertSuccess][bar.content.type]
        }
        Text {
            objectName: "snackBarText"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - x - (detailsButton.visible ? detailsButton.width + row.spacing : 0)
                - (dismissButton.visible ? dismissButton.width + row.spacing : 0)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 30
            color: KitTheme.screenColors.onPaper
            font.pixelSize: 14
            text: bar.content.text
        }
        VelmarTextButton {
            id: detailsButton
            objectName: "snackBarDetails"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.content.showDetails
            buttonHeight: 36
            text: bar.content.detailsLabel
            tapAction: () => {
                if (typeof bar.navigate === "function")
                    bar.navigate("/details", { details: bar.content.details, message: bar.content.message });
            }
        }
        VelmarTextButton {
            id: dismissButton
            objectName: "snackBarDismiss"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.content.actionHides
            buttonHeight: 36
            text: bar.content.actionLabel
            tapAction: () => bar.hide()
        }
    }
}
