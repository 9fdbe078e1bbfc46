pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The partner portal: the page of the route open below "/partner-portal",
// beside its section's panel (321 px at the left edge) on wide windows, and
// the drawer over them. Each page and panel is loaded with its controller
// and this page's controller (see partner_portal_hosting.h).
Rectangle {
    id: screen

    required property PartnerPortalController controller
    readonly property bool wide: KitLayout.isWide(width)
    readonly property bool panelShown: screen.wide && screen.controller.panelScreen !== ""

    color: KitTheme.colors.surface
    objectName: "partnerPortalRoot"

    Binding {
        target: screen.controller
        property: "wide"
        value: screen.wide
    }

    // A file that fails to load is reported and shows nothing in its place.
    component HostedLoader: Loader {
        id: hosted
        property string screenFile
        property QtObject screenController
        property bool shown: true
        function open() {
            if (!hosted.shown || hosted.screenFile === "") {
                hosted.source = "";
                return;
            }
            hosted.setSource(hosted.screenFile, { controller: hosted.screenController, portal: screen.controller });
        }
        onStatusChanged: if (status === Loader.Error) console.warn("Failed to create " + source)
        onShownChanged: open()
        Component.onCompleted: open()
    }

    HostedLoader {
        id: panel
        objectName: "portalPanel"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 321
        visible: screen.panelShown
        shown: screen.panelShown
        screenFile: screen.controller.panelScreen
        screenController: screen.controller.sectionController
        z: 1
    }
    Rectangle {
        visible: screen.panelShown
        anchors { left: panel.right; top: parent.top; bottom: parent.bottom }
        width: 1
        color: KitTheme.colors.outlineVariant
    }
    HostedLoader {
        id: page
        objectName: "portalPage"
        anchors {
            left: parent.left
            leftMargin: screen.panelShown ? 322 : 0
            right: parent.right; top: parent.top; bottom: parent.bottom
        }
        screenFile: screen.controller.pageScreen
        screenController: screen.controller.pageController
    }
    Connections {
        target: screen.controller
        function onSectionChanged() { panel.open(); }
        function onPageChanged() { page.open(); }
    }
    VelmarCircularLoadingIndicator {
        objectName: "portalPageLoading"
        visible: page.status !== Loader.Ready
        anchors.centerIn: page
        size: 107
    }

    Item {
        objectName: "knowledgePage"
        anchors.fill: parent
        visible: screen.controller.knowledgeOpen
        z: 2
        Rectangle { anchors.fill: parent; color: KitTheme.colors.surface }
        MouseArea { anchors.fill: parent }
        VelmarAppBar {
            id: knowledgeBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: L10n.tr.format("partnerPortalDrawerMenuItemKnowledge")
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "knowledgeBack"
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.closeKnowledge()
            }
        }
        VelmarText {
            objectName: "knowledgeUnavailable"
            anchors.centerIn: parent
            visible: screen.controller.knowledgeAddress === ""
            text: L10n.tr.format("partnerPortalKnowledgeNotConfigured")
            textStyle: KitTheme.text.bodyLarge
            color: KitTheme.colors.onSurfaceVariant
        }
        VelmarWebPage {
            objectName: "knowledgeWeb"
            anchors { left: parent.left; right: parent.right; top: knowledgeBar.bottom; bottom: parent.bottom }
            visible: screen.controller.knowledgeOpen && screen.controller.knowledgeAddress !== ""
            address: screen.controller.knowledgeAddress
            navigable: url => screen.controller.knowledgeNavigable(url)
            failureText: L10n.tr.format("partnerPortalKnowledgeLoadFailed")
        }
    }

    PartnerPortalDrawer {
        anchors.fill: parent
        z: 3
        controller: screen.controller
    }
}
