import QtQuick
import QtQuick.Templates as T
import Velmar.UiKit

// A list in the overlay attached to its anchor: under it at the chosen
// alignment, flipped when it would leave the window, closed by Escape, by a
// tap outside and by a scroll of the list that holds the anchor. The tap
// outside that closes it goes nowhere else, and while it is open nothing of
// the screen under it takes a tap (KitTapCover): a choice made over a menu
// tile never adds the tile.
Item {
    id: popup

    // The anchor; it reads `popup` to open the list. The anchor sits in the
    // popup and finds it among its parents; the content, shown in the
    // overlay, finds it as the `owner` of the FollowerScope around it.
    property Component anchor: null
    property Component content: null
    // 0 top centre, 1 top right, 2 top left: the point of the list that
    // meets the anchor's bottom centre.
    property int followerAnchor: 0
    property bool enforceLeaderWidth: false
    property real maxHeight: -1
    readonly property bool opened: overlay.opened
    // How often the list was placed anew; an unchanged layout places nothing.
    property int placements: 0
    property rect leaderRect
    property alias overlay: overlay
    readonly property QtObject contentItem: contentLoader.item

    function open() {
        leaderRect = mapToItem(overlay.parent, 0, 0, width, height);
        overlay.open();
    }
    // Opens under `leader` rather than under the popup's own anchor: one list
    // serves every row of a long list, whose rows then make no popup each.
    function openUnder(leader) {
        leaderRect = leader.mapToItem(overlay.parent, 0, 0, leader.width, leader.height);
        overlay.open();
    }
    function close() {
        overlay.close();
    }

    implicitWidth: anchorLoader.implicitWidth
    implicitHeight: anchorLoader.implicitHeight

    Loader {
        id: anchorLoader
        anchors.fill: parent
        sourceComponent: popup.anchor
    }

    // The nearest list around the anchor; a popup opened from inside another
    // popup's content stays open when that content scrolls.
    property Item _scrollable: null
    function _findScrollable() {
        for (let p = popup.parent; p; p = p.parent) {
            if (p.objectName === "followerScope")
                return null;
            if (p.contentY !== undefined && p.flickableDirection !== undefined)
                return p;
        }
        return null;
    }
    Connections {
        target: popup._scrollable
        enabled: overlay.opened
        function onContentYChanged() { popup.close(); }
        function onContentXChanged() { popup.close(); }
    }

    T.Popup {
        id: overlay
        objectName: "popupOverlay"
        parent: T.Overlay.overlay
        padding: 0
        modal: true
        dim: false
        // Takes the keyboard while open, so Escape reaches it.
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        readonly property real wantedHeight: popup.maxHeight > 0
            ? Math.min(popup.maxHeight, contentLoader.implicitHeight) : contentLoader.implicitHeight
        readonly property rect placed: KitFields.popupPlace(popup.leaderRect, contentLoader.implicitWidth,
            wantedHeight, parent ? parent.width : 0, parent ? parent.height : 0, popup.followerAnchor,
            popup.enforceLeaderWidth)
        onPlacedChanged: popup.placements++
        readonly property KitTapCover tapCover: KitTapCover {
            target: popup
            page: true
            holding: overlay.visible
        }
        onAboutToShow: popup._scrollable = popup._findScrollable()
        x: placed.x
        y: placed.y
        width: placed.width
        height: placed.height
        contentItem: followerScope
        // Made here rather than in the deferred content item, so that the
        // loader can be named.
        readonly property FollowerScope _followerScope: FollowerScope {
            id: followerScope
            objectName: "followerScope"
            owner: popup
            clip: true
            Loader {
                id: contentLoader
                width: parent.width
                height: parent.height
                // Made once the scope knows its popup, so the content finds it at once.
                sourceComponent: followerScope.owner ? popup.content : null
            }
        }
    }
}
