pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A row of rounded chips under an order line that scrolls sideways: the
// line's modifiers (accent edge, each with its price when it has one) or its
// discounts, taxes and service charge.
Flickable {
    id: chips

    property list<string> texts
    property list<string> prices
    property bool accented: false

    height: 28
    contentWidth: chipRow.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    // Chips that fit reach past nothing: only a row that scrolls is clipped.
    clip: chips.interactive

    Row {
        id: chipRow
        spacing: 4

        Repeater {
            model: chips.texts.length

            Rectangle {
                id: chip

                required property int index
                // The lists change before the repeater drops the chips past
                // their new length (a Send rewrites the line's chips).
                readonly property string text: chip.index < chips.texts.length ? chips.texts[chip.index] : ""
                readonly property string price: chip.index < chips.prices.length ? chips.prices[chip.index] : ""

                objectName: "orderLineChip" + chip.index
                Component.onCompleted: KitTexts.quietShortTexts(chip)
                width: chipText.implicitWidth + (chip.price === "" ? 0 : chipPrice.implicitWidth + 4) + 20
                height: 28
                radius: 14
                color: "transparent"
                border.width: 1
                border.color: chips.accented ? KitTheme.screenColors.primary : KitTheme.screenColors.muted

                Text {
                    id: chipText
                    objectName: "orderLineChipText"
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: chip.text
                    font.pixelSize: 12
                    color: KitTheme.colors.onSurface
                }
                Text {
                    id: chipPrice
                    objectName: "orderLineChipPrice"
                    visible: chip.price !== ""
                    anchors { left: chipText.right; leftMargin: 4; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: chip.price
                    font.pixelSize: 12
                    color: KitTheme.screenColors.primary
                }
            }
        }
    }
}
