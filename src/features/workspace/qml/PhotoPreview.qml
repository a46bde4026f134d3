import QtQuick
import QtQuick.Controls
import Quillmar.Ui
import Quillmar.Workspace

// A photo decoded in the background at the size of its box and cropped to cover it; a
// broken-image notice when the file cannot be decoded.
Item {
    id: preview
    property url source
    // Only the icon, for small boxes.
    property bool compactError: false
    readonly property bool failed: image.status === Image.Error

    // Requested sizes are rounded up to steps of 32 device pixels, so that small changes of the
    // box (a window resized by a few pixels) reuse the decoded picture.
    function decodeEdge(edge) {
        return Math.max(32, Math.ceil(edge * Screen.devicePixelRatio / 32) * 32)
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: preview.failed ? AppTheme.colors.surface : AppTheme.colors.surfaceContainerHighest
    }

    Item {
        id: clipper
        anchors.fill: parent
        clip: true
        Image {
            id: image
            objectName: "previewImage"
            anchors.fill: parent
            asynchronous: true
            source: preview.source
            sourceSize: Qt.size(preview.decodeEdge(preview.width), preview.decodeEdge(preview.height))
            fillMode: Image.PreserveAspectCrop
            smooth: true
            visible: status === Image.Ready
        }
    }

    Column {
        objectName: "previewUnavailable"
        visible: preview.failed
        anchors.centerIn: parent
        spacing: 4
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "broken_image"
            size: preview.compactError ? 20 : 32
            color: AppTheme.colors.onSurfaceVariant
        }
        Label {
            visible: !preview.compactError
            anchors.horizontalCenter: parent.horizontalCenter
            // Small tiles break the text onto two lines rather than spilling over their edges.
            width: Math.min(implicitWidth, preview.width - 8)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Preview unavailable")
            font.pixelSize: 12
            color: AppTheme.colors.onSurfaceVariant
        }
    }
}
