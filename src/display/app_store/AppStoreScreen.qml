pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.AppStore

// The application store: the list with its search and, on a wide window,
// the selected application's details beside it (the right pane empty
// without them). On a narrow one a tile opens the details page.
Rectangle {
    id: page

    required property AppStoreScreenController controller
    readonly property bool wide: page.width >= 840

    color: KitTheme.colors.surface

    Item {
        id: listPane
        objectName: "appStoreListPane"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: page.wide ? 312 : page.width
        visible: page.wide || page.controller.details === null

        VelmarCircularLoadingIndicator {
            anchors.centerIn: parent
            visible: page.controller.status === AppStoreScreenController.Loading
        }
        Text {
            objectName: "appStoreError"
            anchors.centerIn: parent
            width: parent.width - 32
            visible: page.controller.status === AppStoreScreenController.Error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.controller.errorText
            font.pixelSize: KitTheme.text.headlineSmall.pixelSize
            color: KitTheme.colors.onSurface
        }
        Item {
            anchors.fill: parent
            visible: page.controller.status === AppStoreScreenController.Loaded

            VelmarAppBar {
                id: head
                anchors { left: parent.left; right: parent.right; top: parent.top }
                visible: !page.controller.searching
                title: L10n.tr.format("appStore")
                pageHasDrawer: true
                onDrawerRequested: page.controller.openDrawer()
                VelmarIconButton {
                    objectName: "appStoreSearchButton"
                    width: 48
                    height: 48
                    iconCodePoint: 0xE91E
                    Accessible.name: L10n.tr.format("appStoreSearch")
                    tapAction: () => page.controller.openSearch()
                }
            }
            VelmarSearchField {
                id: searchField
                objectName: "appStoreSearchField"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                visible: page.controller.searching
                changeAction: text => page.controller.search(text)
                closeAction: () => page.controller.closeSearch()
            }
            Rectangle {
                id: divider
                anchors { left: parent.left; right: parent.right; top: head.bottom }
                height: 1
                color: KitTheme.screenColors.hairline
            }
            Text {
                objectName: "appStoreNotFound"
                anchors.centerIn: list
                visible: list.count === 0
                textFormat: Text.PlainText
                text: L10n.tr.format("appStoreApplicationNotFound")
                font.pixelSize: KitTheme.text.titleMedium.pixelSize
                color: KitTheme.colors.onSurface
            }
            ListView {
                id: list
                objectName: "appStoreList"
                anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: parent.bottom }
                clip: true
                model: page.controller.apps
                delegate: Rectangle {
                    id: tile
                    required property int index
                    required property string name
                    required property string description
                    required property bool installed
                    required property bool selected
                    objectName: "appStoreTile" + tile.index
                    width: ListView.view.width
                    height: 72
                    color: tile.selected ? KitTheme.colors.secondaryContainer : KitTheme.colors.surface
                    Column {
                        anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: tile.name
                            font.pixelSize: KitTheme.text.titleMedium.pixelSize
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            width: parent.width
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: tile.description
                            font.pixelSize: KitTheme.text.bodyMedium.pixelSize
                            color: KitTheme.colors.onSurfaceVariant
                        }
                    }
                    Text {
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: String.fromCodePoint(59656)
                        font.family: KitTheme.iconFamily
                        font.pixelSize: 24
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        objectName: "appStoreInstalledMark"
                        visible: tile.installed
                        anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
                        textFormat: Text.PlainText
                        text: "\u2713"
                        font.pixelSize: 16
                        color: KitTheme.colors.primary
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 1
                        color: KitTheme.screenColors.hairline
                    }
                    TapHandler { onTapped: page.controller.tapTile(tile.index, page.wide) }
                }
            }
        }
        Rectangle {
            visible: page.wide
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 1
            color: KitTheme.screenColors.hairline
        }
    }

    // A wide window with no application chosen says what its right side is for.
    Text {
        objectName: "appStoreChooseHint"
        anchors { left: listPane.right; right: parent.right; verticalCenter: parent.verticalCenter; margins: 32 }
        visible: page.wide && page.controller.details === null
                 && page.controller.status === AppStoreScreenController.Loaded && list.count > 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: L10n.tr.format("appStoreChooseApplication")
        font.pixelSize: KitTheme.text.titleMedium.pixelSize
        color: KitTheme.colors.onSurfaceVariant
    }

    // The details page of the selected tile, beside the list or, on a
    // window that narrowed since, over it.
    Item {
        id: detailsPane
        anchors { left: page.wide ? listPane.right : parent.left; right: parent.right; top: parent.top; bottom: parent.bottom }
        visible: page.controller.details !== null
        // One page for the details there are; it goes with them.
        Repeater {
            model: page.controller.details !== null ? [page.controller.details] : []
            delegate: AppStoreDetailsScreen {
                required property AppStoreDetailsController modelData
                width: detailsPane.width
                height: detailsPane.height
                controller: modelData
            }
        }
    }
}
