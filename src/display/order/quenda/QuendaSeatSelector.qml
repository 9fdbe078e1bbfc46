pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The seat selector of the modifiers panel: quantity, seat, course, print
// priority and note, each taking effect at once; OK or a tap beside it
// closes it with them, Cancel puts back what it was opened with. It stays
// empty while the order reloads.
Rectangle {
    id: selector

    property QuendaModifiersPanel panel
    property real scale1: 1
    signal keypadWanted()

    color: KitTheme.screenColors.scrim

    // Nothing of the panel beside the selector takes a tap while it is up.
    KitTapCover {
        target: selector
        beside: true
        holding: selector.visible
    }
    MouseArea {
        anchors.fill: parent
        onClicked: selector.panel.closeSelector()
    }
    Rectangle {
        id: card
        objectName: "quendaSeatSelector"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40 * selector.scale1, 1100 * selector.scale1)
        height: Math.min(parent.height - 40 * selector.scale1,
                         sections.implicitHeight + closeRow.height + 60 * selector.scale1)
        radius: 12 * selector.scale1
        color: KitTheme.screenColors.sheet
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: closeRow.top
                      margins: 20 * selector.scale1 }
            contentHeight: sections.implicitHeight
            clip: true
            Column {
                id: sections
                width: parent.width
                spacing: 10 * selector.scale1
                visible: selector.panel.orderLoaded

                component Title: Text {
                    textFormat: Text.PlainText
                    font.pixelSize: 16 * selector.scale1 * 1.5
                    font.bold: true
                    color: KitTheme.screenColors.onRestTab
                }
                component Choice: Rectangle {
                    id: choice
                    property string label
                    property bool chosen: false
                    signal chose()
                    width: 60 * selector.scale1
                    height: 60 * selector.scale1
                    radius: 8 * selector.scale1
                    color: choice.chosen ? KitTheme.screenColors.confirm : KitTheme.screenColors.restTab
                    Text {
                        anchors.centerIn: parent
                        width: parent.width - 4 * selector.scale1
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        textFormat: Text.PlainText
                        text: choice.label
                        font.pixelSize: 18 * selector.scale1
                        color: choice.chosen ? KitTheme.screenColors.onAction : KitTheme.screenColors.onRestTab
                    }
                    TapHandler { onTapped: choice.chose() }
                }

                Title { text: L10n.tr.format("receiptContentQuantity") }
                QuendaQuantityStrip {
                    panel: selector.panel
                    scale1: selector.scale1
                    onKeypadWanted: selector.keypadWanted()
                }
                Title { text: L10n.tr.format("orderOrderScreenTableSeatTitle") }
                Row {
                    spacing: 10 * selector.scale1
                    Choice {
                        objectName: "quendaSeatAll"
                        visible: selector.panel.allShown
                        width: 50 * selector.scale1
                        height: 50 * selector.scale1
                        label: L10n.tr.format("rTableDetailsTypeAll")
                        chosen: selector.panel.selectedSeat === -1
                        onChose: selector.panel.selectAllSeats()
                    }
                    Repeater {
                        model: selector.panel.seatButtons
                        delegate: Choice {
                            id: seat
                            required property int index
                            objectName: "quendaSeatButton" + (seat.index + 1)
                            label: (seat.index + 1) + "\n" + L10n.tr.format("quendaOrderSeat")
                            chosen: selector.panel.selectedSeat === selector.panel.seatTabIndex(seat.index)
                            width: 70 * selector.scale1
                            onChose: selector.panel.selectSeatButton(seat.index)
                        }
                    }
                }
                Title { text: L10n.tr.format("quendaModifiersCourse") }
                Row {
                    spacing: 16 * selector.scale1
                    Repeater {
                        model: selector.panel.courseLabels
                        delegate: Choice {
                            id: course
                            required property int index
                            required property string modelData
                            objectName: "quendaCourse" + course.index
                            label: course.modelData
                            width: (course.index === selector.panel.courseLabels.length - 1 ? 100 : 60) * selector.scale1
                            chosen: selector.panel.courseIndex === course.index
                            onChose: selector.panel.selectCourse(course.index)
                        }
                    }
                }
                Title { text: L10n.tr.format("quendaModifiersPriority") }
                Row {
                    spacing: 16 * selector.scale1
                    Repeater {
                        model: selector.panel.priorityLabels
                        delegate: Choice {
                            id: priority
                            required property int index
                            required property string modelData
                            objectName: "quendaPriority" + priority.index
                            label: priority.modelData
                            width: 80 * selector.scale1
                            chosen: selector.panel.priorityIndex === priority.index
                            onChose: selector.panel.selectPriority(priority.index)
                        }
                    }
                }
                Title { text: L10n.tr.format("orderOrderScreenActionsNoteTitle") }
                Rectangle {
                    width: parent.width
                    height: Math.max(2, Math.min(8, noteField.lineCount)) * noteField.font.pixelSize * 1.4 + 16 * selector.scale1
                    radius: 6 * selector.scale1
                    color: KitTheme.screenColors.paper
                    TextEdit {
                        id: noteField
                        objectName: "quendaModifiersNote"
                        anchors { fill: parent; margins: 8 * selector.scale1 }
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 20 * selector.scale1
                        text: selector.panel.note
                        onTextChanged: selector.panel.setNote(text)
                    }
                }
            }
        }
        Row {
            id: closeRow
            anchors { right: parent.right; bottom: parent.bottom; margins: 20 * selector.scale1 }
            height: 70 * selector.scale1
            spacing: 16 * selector.scale1
            Repeater {
                model: [{ "name": "quendaSeatSelectorCancel", "key": "quendaOrderCancel", "ok": false },
                        { "name": "quendaSeatSelectorOk", "key": "quendaOrderOk", "ok": true }]
                delegate: Rectangle {
                    id: closeButton
                    required property var modelData
                    objectName: closeButton.modelData.name
                    width: 220 * selector.scale1
                    height: closeRow.height
                    radius: 8 * selector.scale1
                    color: closeButton.modelData.ok ? KitTheme.screenColors.confirm : KitTheme.screenColors.restTab
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format(closeButton.modelData.key)
                        font.pixelSize: 24 * selector.scale1
                        font.bold: true
                        color: closeButton.modelData.ok ? KitTheme.screenColors.onAction : KitTheme.screenColors.onRestTab
                    }
                    TapHandler {
                        onTapped: closeButton.modelData.ok ? selector.panel.closeSelector() : selector.panel.cancelSelector()
                    }
                }
            }
        }
    }
}
