pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.AppStore

// One application's details: the page over the list on a narrow window,
// the pane beside it on a wide one.
Rectangle {
    id: page

    required property AppStoreDetailsController controller

    objectName: "appStoreDetails"
    color: KitTheme.colors.surface

    VelmarCircularLoadingIndicator {
        anchors.centerIn: parent
        visible: page.controller.status === AppStoreDetailsController.Loading
    }
    Text {
        objectName: "appStoreDetailsError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: page.controller.status === AppStoreDetailsController.Error
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: page.controller.errorText
        font.pixelSize: KitTheme.text.headlineSmall.pixelSize
        color: KitTheme.colors.onSurface
    }
    Flickable {
        anchors.fill: parent
        visible: page.controller.status === AppStoreDetailsController.Loaded
        contentHeight: detailsColumn.height
        clip: true

        Column {
            id: detailsColumn
            width: parent.width

            VelmarAppBar {
                width: parent.width
                title: page.controller.name
                automaticLeading: false
                leading: VelmarIconButton {
                    objectName: "appStoreDetailsClose"
                    width: 48
                    height: 48
                    iconCodePoint: page.controller.inPane ? 0xE912 : 0xE901
                    Accessible.name: L10n.tr.format("dialogButtonBack")
                    tapAction: () => page.controller.close()
                }
                VelmarPopupMenu {
                    objectName: "appStoreDetailsMenu"
                    followerAnchor: 1
                    visible: page.controller.installed
                    entries: [
                        { text: L10n.tr.format("appStoreDelete"), textColor: KitTheme.colors.error,
                          tapAction: () => page.controller.askDelete() }
                    ]
                }
            }
            Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
            Item {
                width: parent.width
                height: 64
                Text {
                    anchors { left: parent.left; leftMargin: 16; right: action.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: page.controller.name
                    font.pixelSize: KitTheme.text.titleLarge.pixelSize
                    color: KitTheme.colors.onSurface
                }
                VelmarFilledButton {
                    id: action
                    objectName: "appStoreInstallOrOpen"
                    preset: 0
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    text: L10n.tr.format(page.controller.actionKey)
                    tapAction: () => page.controller.act()
                }
            }
            Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
            Column {
                x: 16
                width: parent.width - 32
                topPadding: 12
                bottomPadding: 12
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: L10n.tr.format("appStoreDeveloper")
                    font.pixelSize: KitTheme.text.bodyMedium.pixelSize
                    color: KitTheme.colors.onSurfaceVariant
                }
                Text {
                    objectName: "appStoreDeveloperName"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: page.controller.developer
                    font.pixelSize: KitTheme.text.bodyLarge.pixelSize
                    color: KitTheme.colors.onSurface
                }
            }
            Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
            Item {
                width: parent.width
                height: description.height + 24
                visible: page.controller.description !== ""
                Text {
                    id: description
                    objectName: "appStoreDescription"
                    x: 16
                    y: 12
                    width: parent.width - 32
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: page.controller.description
                    font.pixelSize: KitTheme.text.bodyLarge.pixelSize
                    color: KitTheme.colors.onSurface
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                visible: page.controller.description !== ""
                color: KitTheme.screenColors.hairline
            }
        }
    }
}
