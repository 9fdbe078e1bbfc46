pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The categories or items another record links to: the add button when the
// caller shows it, then one row per link with its picture, name and Edit
// and Delete. It takes the height of its rows; the caller's page scrolls.
Column {
    id: links

    required property CatalogueLinkView view

    spacing: 8

    VelmarOutlinedButton {
        objectName: "linkViewAdd"
        visible: links.view.addShown
        width: links.width
        buttonHeight: 40
        text: L10n.tr.format(links.view.showsCategories ? "reportsContentAddToCategories" : "reportsContentAddToItems")
        tapAction: () => links.view.add()
    }
    VelmarText {
        visible: links.view.count > 0 && links.view.showsCategories
        text: L10n.tr.format("reportsContentCategoryName")
        textStyle: KitTheme.text.labelXSmallSemiBold
        color: KitTheme.colors.onSurfaceVariant
    }
    Item {
        // An empty category list keeps a small gap.
        visible: links.view.count === 0 && links.view.showsCategories
        width: 1
        height: 10
    }
    Repeater {
        model: links.view.rows
        delegate: Item {
            id: linkRow
            required property int index
            required property string name
            required property string picture
            objectName: "linkViewRow"
            width: links.width
            height: 52
            Image {
                id: linkPicture
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                width: 40
                height: 40
                fillMode: Image.PreserveAspectCrop
                source: linkRow.picture
                visible: status === Image.Ready
            }
            VelmarText {
                anchors { left: parent.left; leftMargin: 52; right: linkActions.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                text: linkRow.name
                textStyle: KitTheme.text.bodyLarge
                color: KitTheme.colors.onSurface
            }
            Row {
                id: linkActions
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 4
                VelmarTextButton {
                    objectName: "linkViewEdit"
                    buttonHeight: 36
                    text: L10n.tr.format(links.view.showsCategories ? "reportsContentEditCategory" : "reportsContentEditItem")
                    tapAction: () => links.view.edit(linkRow.index)
                }
                VelmarTextButton {
                    objectName: "linkViewDelete"
                    buttonHeight: 36
                    text: L10n.tr.format("reportsContentDelete")
                    tapAction: () => links.view.remove(linkRow.index)
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.colors.outlineVariant
            }
        }
    }
}
