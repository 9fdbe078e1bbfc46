import QtQuick
import Velmar.UiKit

// Frames the lists and tool bars of the hardware tabs on a light accent
// background.
Rectangle {
    id: card

    default property alias content: column.data

    width: parent ? parent.width : 0
    height: column.implicitHeight + 16
    radius: 12
    color: KitTheme.colors.surfaceContainerLow

    Column {
        id: column
        x: 8
        y: 8
        width: card.width - 16
    }
}
