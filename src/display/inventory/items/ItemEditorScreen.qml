pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The item editor: a progress indicator while the item loads, then the
// house's editor page over the item's form, with the card price under it
// when the venue raises card prices.
Rectangle {
    id: screen

    required property ItemEditorController controller

    color: KitTheme.colors.surface

    CustomLoadingIndicator {
        objectName: "itemEditorLoading"
        anchors.centerIn: parent
        visible: screen.controller.status === ItemEditorController.Loading
        color: KitTheme.colors.primary
    }

    VelmarText {
        objectName: "itemEditorFailed"
        anchors.centerIn: parent
        visible: screen.controller.status === ItemEditorController.Failed
        text: L10n.tr.format("unknownError")
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.error
    }

    Item {
        id: page
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: cardLine.top }

        // Made once the item has loaded: the page needs its form.
        Repeater {
            model: screen.controller.editor !== null ? 1 : 0
            delegate: KitEditorPage {
                id: editorPage
                width: page.width
                height: page.height
                editor: screen.controller.editor
                barActions: [
                    VelmarIconButton {
                        objectName: "itemEditorUseInMenu"
                        width: 48
                        height: 48
                        // Open while the item shows in the menu, struck out while not.
                        iconCodePoint: screen.controller.useInMenu ? 0xE906 : 0xE905
                        tapAction: () => screen.controller.toggleUseInMenu()
                    }
                ]

                ImagePickerCarouselWidget {
                    objectName: "itemEditorPictures"
                    width: editorPage.sectionWidth
                    images: screen.controller.images
                    mainIndex: screen.controller.mainImageIndex
                    fileAction: file => screen.controller.pickPicture(file)
                    mainChangedAction: index => screen.controller.chooseMainPicture(index)
                    deleteAction: index => screen.controller.removePicture(index)
                }
                VelmarText {
                    objectName: "itemEditorPictureRefusal"
                    visible: screen.controller.pictureRefusal !== ""
                    width: editorPage.sectionWidth
                    wrapMode: Text.Wrap
                    text: screen.controller.pictureRefusal
                    textStyle: KitTheme.text.bodyMedium
                    color: KitTheme.colors.error
                }

                // The modifier groups offered with the item.
                Item {
                    objectName: "itemEditorGroupsHeader"
                    width: editorPage.sectionWidth
                    height: 44
                    VelmarText {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        text: L10n.tr.format("reportsContentModifiers") + ": " + screen.controller.groupCount
                              + (screen.controller.modifiersExpanded ? "  ▲" : "  ▼")
                        textStyle: KitTheme.text.titleMedium
                        color: KitTheme.colors.onSurface
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: screen.controller.toggleModifiers()
                    }
                }
                Column {
                    visible: screen.controller.modifiersExpanded
                    width: editorPage.sectionWidth
                    spacing: 8
                    VelmarOutlinedButton {
                        objectName: "itemEditorAddGroups"
                        width: parent.width
                        buttonHeight: 40
                        text: L10n.tr.format("reportsContentAddModifierGroup")
                        tapAction: () => screen.controller.addGroups()
                    }
                    Repeater {
                        model: screen.controller.groups
                        delegate: Item {
                            id: groupRow
                            required property int index
                            required property string name
                            required property string price
                            required property string min
                            required property string max
                            objectName: "itemEditorGroup"
                            width: editorPage.sectionWidth
                            height: 48
                            MouseArea {
                                anchors.fill: parent
                                onClicked: screen.controller.openGroup(groupRow.index)
                            }
                            VelmarText {
                                anchors { left: parent.left; right: groupFigures.left; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                text: groupRow.name
                                textStyle: KitTheme.text.bodyLarge
                                color: KitTheme.colors.onSurface
                            }
                            Row {
                                id: groupFigures
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                spacing: 16
                                VelmarText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: groupRow.price + "   " + groupRow.min + " / " + groupRow.max
                                    textStyle: KitTheme.text.bodyMedium
                                    color: KitTheme.colors.onSurfaceVariant
                                }
                                VelmarTextButton {
                                    buttonHeight: 36
                                    text: "▲"
                                    disabled: groupRow.index === 0
                                    tapAction: () => screen.controller.moveGroup(groupRow.index, groupRow.index - 1)
                                }
                                VelmarTextButton {
                                    objectName: "itemEditorRemoveGroup"
                                    buttonHeight: 36
                                    text: L10n.tr.format("reportsContentDelete")
                                    tapAction: () => screen.controller.removeGroup(groupRow.index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: cardLine
        objectName: "itemEditorCardPrice"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: screen.controller.editor !== null
        height: visible ? 44 : 0
        color: KitTheme.colors.surfaceContainer

        VelmarText {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            visible: screen.controller.cardPrice !== ""
            text: L10n.tr.format("reportsContentCardPrice") + ": " + screen.controller.cardPrice
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurface
        }
    }

    // The product labels: how many, and print.
    Rectangle {
        id: labels
        objectName: "itemEditorLabels"
        anchors { right: parent.right; bottom: parent.bottom }
        visible: screen.controller.editor !== null
        width: labelRow.implicitWidth + 32
        height: 44
        color: KitTheme.colors.surfaceContainer

        Row {
            id: labelRow
            anchors.centerIn: parent
            spacing: 12
            VelmarTextButton {
                objectName: "itemEditorFewerLabels"
                buttonHeight: 36
                text: "−"
                tapAction: () => screen.controller.fewerLabels()
            }
            VelmarText {
                anchors.verticalCenter: parent.verticalCenter
                text: String(screen.controller.labelCopies)
                textStyle: KitTheme.text.bodyLarge
                color: KitTheme.colors.onSurface
            }
            VelmarTextButton {
                objectName: "itemEditorMoreLabels"
                buttonHeight: 36
                text: "+"
                tapAction: () => screen.controller.moreLabels()
            }
            VelmarTextButton {
                objectName: "itemEditorPrintLabels"
                buttonHeight: 36
                text: L10n.tr.format("reportsContentPrintBarcode")
                disabled: screen.controller.printing
                tapAction: () => screen.controller.printLabels()
            }
        }
    }
}
