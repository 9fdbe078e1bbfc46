pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The line list in move-plates mode: the seats' sections with their headers
// and course runs, where a line held for half a second follows the finger
// up and down and, let go over another entry, is dropped before it (a
// seat's header or placeholder: at the top of that seat; the strip that
// ends a section: after its last line). The entry under the held line's
// middle is the drop target, framed while the line is held.
ListView {
    id: plates
    objectName: "quendaMovePlates"

    property QuendaMovePlatesList list: null
    property real scale1: 1

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: !plates.holding
    property bool holding: false
    property int target: -1
    model: plates.list ? plates.list.rows : null
    // Below an empty last seat, room to drop into it.
    bottomMargin: plates.list && plates.list.endsWithEmptySeat ? 100 * plates.scale1 : 0

    delegate: Item {
        id: entry
        required property int index
        required property int kind
        required property int seatIndex
        required property string sectionTitle
        required property bool courseHeader
        required property string courseTitle
        required property bool courseEnabled
        required property bool courseAllFired
        required property string lineId
        required property string title
        required property string priceText
        required property string statusText
        required property color background
        required property bool draggable
        required property bool dimmed
        required property bool struck
        required property bool infoMode
        required property var infoModifiers
        required property string note

        readonly property real s: plates.scale1
        objectName: "quendaPlate" + entry.index
        width: plates.width
        height: entry.kind === QuendaPlateKind.Header ? 56 * s
              : entry.kind === QuendaPlateKind.Placeholder ? 30 * s
              : entry.kind === QuendaPlateKind.DropZone ? 20 * s
              : (entry.courseHeader ? 64 * s : 0) + 92 * s

        // Where the held line would go.
        Rectangle {
            objectName: "quendaPlateDrop"
            anchors.fill: parent
            z: 5
            visible: plates.holding && plates.target === entry.index
            color: "transparent"
            border { width: 3; color: KitTheme.screenColors.confirm }
        }

        // ---- a seat's header ----
        Rectangle {
            objectName: "quendaPlateSection"
            visible: entry.kind === QuendaPlateKind.Header
            anchors.fill: parent
            color: KitTheme.screenColors.darkFrame
            Text {
                anchors { left: parent.left; leftMargin: 20 * entry.s; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: entry.sectionTitle
                color: KitTheme.screenColors.onDarkGround
                font { pixelSize: 24 * entry.s; bold: true }
            }
        }

        // ---- a line, with its course header ----
        MouseArea {
            id: hold
            objectName: "quendaPlateHold"
            anchors.fill: parent
            enabled: entry.kind === QuendaPlateKind.Line && entry.draggable
            pressAndHoldInterval: 500
            property bool held: false
            drag.target: hold.held ? face : undefined
            drag.axis: Drag.YAxis
            onPressAndHold: { hold.held = true; plates.holding = true; plates.target = entry.index }
            onPositionChanged: if (hold.held) plates.target = hold.rowUnder()
            onReleased: {
                const to = hold.held ? hold.rowUnder() : -1;
                hold.held = false;
                plates.holding = false;
                if (to >= 0 && to !== entry.index && plates.list) plates.list.dropAt(entry.index, to);
            }
            onCanceled: { hold.held = false; plates.holding = false }
            // The entry under the middle of the held line.
            function rowUnder() {
                const p = face.mapToItem(plates.contentItem, face.width / 2, face.height / 2);
                return plates.indexAt(p.x, p.y);
            }
        }
        Item {
            id: face
            visible: entry.kind === QuendaPlateKind.Line
            width: entry.width
            height: entry.height
            property int rowIndex: entry.index
            z: hold.held ? 10 : 0
            // Back in its place once let go.
            Binding on y { when: !hold.held; value: 0; restoreMode: Binding.RestoreNone }
            Binding on x { when: !hold.held; value: 0; restoreMode: Binding.RestoreNone }

            Item {
                id: course
                visible: entry.courseHeader
                width: parent.width
                height: visible ? 64 * entry.s : 0
                KitIcon {
                    objectName: "quendaPlateCourseCancel"
                    anchors { left: parent.left; leftMargin: 16 * entry.s; verticalCenter: parent.verticalCenter }
                    name: "cancel"
                    size: 36 * entry.s
                    opacity: 0
                    TapHandler { onTapped: plates.list.cancelCourse(entry.index) }
                }
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: entry.courseTitle
                    color: KitTheme.screenColors.bar
                    font { pixelSize: 24 * entry.s; bold: true }
                }
                Rectangle {
                    objectName: "quendaPlateCourseFire"
                    anchors { right: parent.right; rightMargin: 16 * entry.s; verticalCenter: parent.verticalCenter }
                    width: 180 * entry.s
                    height: 46 * entry.s
                    radius: 6 * entry.s
                    opacity: entry.courseEnabled ? 1 : 0.5
                    color: entry.courseAllFired && entry.courseEnabled ? KitTheme.screenColors.attention
                                                                       : KitTheme.screenColors.confirmDisabled
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format("quendaLinesCourseFire")
                        color: KitTheme.screenColors.onAction
                        font { pixelSize: 20 * entry.s; bold: true }
                    }
                    TapHandler { enabled: entry.courseEnabled; onTapped: plates.list.fireCourse(entry.index) }
                }
            }
            Rectangle {
                objectName: "quendaPlateLine"
                anchors { left: parent.left; right: parent.right; top: course.bottom; bottom: parent.bottom }
                color: entry.background
                opacity: entry.dimmed ? 0.5 : 1
                border { width: hold.held ? 2 : 0; color: KitTheme.screenColors.confirm }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 1
                    color: KitTheme.screenColors.divider
                }
                Column {
                    anchors { left: parent.left; right: price.left; verticalCenter: parent.verticalCenter
                              leftMargin: 20 * entry.s; rightMargin: 12 * entry.s }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: entry.title
                        font { pixelSize: 24 * entry.s; bold: true; strikeout: entry.struck }
                        color: KitTheme.screenColors.bar
                    }
                    Text {
                        width: parent.width
                        visible: entry.infoMode && text !== ""
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: entry.infoModifiers.join(", ")
                        font.pixelSize: 18 * entry.s
                        color: KitTheme.screenColors.neutral
                    }
                }
                Text {
                    id: price
                    anchors { right: status.left; rightMargin: 16 * entry.s; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: entry.priceText
                    font { pixelSize: 22 * entry.s; bold: true }
                    color: KitTheme.screenColors.bar
                }
                Text {
                    id: status
                    anchors { right: grip.left; rightMargin: 12 * entry.s; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: entry.statusText
                    font.pixelSize: 18 * entry.s
                    color: KitTheme.screenColors.neutral
                }
                KitIcon {
                    id: grip
                    objectName: "quendaPlateGrip"
                    anchors { right: parent.right; rightMargin: 16 * entry.s; verticalCenter: parent.verticalCenter }
                    visible: entry.draggable
                    name: "drag_handle"
                    size: 36 * entry.s
                    color: KitTheme.screenColors.neutral
                }
            }
        }
    }
}
