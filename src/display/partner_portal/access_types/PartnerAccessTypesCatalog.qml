pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The list of the partner's access types: the drawer button, the title and
// the add button; a row per type leading to its editor, the open type's
// row selected. It reads the list again when it appears and on a pull.
Rectangle {
    id: catalogue

    required property PartnerAccessTypesFlowController flow
    property var openDrawer: null
    readonly property real pullDistance: 72

    color: KitTheme.colors.surface
    Component.onCompleted: catalogue.flow.reload()

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("partnerPortalAccessTypesCatalogTitle")
        automaticLeading: false
        leading: VelmarIconButton {
            objectName: "accessTypesDrawerButton"
            iconCodePoint: 0xE900
            tapAction: () => KitFields.call(catalogue.openDrawer)
        }
        CustomLoadingIndicator {
            objectName: "accessTypesRefreshing"
            anchors.verticalCenter: parent.verticalCenter
            visible: catalogue.flow.refreshing
            color: KitTheme.colors.primary
        }
        VelmarIconButton {
            objectName: "accessTypesAdd"
            iconCodePoint: 0xE90D
            tapAction: () => catalogue.flow.openCreate()
        }
        Item { width: 4; height: 1 }
    }
    Rectangle {
        id: line
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    ListView {
        id: list
        objectName: "accessTypesList"
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        visible: catalogue.flow.catalogueStatus === PartnerAccessTypesFlowController.List
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: catalogue.flow.types
        onDragEnded: {
            if (list.verticalOvershoot <= -catalogue.pullDistance)
                catalogue.flow.refresh();
        }
        delegate: Column {
            id: row
            required property var id
            required property string name
            required property bool selected
            width: list.width
            VelmarListTile {
                objectName: "accessTypeRow" + row.id
                width: parent.width
                title: row.name
                titleStyle: KitTheme.text.bodyLarge
                selected: row.selected
                tapAction: () => catalogue.flow.openAccessType(row.id)
                trailing: VelmarIcon {
                    codePoint: 0xE908
                    size: 24
                    color: KitTheme.colors.onSurfaceVariant
                }
            }
            Rectangle {
                x: 16
                width: parent.width - 32
                height: 1
                color: KitTheme.colors.outlineVariant
            }
        }
    }
    VelmarCircularLoadingIndicator {
        objectName: "accessTypesLoading"
        anchors.centerIn: parent
        visible: catalogue.flow.catalogueStatus === PartnerAccessTypesFlowController.Loading
    }
    PortalErrorLayout {
        objectName: "accessTypesError"
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        visible: catalogue.flow.catalogueStatus === PartnerAccessTypesFlowController.Failed
        errorText: catalogue.flow.catalogueError
        reloadAction: () => catalogue.flow.reload()
    }
}
