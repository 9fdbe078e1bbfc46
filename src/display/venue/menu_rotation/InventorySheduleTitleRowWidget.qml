import QtQuick
import Velmar.UiKit

// The captions over schedule rows, in the columns of InventoryScheduleListItem.
Row {
    id: captions

    // The room the row's "more" menu takes at the end.
    property real menuWidth: 48

    readonly property real unit: (captions.width - captions.menuWidth) / 13

    height: 32
    VelmarText {
        width: captions.unit * 2
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: L10n.tr.format("reportsContentScheduleName")
        textStyle: KitTheme.text.labelSmall
        color: KitTheme.colors.onSurfaceVariant
    }
    VelmarText {
        width: captions.unit * 5
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: L10n.tr.format("dashboardDays")
        textStyle: KitTheme.text.labelSmall
        color: KitTheme.colors.onSurfaceVariant
    }
    VelmarText {
        width: captions.unit * 3
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: L10n.tr.format("dashboardFrom")
        textStyle: KitTheme.text.labelSmall
        color: KitTheme.colors.onSurfaceVariant
    }
    VelmarText {
        width: captions.unit * 3
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: L10n.tr.format("dashboardTo")
        textStyle: KitTheme.text.labelSmall
        color: KitTheme.colors.onSurfaceVariant
    }
}
