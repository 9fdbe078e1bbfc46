pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.ReasonsAndNotes

// The reasons and notes: the categories and the chosen category's texts,
// side by side on a wide window, one above the other on a narrow one.
Rectangle {
    id: screen

    required property ReasonsAndNotesController controller

    color: KitTheme.colors.surface

    Component.onCompleted: screen.controller.start()
    onWidthChanged: screen.controller.updateLayout()

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    // The seven categories, the chosen one marked.
    component CategoryList: Item {
        id: list
        VelmarAppBar {
            id: categoriesBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: L10n.tr.format("reasonsAndNotes")
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "reasonsAndNotesDrawer"
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            }
        }
        Divider {
            id: categoriesLine
            anchors { left: parent.left; right: parent.right; top: categoriesBar.bottom }
        }
        ListView {
            objectName: "reasonsAndNotesCategories"
            anchors { left: parent.left; right: parent.right; top: categoriesLine.bottom; bottom: parent.bottom }
            clip: true
            model: screen.controller.categories
            delegate: Column {
                id: category
                required property int index
                required property string label
                required property bool selected
                width: ListView.view.width
                VelmarListTile {
                    objectName: "reasonsAndNotesCategory" + category.index
                    width: parent.width
                    title: category.label
                    selected: category.selected
                    trailing: VelmarIcon { codePoint: 0xE908; color: KitTheme.colors.onSurfaceVariant }
                    tapAction: () => screen.controller.chooseCategory(category.index)
                }
                Divider { width: parent.width }
            }
        }
    }

    // The chosen category's texts.
    component ItemList: Item {
        VelmarAppBar {
            id: itemsBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "reasonsAndNotesBack"
                visible: screen.controller.canGoBack
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.back()
            }
            VelmarIconButton {
                objectName: "reasonsAndNotesAdd"
                type: 1
                iconCodePoint: 0xE90D
                tapAction: () => screen.controller.add()
            }
        }
        Divider {
            id: itemsLine
            anchors { left: parent.left; right: parent.right; top: itemsBar.bottom }
        }
        VelmarCircularLoadingIndicator {
            anchors.centerIn: parent
            visible: screen.controller.itemsStatus === ReasonsAndNotesController.Loading
        }
        ListView {
            objectName: "reasonsAndNotesItems"
            anchors { left: parent.left; right: parent.right; top: itemsLine.bottom; bottom: parent.bottom }
            visible: screen.controller.itemsStatus === ReasonsAndNotesController.Shown
            clip: true
            model: screen.controller.items
            delegate: Column {
                id: note
                required property int index
                required property string name
                required property string subtitle
                width: ListView.view.width
                VelmarListTile {
                    objectName: "reasonsAndNotesItem" + note.index
                    width: parent.width
                    title: note.name
                    subtitle: note.subtitle
                    trailing: VelmarIcon { codePoint: 0xE908; color: KitTheme.colors.onSurfaceVariant }
                    tapAction: () => screen.controller.edit(note.index)
                }
                Divider { width: parent.width }
            }
        }
    }

    // Add and edit: an empty page until the back office is no longer the only editor.
    component Placeholder: Item {
        VelmarAppBar {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "reasonsAndNotesPlaceholderBack"
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.back()
            }
        }
    }

    // One set of panes: side by side on a wide window, the top one alone on
    // a narrow one.
    Rectangle {
        objectName: "reasonsAndNotesSidePanel"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: screen.controller.wide ? 320 : parent.width
        visible: screen.controller.wide || screen.controller.pane === ReasonsAndNotesController.Categories
        color: screen.controller.wide ? KitTheme.colors.surfaceContainerLow : KitTheme.colors.surface
        CategoryList { anchors.fill: parent }
    }
    Rectangle {
        id: panelEdge
        anchors { left: parent.left; leftMargin: 320; top: parent.top; bottom: parent.bottom }
        width: 1
        visible: screen.controller.wide
        color: KitTheme.colors.outlineVariant
    }
    ItemList {
        anchors { left: parent.left; leftMargin: screen.controller.wide ? 321 : 0; right: parent.right
                  top: parent.top; bottom: parent.bottom }
        visible: screen.controller.pane === ReasonsAndNotesController.Items
    }
    Placeholder {
        anchors { left: parent.left; leftMargin: screen.controller.wide ? 321 : 0; right: parent.right
                  top: parent.top; bottom: parent.bottom }
        visible: screen.controller.pane === ReasonsAndNotesController.Placeholder
    }

    Rectangle {
        objectName: "reasonsAndNotesMessage"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: 48
        radius: 8
        visible: screen.controller.message !== ""
        color: KitTheme.screenColors.darkFrame
        Text {
            anchors { fill: parent; margins: 8 }
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: screen.controller.message
            color: KitTheme.screenColors.onDarkGround
        }
    }
}
