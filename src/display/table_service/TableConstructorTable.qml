pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// One table of a Quenda floor plan at its place and size: a box or a circle
// in the status colour, bordered by the merge pick or the group, with the
// name, guests, time and waiter, and the note label under it.
Item {
    id: table

    required property int index
    required property string name
    required property string employeeName
    required property string note
    required property bool placed
    required property bool round
    required property real planX
    required property real planY
    required property real planWidth
    required property real planHeight
    required property color planFill
    required property int quendaBorderWidth
    required property color quendaBorderColour
    required property bool groupFlag
    required property color groupColour
    required property string planGuests
    required property string planTime
    required property real scaledTextSize
    required property real nameTextSize
    required property real noteTextSize
    required property int notificationCount
    required property int planReadyBadge
    required property bool planNotifies
    property bool disabled: false
    // In portrait the plan's tables carry no badges.
    property bool portrait: false

    signal tapped(int index)
    signal longPressed(int index)
    signal notificationsTapped(int index)

    objectName: "planTable" + table.index
    visible: table.placed
    x: table.planX
    y: table.planY
    width: table.planWidth
    height: table.planHeight

    Rectangle {
        id: body
        objectName: "planTableBody"
        anchors.fill: parent
        radius: table.round ? width / 2 : 5
        color: table.planFill
        border.width: table.quendaBorderWidth
        border.color: table.quendaBorderColour
        clip: table.round

        // A circle in a group: the group colour from its top-right corner to
        // half-way towards the centre (0.854 of the turned diameter), the
        // status colour beyond.
        Rectangle {
            visible: table.round && table.groupFlag
            anchors.fill: parent
            radius: width / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: table.planFill }
                GradientStop { position: 0.854; color: table.planFill }
                GradientStop { position: 0.854; color: table.groupColour }
                GradientStop { position: 1.0; color: table.groupColour }
            }
            rotation: -45
        }

        Text {
            id: nameText
            // A box has its name at the top; a circle centres its column.
            anchors.top: table.round ? undefined : parent.top
            anchors.topMargin: 12
            anchors.bottom: table.round ? strip.top : undefined
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: table.round ? table.scaledTextSize : table.nameTextSize
            font.weight: Font.Medium
            color: table.round ? KitTheme.screenColors.planTableText : "black"
            text: table.name
        }

        // The strip: guests, a person, the time and the waiter.
        Rectangle {
            id: strip
            anchors { left: parent.left; right: parent.right }
            anchors.bottom: table.round ? undefined : parent.bottom
            anchors.verticalCenter: table.round ? parent.verticalCenter : undefined
            anchors.verticalCenterOffset: table.round ? nameText.height / 2 : 0
            height: details.height + 4
            color: table.round ? "transparent" : KitTheme.screenColors.planTableFace
            radius: table.round ? 0 : 5

            // Only the bottom corners are rounded.
            Rectangle {
                visible: !table.round
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: parent.height / 2
                color: parent.color
            }

            Column {
                id: details
                anchors.centerIn: parent
                // A round table's text keeps inside its circle, whose chords
                // below the centre are narrower than the tile.
                width: table.round ? parent.width * 0.75 : parent.width - 4

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    // Shrinks rather than run past the edge.
                    scale: Math.min(1, details.width / Math.max(1, implicitWidth))
                    Text {
                        objectName: "planTableGuests"
                        textFormat: Text.PlainText
                        font.pixelSize: table.scaledTextSize
                        color: table.round ? KitTheme.screenColors.planTableText : "black"
                        text: table.planGuests
                    }
                    TablePersonIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: table.scaledTextSize
                        tint: table.round ? KitTheme.screenColors.planTableText : "black"
                    }
                    Text {
                        objectName: "planTableTime"
                        textFormat: Text.PlainText
                        font.pixelSize: table.scaledTextSize
                        color: table.round ? KitTheme.screenColors.planTableText : "black"
                        text: table.planTime
                    }
                }
                Text {
                    visible: table.employeeName !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    textFormat: Text.PlainText
                    font.pixelSize: table.scaledTextSize
                    color: table.round ? KitTheme.screenColors.planTableText : "black"
                    text: table.employeeName
                }
            }
        }
    }

    TableGroupFlag {
        visible: !table.round && table.groupFlag
        anchors { top: parent.top; right: parent.right }
        tint: table.groupColour
    }

    Rectangle {
        objectName: "planTableNote"
        visible: table.note !== ""
        anchors { top: parent.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        width: noteText.implicitWidth + 8
        height: noteText.implicitHeight + 4
        radius: 10
        color: "white"
        Text {
            id: noteText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: table.noteTextSize
            text: table.note
        }
    }

    QuendaTablesTableNotificationsAlert {
        objectName: "planTableNotifications" + table.index
        count: table.portrait || !table.planNotifies ? 0 : table.notificationCount
        enabled: !table.disabled
        onTapped: table.notificationsTapped(table.index)
    }
    QuendaTablesCookingStatus {
        objectName: "planTableReady" + table.index
        place: table.portrait ? 0 : table.planReadyBadge
    }

    TapHandler {
        id: planTaps
        enabled: !table.disabled
        // A double tap is one tap: its second touch would act twice.
        onTapped: if (planTaps.tapCount === 1) table.tapped(table.index)
        onLongPressed: table.longPressed(table.index)
    }
}
