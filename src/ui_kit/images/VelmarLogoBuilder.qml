import QtQuick
import Velmar.UiKit

// The logo scaled to fit the given box, its aspect kept.
Item {
    id: builder

    property bool variant: false

    implicitWidth: 96
    implicitHeight: 96

    VelmarLogoIcon {
        anchors.centerIn: parent
        variant: builder.variant
        scale: Math.min(builder.width, builder.height) / 96
    }
}
