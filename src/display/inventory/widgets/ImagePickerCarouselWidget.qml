pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Velmar.UiKit
import Velmar.Display.Inventory

// An editor's pictures: one page per picture and an upload page after
// them, the page in front enlarged, dots under them for the pictures. Each
// picture page has a red delete icon and a check box that makes it the
// main picture; the upload page picks a file or a typed address.
Column {
    id: carousel

    property var images: []
    property int mainIndex: 0
    property var addAction: null
    property var mainChangedAction: null
    property var deleteAction: null
    // Given, the upload page chooses a picture file and hands its address here.
    property var fileAction: null

    // The page in front and the main picture as ticked here; the screen's
    // index comes back whenever it rebuilds the carousel.
    property int current: 0
    property int shownMain: mainIndex
    onMainIndexChanged: shownMain = mainIndex
    onImagesChanged: shownMain = mainIndex

    function pick() {
        if (typeof carousel.fileAction === "function") {
            pictureFiles.open();
            return;
        }
        CoreBase.pickImageWithTextField(carousel, picked => KitFields.call(carousel.addAction, picked));
    }

    spacing: 8

    FileDialog {
        id: pictureFiles
        // The list hides other files only for a filter with a name before its patterns.
        nameFilters: [L10n.tr.format("venuePictureFiles") + " (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"]
        onAccepted: KitFields.call(carousel.fileAction, pictureFiles.selectedFile)
    }

    component UploadBox: Rectangle {
        objectName: "carouselUpload"
        width: 200
        height: 150
        radius: 12
        color: KitTheme.screenColors.muted
        VelmarText {
            anchors.centerIn: parent
            text: L10n.tr.format("reportsContentUploadPhoto")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: carousel.pick()
        }
    }

    UploadBox {
        visible: carousel.images.length === 0
    }
    ListView {
        id: pages
        objectName: "carouselPages"
        visible: carousel.images.length > 0
        width: carousel.width
        height: visible ? 150 : 0
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - width * 0.62) / 2
        preferredHighlightEnd: preferredHighlightBegin + width * 0.62
        clip: true
        model: InventoryWidgets.carouselPages(carousel.images.length)
        onCurrentIndexChanged: carousel.current = currentIndex
        delegate: Item {
            id: page
            required property int index
            readonly property bool upload: page.index >= carousel.images.length
            objectName: "carouselPage" + page.index
            width: pages.width * 0.62
            height: 150
            scale: page.index === pages.currentIndex ? 1.0 : 0.85
            Behavior on scale { NumberAnimation { duration: 150 } }

            UploadBox {
                visible: page.upload
                anchors.centerIn: parent
            }
            Rectangle {
                visible: !page.upload
                anchors.centerIn: parent
                width: Math.min(200, parent.width)
                height: parent.height
                radius: 12
                clip: true
                color: KitTheme.screenColors.muted
                Image {
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    source: page.upload ? "" : InventoryWidgets.pictureSource(carousel.images[page.index])
                }
                VelmarCheckbox {
                    objectName: "carouselMain" + page.index
                    anchors { top: parent.top; left: parent.left; margins: 4 }
                    value: InventoryWidgets.carouselTicked(page.index, carousel.shownMain, carousel.images.length) ? 1 : 0
                    changeAction: next => {
                        if (page.index === carousel.shownMain) return;
                        carousel.shownMain = page.index;
                        KitFields.call(carousel.mainChangedAction, page.index);
                    }
                }
                KitIcon {
                    objectName: "carouselDelete" + page.index
                    anchors { top: parent.top; right: parent.right; margins: 6 }
                    name: "delete"
                    color: KitTheme.colors.error
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        onClicked: KitFields.call(carousel.deleteAction, page.index)
                    }
                }
            }
        }
    }
    Row {
        objectName: "carouselDots"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Repeater {
            model: InventoryWidgets.carouselDots(carousel.images.length)
            Rectangle {
                required property int index
                width: 8
                height: 8
                radius: 4
                color: index === carousel.current ? KitTheme.colors.primary : KitTheme.screenColors.divider
            }
        }
    }
}
