import QtQuick
import Velmar.UiKit

// A picture from a web address at the given size; the placeholder picture
// stands in while it loads, when it fails and for any address that is not
// a web address.
Item {
    id: picture

    property string url
    property real radius: 0
    property int fillMode: Image.PreserveAspectCrop
    readonly property string source: KitBasics.networkImageSource(url)
    readonly property bool loaded: network.status === Image.Ready

    clip: true

    Image {
        id: network
        objectName: "networkPicture"
        anchors.fill: parent
        source: picture.source
        fillMode: picture.fillMode
        asynchronous: true
        visible: picture.loaded
    }
    Image {
        objectName: "networkPlaceholder"
        anchors.fill: parent
        source: KitBasics.imagePlaceholder()
        fillMode: Image.Stretch
        visible: !picture.loaded
    }
}
