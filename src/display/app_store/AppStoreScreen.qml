pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.AppStore

// The application store: the list with its search and the selected
// application's details, side by side on a wide window (the right pane
// empty without details), over the list on a narrow one.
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
        visible: page.wide || !page.controller.hasDetails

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
                    TapHandler { onTapped: page.controller.tapTile(tile.index) }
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

    Item {
        id: detailsPane
        objectName: "appStoreDetails"
        anchors { left: page.wide ? listPane.right : parent.left; right: parent.right; top: parent.top; bottom: parent.bottom }
        visible: page.controller.hasDetails

        VelmarCircularLoadingIndicator {
            anchors.centerIn: parent
            visible: page.controller.detailsStatus === AppStoreScreenController.Loading
        }
        Text {
            objectName: "appStoreDetailsError"
            anchors.centerIn: parent
            width: parent.width - 32
            visible: page.controller.detailsStatus === AppStoreScreenController.Error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.controller.detailsError
            font.pixelSize: KitTheme.text.headlineSmall.pixelSize
            color: KitTheme.colors.onSurface
        }
        Flickable {
            anchors.fill: parent
            visible: page.controller.detailsStatus === AppStoreScreenController.Loaded
            contentHeight: detailsColumn.height
            clip: true
            Column {
                id: detailsColumn
                width: parent.width
                spacing: 12
                VelmarAppBar {
                    width: parent.width
                    title: page.controller.detailsName
                    automaticLeading: false
                    leading: VelmarIconButton {
                        objectName: "appStoreDetailsClose"
                        width: 48
                        height: 48
                        iconCodePoint: page.wide ? 0xE912 : 0xE901
                        Accessible.name: L10n.tr.format("dialogButtonBack")
                        tapAction: () => page.controller.closeDetails()
                    }
                    VelmarTextButton {
                        objectName: "appStoreDelete"
                        visible: page.controller.detailsInstalled
                        text: L10n.tr.format("appStoreDelete")
                        tapAction: () => page.controller.askDelete()
                    }
                }
                Item {
                    width: parent.width
                    height: 56
                    Text {
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: page.controller.detailsName
                        font.pixelSize: KitTheme.text.titleLarge.pixelSize
                        color: KitTheme.colors.onSurface
                    }
                    VelmarFilledButton {
                        objectName: "appStoreInstallOrOpen"
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        text: page.controller.detailsInstalled ? L10n.tr.format("appStoreOpen") : L10n.tr.format("appStoreInstall")
                        tapAction: () => page.controller.detailsInstalled ? page.controller.openApp() : page.controller.install()
                    }
                }
                Text {
                    x: 16
                    textFormat: Text.PlainText
                    text: L10n.tr.format("appStoreDeveloper")
                    font.pixelSize: KitTheme.text.labelLarge.pixelSize
                    color: KitTheme.colors.onSurfaceVariant
                }
                Text {
                    objectName: "appStoreDeveloperName"
                    x: 16
                    textFormat: Text.PlainText
                    text: page.controller.detailsDeveloper
                    color: KitTheme.colors.onSurface
                }
                Text {
                    objectName: "appStoreDescription"
                    x: 16
                    width: parent.width - 32
                    visible: page.controller.detailsDescription !== ""
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: page.controller.detailsDescription
                    color: KitTheme.colors.onSurface
                }
            }
        }
    }
}
