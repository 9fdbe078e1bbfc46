import QtQuick
import Velmar.UiKit

// The range dialog: a "From" and a "To" pane, each a heading and its
// wheels, side by side in portrait and stacked in landscape, then Cancel
// and Apply. Apply hands both moments on and is refused while "To" is
// earlier than "From" (unless `allowReversed`); Cancel calls nothing.
Item {
    id: picker

    property alias from: state.from
    property alias to: state.to
    property alias latest: state.latest
    property alias mode: state.mode
    property alias allowReversed: state.allowReversed
    property alias timeFormat: state.timeFormat
    property alias dateFormat: state.dateFormat
    property alias headingSkeletons: state.headingSkeletons
    property bool portrait: false
    // function(from, to)
    property var applyAction: null
    property bool destroyOnClose: false
    property bool isOpen: true
    readonly property alias pickerState: state
    signal closed()

    function close() {
        if (!isOpen)
            return;
        isOpen = false;
        visible = false;
        closed();
        if (destroyOnClose)
            destroy();
    }
    function apply() {
        if (!state.canApply)
            return;
        const from = state.from;
        const to = state.to;
        if (typeof applyAction === "function")
            KitFields.call(applyAction, from, to);
        close();
    }

    anchors.fill: parent
    z: 1000

    DateTimeRangePicker { id: state }

    component Pane: Column {
        id: pane
        property int paneIndex: 0
        // Inline components do not see the file's ids: the state comes in.
        property DateTimeRangePicker range: null
        spacing: 8
        Text {
            objectName: pane.paneIndex === 0 ? "fromHeading" : "toHeading"
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.bold: true
            color: KitTheme.colors.onSurface
            text: pane.paneIndex === 0 ? pane.range.fromHeading : pane.range.toHeading
        }
        Row {
            objectName: pane.paneIndex === 0 ? "fromWheels" : "toWheels"
            width: 300
            height: 150
            KitWheel {
                objectName: "dayWheel"
                visible: pane.range.mode !== 0
                width: pane.range.mode === 2 ? 130 : 300
                height: 150
                model: pane.range.dayLabels
                selectedIndex: pane.range.index(pane.paneIndex, 0, pane.range.revision)
                onTurned: index => pane.range.turn(pane.paneIndex, 0, index)
            }
            KitWheel {
                objectName: "hourWheel"
                visible: pane.range.mode === 0 || pane.range.mode === 2
                width: 170 / (pane.range.use24h ? 2 : 3) + (pane.range.mode === 0 ? 130 / (pane.range.use24h ? 2 : 3) : 0)
                height: 150
                model: pane.range.hourLabels
                selectedIndex: pane.range.index(pane.paneIndex, 1, pane.range.revision)
                onTurned: index => pane.range.turn(pane.paneIndex, 1, index)
            }
            KitWheel {
                objectName: "minuteWheel"
                visible: pane.range.mode === 0 || pane.range.mode === 2
                width: 170 / (pane.range.use24h ? 2 : 3) + (pane.range.mode === 0 ? 130 / (pane.range.use24h ? 2 : 3) : 0)
                height: 150
                model: pane.range.minuteLabels
                selectedIndex: pane.range.index(pane.paneIndex, 2, pane.range.revision)
                onTurned: index => pane.range.turn(pane.paneIndex, 2, index)
            }
            KitWheel {
                objectName: "periodWheel"
                visible: (pane.range.mode === 0 || pane.range.mode === 2) && !pane.range.use24h
                width: 170 / 3 + (pane.range.mode === 0 ? 130 / 3 : 0)
                height: 150
                model: pane.range.periodLabels
                selectedIndex: pane.range.index(pane.paneIndex, 3, pane.range.revision)
                onTurned: index => pane.range.turn(pane.paneIndex, 3, index)
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrimLight
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        objectName: "pickerBox"
        anchors { top: parent.top; right: parent.right; margins: 16 }
        width: body.implicitWidth + 32
        height: body.implicitHeight + 32
        radius: 8
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }
        Column {
            id: body
            x: 16
            y: 16
            spacing: 16
            Grid {
                objectName: "panes"
                columns: picker.portrait ? 2 : 1
                spacing: 16
                Pane { paneIndex: 0; range: state }
                Pane { paneIndex: 1; range: state }
            }
            Text {
                objectName: "rangeReversed"
                visible: !state.canApply
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: KitTheme.screenColors.invalid
                text: L10n.tr.format("kitDialogsRangeReversed")
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                VelmarOutlinedButton {
                    objectName: "pickerCancel"
                    // Room for the longer languages' "Cancel" and "Apply".
                    width: 140
                    buttonHeight: 48
                    paddingHorizontal: 8
                    text: L10n.tr.format("orderListHintsCancel")
                    tapAction: () => picker.close()
                }
                VelmarFilledButton {
                    objectName: "pickerApply"
                    width: 140
                    buttonHeight: 48
                    paddingHorizontal: 8
                    disabled: !state.canApply
                    text: L10n.tr.format("orderListHintsApply")
                    tapAction: () => picker.apply()
                }
            }
        }
    }
}
