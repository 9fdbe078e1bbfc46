import QtQuick
import Velmar.UiKit

// An icon of the kit's icon set, by its name ("room_service") or by the
// picture path that stands for it ("assets/images/icons/reserve.svg"),
// `size` square in `color`.
Text {
    id: icon

    property string name
    property string asset
    property real size: 24

    readonly property string glyph: icon.name !== "" ? KitTheme.iconGlyph(icon.name) : KitTheme.assetGlyph(icon.asset)

    width: icon.size
    height: icon.size
    textFormat: Text.PlainText
    text: icon.glyph
    font.family: KitTheme.iconSetFamily
    font.pixelSize: icon.size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
