pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The access-type section: from 840 pixels the list in a 321-pixel panel
// beside the open page; narrower, one page at a time.
Rectangle {
    id: flowPage

    required property PartnerAccessTypesFlowController flow
    property var openDrawer: null
    readonly property bool wide: KitLayout.isWide(width)

    objectName: "partnerAccessTypesFlow"
    color: KitTheme.colors.surface

    Rectangle {
        id: topLine
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: KitTheme.colors.outlineVariant
    }
    Item {
        id: stack
        anchors { left: parent.left; right: parent.right; top: topLine.bottom; bottom: parent.bottom }

        Item {
            id: pageArea
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom
                      leftMargin: flowPage.wide ? 321 : 0 }
            // Narrow, the catalogue is the page while none other is open.
            Loader {
                objectName: "accessTypesNarrowCatalogue"
                anchors.fill: parent
                active: !flowPage.wide && flowPage.flow.page === PartnerAccessTypesFlowController.Catalogue
                sourceComponent: PartnerAccessTypesCatalog {
                    flow: flowPage.flow
                    openDrawer: flowPage.openDrawer
                }
            }
            Loader {
                objectName: "accessTypeEditorPage"
                anchors.fill: parent
                active: flowPage.flow.editor !== null
                visible: flowPage.flow.page === PartnerAccessTypesFlowController.Editor
                sourceComponent: PartnerAccessTypeEditor {
                    editor: flowPage.flow.editor
                    closeAction: () => flowPage.flow.closePage()
                }
            }
            Loader {
                objectName: "createAccessTypePage"
                anchors.fill: parent
                active: flowPage.flow.creation !== null
                sourceComponent: PartnerCreateAccessType {
                    creation: flowPage.flow.creation
                    closeAction: () => flowPage.flow.closePage()
                }
            }
        }
        Rectangle {
            objectName: "accessTypesSidePanel"
            visible: flowPage.wide
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 321
            color: KitTheme.colors.surface
            Loader {
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: divider.left }
                active: flowPage.wide
                sourceComponent: PartnerAccessTypesCatalog {
                    flow: flowPage.flow
                    openDrawer: flowPage.openDrawer
                }
            }
            Rectangle {
                id: divider
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 1
                color: KitTheme.colors.outlineVariant
            }
        }
    }
}
