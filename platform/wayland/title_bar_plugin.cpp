// The plugin that Qt's Wayland support loads for QT_WAYLAND_DECORATION=turmlabor.

#include "platform/wayland/title_bar.h"

#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>

// Hands Qt's Wayland support a TitleBarDecoration through the factory interface named in its
// metadata, whatever key is asked for.
class TitleBarPlugin : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "title_bar.json")
public:
    QtWaylandClient::QWaylandAbstractDecoration* create(const QString&,
                                                        const QStringList&) override {
        // A new object per call, because hover, press and last-drawn state belong to one window;
        // the caller takes ownership.
        return new TitleBarDecoration;
    }
};

#include "title_bar_plugin.moc"
