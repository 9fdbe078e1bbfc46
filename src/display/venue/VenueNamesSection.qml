pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A venue section of named records on the kit's master-detail page: the
// list of their names under the section's title with the menu button, a row
// per record opening its editor (`editorSource`) beside the list or over it.
Rectangle {
    id: section

    required property KitMasterDetail detail
    required property RecordListController records
    required property url editorSource
    property var editorProperties: ({})
    required property string titleKey
    // The names the pieces are found by: <namePrefix>ListPane,
    // <namePrefix>Drawer and <rowName><row>.
    required property string namePrefix
    required property string rowName

    // The menu button was tapped.
    signal drawerAsked()

    color: KitTheme.colors.surface

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    KitMasterDetailPage {
        anchors.fill: parent
        detail: section.detail
        editorSource: section.editorSource
        editorProperties: section.editorProperties

        KitListPage {
            objectName: section.namePrefix + "ListPane"
            anchors.fill: parent
            controller: section.records
            titleKey: section.titleKey
            searchable: false
            leading: [
                VelmarIconButton {
                    objectName: section.namePrefix + "Drawer"
                    iconCodePoint: 0xE900
                    tapAction: () => section.drawerAsked()
                }
            ]
            delegate: Item {
                id: row
                required property int index
                required property string name
                objectName: section.rowName + row.index
                width: ListView.view ? ListView.view.width : 0
                height: 56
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
                }
            }
        }
    }
}
