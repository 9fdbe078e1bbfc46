pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// One entry of the line list: a seat's band, or a line with the course
// header above it where its course starts. The line slides left to show its
// actions; in info mode it shows the line's information card instead.
Item {
    id: row

    required property QuendaLineListController list
    required property int index
    required property bool seatHeader
    required property string sectionTitle
    required property bool courseHeader
    required property string courseTitle
    required property bool courseEnabled
    required property bool courseAllFired
    required property string lineId
    required property string title
    required property color background
    required property bool selected
    required property bool dimmed
    required property bool struck
    required property bool unsaved
    required property bool kept
    required property bool clockShown
    required property string timeText
    required property bool cooked
    required property bool priceEdited
    required property string priceText
    required property bool statusShown
    required property string statusText
    required property bool statusOrange
    required property bool slides
    required property var actions
    required property var actionCaptions
    required property bool last
    required property string infoName
    required property var infoModifiers
    required property var infoModifierPrices
    required property string note
    property real scale1: 1

    signal opened(Item row)
    function close() { face.x = 0 }

    readonly property bool info: row.list.infoMode
    readonly property color ink: row.selected ? KitTheme.screenColors.onAction : KitTheme.screenColors.bar

    height: row.seatHeader ? (row.sectionTitle === "" ? 0 : band.height)
                           : course.height + (row.info ? card.height : line.height)
    onLineIdChanged: row.close()

    // ---- seat band ----
    Rectangle {
        id: band
        objectName: "quendaSeatBand"
        visible: row.seatHeader && row.sectionTitle !== ""
        width: parent.width
        height: 56 * row.scale1
        color: KitTheme.screenColors.darkFrame
        Text {
            anchors { left: parent.left; leftMargin: 20 * row.scale1; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.sectionTitle
            color: KitTheme.screenColors.onDarkGround
            font { pixelSize: 24 * row.scale1; bold: true }
        }
    }

    // ---- course header ----
    Item {
        id: course
        objectName: "quendaCourseHeader"
        visible: !row.seatHeader && row.courseHeader
        width: parent.width
        height: visible ? 64 * row.scale1 : 0
        KitIcon {
            objectName: "quendaCourseCancel"
            anchors { left: parent.left; leftMargin: 16 * row.scale1; verticalCenter: parent.verticalCenter }
            name: "cancel"
            size: 36 * row.scale1
            color: KitTheme.screenColors.neutral
            TapHandler { onTapped: row.list.cancelCourse(row.index) }
        }
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: row.courseTitle
            color: KitTheme.screenColors.bar
            font { pixelSize: 24 * row.scale1; bold: true }
        }
        Rectangle {
            objectName: "quendaCourseFire"
            anchors { right: parent.right; rightMargin: 16 * row.scale1; verticalCenter: parent.verticalCenter }
            width: 180 * row.scale1
            height: 46 * row.scale1
            radius: 6 * row.scale1
            opacity: row.courseEnabled ? 1 : 0.5
            color: row.courseAllFired && row.courseEnabled ? KitTheme.screenColors.attention
                                                           : KitTheme.screenColors.confirmDisabled
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: L10n.tr.format("quendaLinesCourseFire")
                color: KitTheme.screenColors.onAction
                font { pixelSize: 20 * row.scale1; bold: true }
            }
            TapHandler { enabled: row.courseEnabled; onTapped: row.list.fireCourse(row.index) }
        }
    }

    // ---- the line, sliding over its actions ----
    Item {
        id: line
        visible: !row.seatHeader && !row.info
        anchors { left: parent.left; right: parent.right; top: course.bottom }
        height: visible ? 92 * row.scale1 : 0
        clip: true

        Row {
            id: pane
            objectName: "quendaLineActions"
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: parent.width * 0.8
            visible: face.x < 0
            Repeater {
                model: row.actions
                delegate: Rectangle {
                    id: action
                    required property int index
                    required property string modelData
                    objectName: "quendaLineAction_" + action.modelData
                    width: pane.width / Math.max(1, row.actions.length)
                    height: pane.height
                    color: KitTheme.screenColors.panelButton
                    border.color: KitTheme.colors.surface
                    radius: 6 * row.scale1
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: row.actionCaptions[action.index] ?? ""
                        color: KitTheme.screenColors.onAction
                        font { pixelSize: 22 * row.scale1; bold: true }
                    }
                    TapHandler {
                        onTapped: {
                            const id = row.lineId;
                            row.close();
                            row.list.runAction(id, action.modelData);
                        }
                    }
                }
            }
        }

        Rectangle {
            id: face
            objectName: "quendaLine"
            width: parent.width
            height: parent.height
            color: row.background
            opacity: row.dimmed ? 0.5 : 1
            radius: row.last ? 6 * row.scale1 : 0
            Behavior on x { NumberAnimation { duration: 120 } }
            // Only a last line's bottom corners are round.
            Rectangle {
                visible: row.last
                width: parent.width
                height: parent.radius
                color: parent.color
            }

            DragHandler {
                id: slide
                enabled: row.slides
                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                property real startX: 0
                onActiveChanged: {
                    if (slide.active) {
                        slide.startX = face.x;
                        return;
                    }
                    face.x = face.x < -pane.width / 3 ? -pane.width : 0;
                    if (face.x < 0) row.opened(row);
                }
                onTranslationChanged: face.x = Math.max(-pane.width, Math.min(0, slide.startX + slide.translation.x))
            }
            TapHandler {
                onTapped: (point, button) => {
                    if (face.x < 0) { row.close(); return; }
                    if (tapCount === 2) row.list.doubleTapLine(row.lineId);
                    else row.list.tapLine(row.lineId);
                }
            }

            Rectangle {
                objectName: "quendaUnsavedDot"
                visible: row.unsaved
                x: 10 * row.scale1
                anchors.verticalCenter: parent.verticalCenter
                width: 10 * row.scale1
                height: width
                radius: width / 2
                color: KitTheme.screenColors.negative
            }
            Column {
                anchors { left: parent.left; leftMargin: 30 * row.scale1; right: trailing.left; rightMargin: 8 * row.scale1
                          verticalCenter: parent.verticalCenter }
                spacing: 2 * row.scale1
                Text {
                    objectName: "quendaLineTitle"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: row.title
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font { pixelSize: 24 * row.scale1; bold: true; strikeout: row.struck }
                    color: row.ink
                }
                // A line held on the terminal since its Send failed.
                Text {
                    objectName: "quendaLineNotSent"
                    visible: row.kept
                    textFormat: Text.PlainText
                    text: row.kept ? L10n.tr.format("orderScreenLineNotSent") : ""
                    font { pixelSize: 18 * row.scale1; bold: true }
                    color: KitTheme.screenColors.negative
                }
                Row {
                    visible: row.clockShown
                    leftPadding: 16 * row.scale1
                    spacing: 2 * row.scale1
                    KitIcon { name: "schedule"; size: 25 * row.scale1; color: KitTheme.screenColors.confirmDisabled }
                    Text {
                        objectName: "quendaLineTime"
                        visible: row.timeText !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: row.timeText
                        color: row.ink
                        font.pixelSize: 20 * row.scale1
                    }
                    Item { visible: row.cooked; width: 14 * row.scale1; height: 1 }
                    KitIcon { visible: row.cooked; name: "cookie"; size: 24 * row.scale1; color: KitTheme.screenColors.bar }
                }
            }
            Row {
                id: trailing
                anchors { right: parent.right; rightMargin: 10 * row.scale1; verticalCenter: parent.verticalCenter }
                spacing: 12 * row.scale1
                KitIcon {
                    objectName: "quendaPriceEdited"
                    visible: row.priceEdited
                    anchors.verticalCenter: parent.verticalCenter
                    name: "edit"
                    size: 26 * row.scale1
                    color: KitTheme.screenColors.positive
                }
                Text {
                    objectName: "quendaLinePrice"
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: row.priceText
                    color: row.ink
                    font { pixelSize: 24 * row.scale1; bold: true }
                    // The price's own tap, which the line's tap does not also take.
                    TapHandler {
                        enabled: row.list.priceTappable()
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: row.list.tapPrice(row.lineId)
                    }
                }
                Rectangle {
                    objectName: "quendaLineStatus"
                    visible: row.statusShown
                    anchors.verticalCenter: parent.verticalCenter
                    width: 150 * row.scale1
                    height: 52 * row.scale1
                    radius: 6 * row.scale1
                    color: row.statusOrange ? KitTheme.screenColors.attention : KitTheme.screenColors.confirmDisabled
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: row.statusText
                        color: KitTheme.screenColors.onAction
                        font { pixelSize: 20 * row.scale1; bold: true }
                    }
                    // Its own: the line's tap must not answer too.
                    TapHandler {
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: row.list.tapStatus(row.lineId)
                        onLongPressed: row.list.holdStatus(row.lineId)
                    }
                }
            }
        }
    }

    // ---- information card ----
    Column {
        id: card
        objectName: "quendaLineInfo"
        visible: !row.seatHeader && row.info
        anchors { left: parent.left; right: parent.right; top: course.bottom }
        padding: 25 * row.scale1
        spacing: 4 * row.scale1
        readonly property real inner: width - 2 * padding
        Item {
            width: card.inner
            height: Math.max(infoLeft.height, infoPrice.height)
            Column {
                id: infoLeft
                width: parent.width - infoPrice.width - 12 * row.scale1
                spacing: 4 * row.scale1
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: row.infoName
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    font { pixelSize: 22 * row.scale1; bold: true }
                    color: KitTheme.screenColors.onPaper
                }
                Row {
                    visible: row.clockShown
                    spacing: 2 * row.scale1
                    KitIcon { name: "schedule"; size: 22 * row.scale1; color: KitTheme.screenColors.confirmDisabled }
                    Text {
                        visible: row.timeText !== ""
                        textFormat: Text.PlainText
                        text: row.timeText
                        font.pixelSize: 18 * row.scale1
                        color: KitTheme.screenColors.onPaper
                    }
                    KitIcon { visible: row.cooked; name: "cookie"; size: 22 * row.scale1; color: KitTheme.screenColors.bar }
                }
            }
            Text {
                id: infoPrice
                anchors.right: parent.right
                rightPadding: 4 * row.scale1
                textFormat: Text.PlainText
                text: row.priceText
                font { pixelSize: 22 * row.scale1; bold: true }
                color: KitTheme.screenColors.onPaper
            }
        }
        Rectangle {
            visible: row.infoModifiers.length > 0
            width: card.inner
            height: 1
            color: KitTheme.screenColors.divider
        }
        Repeater {
            model: row.infoModifiers
            delegate: Item {
                id: modifier
                required property int index
                required property string modelData
                width: card.inner
                height: 28 * row.scale1
                Text {
                    x: 25 * row.scale1
                    textFormat: Text.PlainText
                    text: modifier.modelData
                    font.pixelSize: 18 * row.scale1
                    color: KitTheme.screenColors.neutral
                }
                Text {
                    anchors.right: parent.right
                    textFormat: Text.PlainText
                    text: row.infoModifierPrices[modifier.index] ?? ""
                    font.pixelSize: 18 * row.scale1
                    color: KitTheme.screenColors.onPaper
                }
            }
        }
        Text {
            objectName: "quendaLineNote"
            visible: row.note !== ""
            width: card.inner
            topPadding: 4 * row.scale1
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: row.note
            font.pixelSize: 18 * row.scale1
            color: KitTheme.screenColors.onPaper
        }
    }
}
