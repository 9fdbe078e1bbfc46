pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The checkout's taxes and fees over the general settings: each payment type
// with its tax, by name; a tap on a line or the add action opens the entry's
// editor over the sheet. Along the bottom of an upright window, in a centred
// panel of a wide one; a tap beside it closes it.
Rectangle {
    id: frame

    required property TaxesAndFeesDialog dialog

    readonly property bool sheet: frame.height > frame.width

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    // A tap on the list stays on the list: only one beside it closes the sheet.
    MouseArea {
        objectName: "taxesAndFeesScrim"
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "taxesAndFeesSheet"
        x: (frame.width - width) / 2
        y: frame.sheet ? frame.height - height : (frame.height - height) / 2
        width: frame.sheet ? frame.width : Math.min(frame.width - 64, 720)
        height: frame.sheet ? Math.round(frame.height * 0.7) : frame.height - 64
        radius: 12
        color: KitTheme.colors.surface
        clip: true

        KitListPage {
            anchors.fill: parent
            controller: frame.dialog.list
            titleKey: "settingsGeneralSettingsTaxAndFeesTitle"
            searchable: false
            delegate: Item {
                id: line

                required property int index
                required property string paymentName
                required property string taxName

                objectName: "taxesAndFeesLine" + line.index
                width: ListView.view ? ListView.view.width : 0
                height: 56

                VelmarText {
                    objectName: "taxesAndFeesPayment"
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    width: parent.width / 2 - 24
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: line.paymentName
                    textStyle: KitTheme.text.bodyLarge
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    objectName: "taxesAndFeesTax"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    width: parent.width / 2 - 24
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: line.taxName
                    textStyle: KitTheme.text.bodyLarge
                    color: KitTheme.colors.onSurfaceVariant
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 1
                    color: KitTheme.colors.outlineVariant
                }
            }
        }
    }
}
