import QtQuick
import Velmar.UiKit

// The application's modal sheet: rises over a black 54 % barrier, holds
// its content at up to 90 % of the height (taller content scrolls), follows
// a vertical drag and closes when flung down or released below half way.
// Only the caller's width limit applies. close(value) ends it with a value.
Item {
    id: route

    property Component content: null
    // The widest the sheet may be; unbounded when not positive.
    property real maxWidth: -1
    property bool destroyOnClose: false
    property bool isOpen: true
    property var result
    // The screen the sheet was raised over, which takes no tap while the
    // sheet is up (KitTapCover).
    property Item covers: null
    readonly property QtObject contentItem: loader.item
    readonly property alias sheet: sheet
    readonly property alias drag: drag
    readonly property color sheetColor: KitTheme.appTheme.bottomSheetBackground.a > 0
        ? KitTheme.appTheme.bottomSheetBackground : KitTheme.appTheme.colorScheme.surfaceContainerLow
    signal closed(var result)

    function close(value) {
        if (!isOpen)
            return;
        isOpen = false;
        result = value;
        drag.closing = true;
        openAnimation.stop();
        closeAnimation.duration = Math.max(1, 200 * drag.value);
        closeAnimation.start();
    }
    KitTapCover {
        target: route.covers
        page: true
        holding: route.visible && route.isOpen
    }

    function _finish() {
        visible = false;
        closed(result);
        if (destroyOnClose)
            destroy();
    }

    anchors.fill: parent
    z: 1000

    BottomSheetDrag {
        id: drag
        value: 0
    }
    NumberAnimation {
        id: openAnimation
        target: drag
        property: "value"
        to: 1
        duration: 250
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: closeAnimation
        target: drag
        property: "value"
        to: 0
        onFinished: route._finish()
    }
    Component.onCompleted: openAnimation.start()

    Rectangle {
        objectName: "sheetBarrier"
        anchors.fill: parent
        color: KitTheme.screenColors.barrier
        opacity: 0.54 * drag.value
        MouseArea {
            anchors.fill: parent
            onClicked: route.close(undefined)
        }
    }
    Item {
        id: sheet
        objectName: "sheet"
        width: route.maxWidth > 0 ? Math.min(route.width, route.maxWidth) : route.width
        height: KitComponents.sheetContentHeight(loader.implicitHeight, route.height)
        x: (route.width - width) / 2
        y: route.height - height * drag.value
        clip: true

        // Rounded at the top only: the lower half of a second rectangle
        // squares the bottom corners.
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: route.sheetColor
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Math.min(parent.height, 16)
            color: route.sheetColor
        }
        SheetDragArea {
            objectName: "sheetDragArea"
            anchors.fill: parent
            drag: drag
            sheetHeight: sheet.height
            // end.release: 0 ignored, 1 reopen, 2 close
            onReleased: end => {
                if (end.release === 2) {
                    route.isOpen = false;
                    closeAnimation.duration = end.fling ? Math.max(1, Math.min(200, 1000 * drag.value / Math.abs(end.flingVelocity))) : 1;
                    closeAnimation.start();
                } else if (end.release === 1) {
                    openAnimation.start();
                }
            }
        }
        Flickable {
            objectName: "sheetScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: loader.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            Loader {
                id: loader
                width: sheet.width
                sourceComponent: route.content
            }
        }
    }
}
