pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The end of day's range dialog (see quenda_eod_range_dialog.h): near the
// top in the album with Reset, Cancel and Apply; a sheet at the bottom in
// portrait with Apply and Cancel. From 800 wide the two moments stand side
// by side.
Item {
    id: overlay

    required property QuendaEodRangeDialog dialog
    readonly property bool twoColumns: overlay.dialog.twoColumns(overlay.width)

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    component Pane: Column {
        id: pane
        property int paneIndex: 0
        property QuendaEodRangeDialog owner: null
        spacing: 8
        Rectangle {
            objectName: pane.paneIndex === 0 ? "quendaEodRangeFromRow" : "quendaEodRangeToRow"
            width: 300
            height: 36
            radius: 4
            // Marks the row being chosen in the narrow portrait sheet.
            color: pane.owner.portrait && (pane.owner.startMarked === (pane.paneIndex === 0)) ? KitTheme.screenColors.chosenBand : "transparent"
            Text {
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.bold: true
                color: KitTheme.colors.onSurface
                text: L10n.tr.format(pane.paneIndex === 0 ? "quendaEodFrom" : "quendaEodTo") + " " + (pane.paneIndex === 0 ? pane.owner.fromText : pane.owner.toText)
            }
            TapHandler { onTapped: pane.owner.startMarked = pane.paneIndex === 0 }
        }
        Row {
            width: 300
            height: 150
            KitWheel {
                width: 130; height: 150
                model: pane.owner.wheels.dayLabels
                selectedIndex: pane.owner.wheels.index(pane.paneIndex, 0, pane.owner.wheels.revision)
                onTurned: index => pane.owner.wheels.turn(pane.paneIndex, 0, index)
            }
            KitWheel {
                width: 170 / 3; height: 150
                model: pane.owner.wheels.hourLabels
                selectedIndex: pane.owner.wheels.index(pane.paneIndex, 1, pane.owner.wheels.revision)
                onTurned: index => pane.owner.wheels.turn(pane.paneIndex, 1, index)
            }
            KitWheel {
                width: 170 / 3; height: 150
                model: pane.owner.wheels.minuteLabels
                selectedIndex: pane.owner.wheels.index(pane.paneIndex, 2, pane.owner.wheels.revision)
                onTurned: index => pane.owner.wheels.turn(pane.paneIndex, 2, index)
            }
            KitWheel {
                width: 170 / 3; height: 150
                model: pane.owner.wheels.periodLabels
                selectedIndex: pane.owner.wheels.index(pane.paneIndex, 3, pane.owner.wheels.revision)
                onTurned: index => pane.owner.wheels.turn(pane.paneIndex, 3, index)
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrimLight
        TapHandler { onTapped: overlay.dialog.close() }
    }
    Rectangle {
        objectName: "quendaEodRangeBox"
        anchors.horizontalCenter: parent.horizontalCenter
        y: overlay.dialog.portrait ? overlay.height - height : 40
        width: body.implicitWidth + 32
        height: body.implicitHeight + 32
        radius: 10
        color: KitTheme.colors.surface
        TapHandler {}
        Column {
            id: body
            x: 16
            y: 16
            spacing: 16
            Text {
                visible: overlay.dialog.portrait
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.bold: true
                color: KitTheme.colors.onSurface
                text: L10n.tr.format("quendaEodSelectRange")
            }
            Grid {
                objectName: "quendaEodRangePanes"
                columns: overlay.twoColumns ? 2 : 1
                spacing: 16
                Pane { paneIndex: 0; owner: overlay.dialog }
                Pane { paneIndex: 1; owner: overlay.dialog }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                CustomButton {
                    objectName: "quendaEodRangeReset"
                    visible: !overlay.dialog.portrait
                    buttonWidth: 130
                    buttonHeight: 48
                    background: KitTheme.screenColors.danger
                    textColor: KitTheme.colors.onPrimary
                    text: L10n.tr.format("quendaEodReset")
                    tapAction: () => overlay.dialog.reset()
                }
                VelmarOutlinedButton {
                    objectName: "quendaEodRangeCancel"
                    width: 130
                    buttonHeight: 48
                    text: L10n.tr.format("quendaEodCancel")
                    tapAction: () => overlay.dialog.close()
                }
                CustomButton {
                    objectName: "quendaEodRangeApply"
                    buttonWidth: 130
                    buttonHeight: 48
                    // Green in the album, the sheet's plain action in portrait.
                    background: overlay.dialog.portrait ? KitTheme.screenColors.primary : KitTheme.screenColors.positive
                    textColor: KitTheme.colors.onPrimary
                    text: L10n.tr.format("quendaEodApply")
                    tapAction: () => overlay.dialog.apply()
                }
            }
        }
    }
}
