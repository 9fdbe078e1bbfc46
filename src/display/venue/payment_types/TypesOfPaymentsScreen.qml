pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The payment types: the list and the editor of one
// (TypesOfPaymentsEditor.qml) on the kit's master-detail page.
Rectangle {
    id: screen

    required property TypesOfPaymentsController controller

    color: KitTheme.colors.surface

    Component.onCompleted: screen.controller.start()
    onWidthChanged: if (screen.controller) screen.controller.updateLayout()

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    component TypeList: Item {
        VelmarAppBar {
            id: typesBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: L10n.tr.format("typesOfPayments")
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "typesOfPaymentsDrawer"
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            }
            actions: [
                VelmarFilledButton {
                    objectName: "typesOfPaymentsAdd"
                    buttonHeight: 40
                    iconCodePoint: 0xE90D
                    text: ""
                    disabled: screen.controller.busy
                    tapAction: () => screen.controller.add()
                }
            ]
        }
        Divider {
            id: typesLine
            anchors { left: parent.left; right: parent.right; top: typesBar.bottom }
        }
        ListView {
            objectName: "typesOfPaymentsRows"
            anchors { left: parent.left; right: parent.right; top: typesLine.bottom; bottom: parent.bottom }
            clip: true
            model: screen.controller.types
            delegate: Rectangle {
                id: row
                required property int index
                required property string name
                required property bool selected
                objectName: "typesOfPaymentsRow" + row.index
                width: ListView.view ? ListView.view.width : 0
                height: 56
                color: row.selected ? KitTheme.colors.surfaceContainerHighest : "transparent"
                VelmarText {
                    anchors { left: parent.left; leftMargin: 16; right: chevron.left; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.name
                    textStyle: KitTheme.text.bodyLarge
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    id: chevron
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    text: "›"
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.colors.onSurfaceVariant
                }
                Divider {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    visible: !row.selected
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !screen.controller.busy
                    onClicked: screen.controller.openType(row.index)
                }
            }
        }
    }

    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: screen.controller.listStatus === TypesOfPaymentsController.ListLoading
                 && screen.controller.detail.pane !== KitMasterDetail.EditorPane
        color: KitTheme.colors.primary
    }

    KitMasterDetailPage {
        id: page
        anchors.fill: parent
        detail: screen.controller.detail
        editorSource: Qt.resolvedUrl("TypesOfPaymentsEditor.qml")
        editorProperties: ({controller: screen.controller})

        TypeList {
            objectName: "typesOfPaymentsListPane"
            anchors.fill: parent
            visible: screen.controller.listStatus !== TypesOfPaymentsController.ListLoading
        }
    }
}
