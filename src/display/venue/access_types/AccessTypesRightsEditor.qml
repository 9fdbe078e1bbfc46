pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The rights editor of one role on the kit's editor page: its name as the
// form's field, Clone in the bar, and under it the rights as check boxes by
// group, with the columns' heads over them.
KitEditorPage {
    id: editorPage

    required property AccessTypesController controller

    objectName: "accessTypesEditor"
    title: ""
    barActions: [
        VelmarTextButton {
            objectName: "accessTypesClone"
            visible: editorPage.controller.hasRole && !editorPage.controller.isNew
            buttonHeight: 48
            text: L10n.tr.format("accessTypesClone")
            tapAction: () => editorPage.controller.clone()
        }
    ]

    CustomLoadingIndicator {
        visible: editorPage.controller.editorStatus === AccessTypesController.EditorLoading
        color: KitTheme.colors.primary
    }
    // The columns' heads over the check boxes: an eye over the view
    // column, the kit's edit mark over the edit column.
    Item {
        id: columnHeads
        objectName: "accessTypesColumnHeads"
        width: editorPage.sectionWidth
        visible: lineRows.count > 0
        height: visible ? 32 : 0
        KitIcon {
            id: editHead
            objectName: "accessTypesEditHead"
            anchors { right: parent.right; rightMargin: 24 + 12; verticalCenter: parent.verticalCenter }
            name: "edit"
            color: KitTheme.colors.onSurfaceVariant
        }
        KitIcon {
            id: viewHead
            objectName: "accessTypesViewHead"
            anchors { right: editHead.left; rightMargin: 24 + 12 + 12; verticalCenter: parent.verticalCenter }
            name: "visibility"
            color: KitTheme.colors.onSurfaceVariant
        }
        // Add, delete and print: only the back-office tables' rights
        // have boxes under these.
        KitIcon {
            id: addHead
            objectName: "accessTypesAddHead"
            anchors { right: viewHead.left; rightMargin: 24 + 12 + 12; verticalCenter: parent.verticalCenter }
            name: "add"
            color: KitTheme.colors.onSurfaceVariant
        }
        KitIcon {
            id: deleteHead
            objectName: "accessTypesDeleteHead"
            anchors { right: addHead.left; rightMargin: 24 + 12 + 12; verticalCenter: parent.verticalCenter }
            name: "delete"
            color: KitTheme.colors.onSurfaceVariant
        }
        KitIcon {
            objectName: "accessTypesPrintHead"
            anchors { right: deleteHead.left; rightMargin: 24 + 12 + 12; verticalCenter: parent.verticalCenter }
            name: "print"
            color: KitTheme.colors.onSurfaceVariant
        }
    }
    Column {
        objectName: "accessTypesLines"
        width: editorPage.sectionWidth
        visible: editorPage.controller.editorStatus !== AccessTypesController.EditorLoading
        Repeater {
            id: lineRows
            model: editorPage.controller.lines
            delegate: Item {
                id: line
                required property int index
                required property int kind
                required property int list
                required property int position
                required property string label
                required property int view
                required property int edit
                required property int add
                required property int remove
                required property int print
                required property bool allFlags
                readonly property bool head: line.kind === AccessTypeLineKind.Head
                objectName: "accessTypesLine" + line.index
                width: editorPage.sectionWidth
                height: line.head ? 64 : 48
                VelmarText {
                    anchors { left: parent.left; leftMargin: 16; right: line.allFlags ? printBox.left : viewBox.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: line.head ? L10n.tr.format(line.label) : line.label
                    textStyle: line.head ? KitTheme.text.titleMedium : KitTheme.text.bodyMedium
                    color: KitTheme.colors.onSurface
                }
                VelmarCheckbox {
                    id: printBox
                    objectName: line.head ? "accessTypesHeadPrintFlag" : "accessTypesPrintFlag"
                    anchors { right: deleteBox.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    visible: line.allFlags
                    tristate: line.head
                    value: line.print
                    changeAction: () => line.head ? editorPage.controller.toggleHead(line.list, AccessTypesController.PrintColumn)
                                                  : editorPage.controller.toggleRight(line.list, line.position, AccessTypesController.PrintColumn)
                }
                VelmarCheckbox {
                    id: deleteBox
                    objectName: line.head ? "accessTypesHeadDeleteFlag" : "accessTypesDeleteFlag"
                    anchors { right: addBox.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    visible: line.allFlags
                    tristate: line.head
                    value: line.remove
                    changeAction: () => line.head ? editorPage.controller.toggleHead(line.list, AccessTypesController.DeleteColumn)
                                                  : editorPage.controller.toggleRight(line.list, line.position, AccessTypesController.DeleteColumn)
                }
                VelmarCheckbox {
                    id: addBox
                    objectName: line.head ? "accessTypesHeadAddFlag" : "accessTypesAddFlag"
                    anchors { right: viewBox.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    visible: line.allFlags
                    tristate: line.head
                    value: line.add
                    changeAction: () => line.head ? editorPage.controller.toggleHead(line.list, AccessTypesController.AddColumn)
                                                  : editorPage.controller.toggleRight(line.list, line.position, AccessTypesController.AddColumn)
                }
                VelmarCheckbox {
                    id: viewBox
                    objectName: line.head ? "accessTypesHeadView" : "accessTypesView"
                    anchors { right: editBox.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    tristate: line.head
                    value: line.view
                    changeAction: () => line.head ? editorPage.controller.toggleHead(line.list, AccessTypesController.ViewColumn)
                                                  : editorPage.controller.toggleRight(line.list, line.position, AccessTypesController.ViewColumn)
                }
                VelmarCheckbox {
                    id: editBox
                    objectName: line.head ? "accessTypesHeadEdit" : "accessTypesEdit"
                    anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    tristate: line.head
                    value: line.edit
                    changeAction: () => line.head ? editorPage.controller.toggleHead(line.list, AccessTypesController.EditColumn)
                                                  : editorPage.controller.toggleRight(line.list, line.position, AccessTypesController.EditColumn)
                }
                Divider {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                }
            }
        }
    }
    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }
}
